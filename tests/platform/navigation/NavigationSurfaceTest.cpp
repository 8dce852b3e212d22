/*
 * Checks what a navigation surface collects from its scene, when it rebuilds and which data serves
 * queries meanwhile. Most tests put floors and boxes under the surface object, build or update,
 * and then ask the service for a position near a chosen point: a hit means walkable floor within
 * the search distance, a miss means none. Build reports show how many tiles were redone, which the
 * queries alone cannot tell. The last two tests leave the scene out and exercise the slope test
 * for floor triangles and the setting of component fields by name.
 */
#include <gtest/gtest.h>

#include "NavigationTestScene.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/navigation/NavigationGeometry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/reflect/ComponentRegistry.h"

using namespace engine;
using namespace engine::test;

TEST(NavigationSurface, HasNoDataBeforeBuildingOrWithoutFloors) {
  NavigationTestScene scene;
  EXPECT_FALSE(scene.surface->HasBuiltData());
  // An obstacle alone gives nothing to walk on, so this build runs but must leave both the surface
  // and the service without data.
  scene.AddBox({0, 0, 0}, {2, 2, 2});
  scene.surface->BuildNavMesh();
  EXPECT_FALSE(scene.surface->HasBuiltData());
  EXPECT_FALSE(scene.service().HasData());
  scene.AddFloor({0, 0, 0}, 10, 10);
  scene.surface->BuildNavMesh();
  EXPECT_TRUE(scene.surface->HasBuiltData());
  EXPECT_GT(scene.surface->lastBuild().polygons, 0);
}

TEST(NavigationSurface, FloorTopIsWalkableAndObstacleTopIsNot) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 20, 20);
  scene.AddBox({0, 0, 0}, {4, 1, 4});
  scene.surface->BuildNavMesh();
  Vector3 hit;
  ASSERT_TRUE(scene.service().SamplePosition({6, 0, 0}, 0.5f, hit));
  EXPECT_NEAR(hit.y, 0.0f, 0.1f);
  // Above the box's top there is nothing to stand on, and the floor beside it is kept clear
  // by the agent radius.
  EXPECT_FALSE(scene.service().SamplePosition({0, 1, 0}, 0.5f, hit));
  ASSERT_TRUE(scene.service().SamplePosition({0, 0, 0}, 4.0f, hit));
  // The box reaches 2 units from the centre and the agent radius adds 0.3, so the nearest floor
  // lies about 2.3 out along at least one axis. Taking the larger of the two offsets covers a hit
  // on any side, and 2.25 leaves a little slack.
  EXPECT_GE(std::max(std::fabs(hit.x), std::fabs(hit.z)), 2.0f + 0.25f);
}

TEST(NavigationSurface, LeavesOutTriggersDisabledCollidersInactiveObjectsAndAgents) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 20, 20);
  scene.AddBox({-6, 0, 0}, {2, 2, 2})->GetComponent<BoxCollider>()->SetIsTrigger(true);
  scene.AddBox({-2, 0, 0}, {2, 2, 2})->GetComponent<BoxCollider>()->SetEnabled(false);
  scene.AddBox({2, 0, 0}, {2, 2, 2})->SetActive(false);
  // Created under the surface object, unlike the agents from AddAgent, so that its collider is
  // among those the surface could collect. It must be passed over because it belongs to an agent.
  GameObject* walker = scene.world.CreateObject("Walker", &scene.root->transform());
  walker->transform().SetPosition({6, 1, 0});
  walker->AddComponent<CapsuleCollider>();
  walker->AddComponent<NavigationAgent>();
  scene.surface->BuildNavMesh();
  Vector3 hit;
  for (float x : {-6.0f, -2.0f, 2.0f, 6.0f}) {
    // A box that was wrongly collected would clear the floor for 1 + 0.3 units around its centre,
    // far beyond the search distance of 0.2. A hit therefore proves that it was left out.
    ASSERT_TRUE(scene.service().SamplePosition({x, 0, 0}, 0.2f, hit)) << "x = " << x;
  }
}

TEST(NavigationSurface, FloorTakesItsShapeFromItsBoxCollider) {
  NavigationTestScene scene;
  GameObject* floor = scene.world.CreateObject("Floor", &scene.root->transform());
  floor->transform().SetPosition({0, -0.5f, 0});
  // Centred at y = -0.5 and 1 thick, the collider has its top at y = 0. It covers x from -15 to 15
  // and z from -3 to 3, so x = 13 is on the floor, while z = 4 is a full unit off its edge, beyond
  // the search distance of 0.5.
  floor->AddComponent<BoxCollider>()->SetSize({30, 1, 6});
  floor->AddComponent<NavigationFloor>();  // its own size (1 x 1) is not used
  scene.surface->BuildNavMesh();
  Vector3 hit;
  EXPECT_TRUE(scene.service().SamplePosition({13, 0, 0}, 0.2f, hit));
  EXPECT_FALSE(scene.service().SamplePosition({0, 0, 4}, 0.5f, hit));
}

TEST(NavigationSurface, UpdateRebuildsOnlyTilesWhoseGeometryChanged) {
  NavigationTestScene scene;
  // The floor runs from 0 to 40 in x and 0 to 60 in z, large enough for several tiles, so a box
  // near one corner leaves others untouched.
  scene.AddFloor({20, 0, 30}, 40, 60);
  scene.surface->BuildNavMesh();
  const NavMeshBuildReport first = scene.surface->lastBuild();
  EXPECT_EQ(first.tilesBuilt, first.tiles);
  EXPECT_GT(first.tiles, 4);

  scene.AddBox({3, 0, 3}, {1, 2, 1});
  scene.surface->UpdateNavMesh();
  EXPECT_EQ(scene.surface->lastBuild().tiles, first.tiles);
  EXPECT_LT(scene.surface->lastBuild().tilesBuilt, first.tiles);
  EXPECT_GE(scene.surface->lastBuild().tilesBuilt, 1);
  Vector3 hit;
  // The box and the agent radius clear 0.5 + 0.3 = 0.8 around the centre, so a search of 0.5 finds
  // nothing.
  EXPECT_FALSE(scene.service().SamplePosition({3, 0, 3}, 0.5f, hit));

  // With nothing changed an update redoes no tile, whereas the BuildNavMesh after it redoes them
  // all regardless.
  scene.surface->UpdateNavMesh();
  EXPECT_EQ(scene.surface->lastBuild().tilesBuilt, 0);
  scene.surface->BuildNavMesh();
  EXPECT_EQ(scene.surface->lastBuild().tilesBuilt, first.tiles);
}

TEST(NavigationSurface, NewlyOpenedFloorBecomesWalkable) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 10, 10);
  GameObject* region = scene.AddFloor({20, 0, 0}, 10, 10);
  // Switched off before the first build, so the region must be absent from the data until an
  // update sees it active again.
  region->SetActive(false);
  scene.surface->BuildNavMesh();
  Vector3 hit;
  EXPECT_FALSE(scene.service().SamplePosition({20, 0, 0}, 1.0f, hit));
  region->SetActive(true);
  scene.surface->UpdateNavMesh();
  EXPECT_TRUE(scene.service().SamplePosition({20, 0, 0}, 1.0f, hit));
}

// The rebuild in two halves: the scene is read at the start, the old data serves until the
// finish, and the result is the one a rebuild in one go gives.
TEST(NavigationSurface, ARebuildInTwoHalvesKeepsTheOldDataUntilItsFinish) {
  NavigationTestScene scene;
  scene.AddFloor({20, 0, 30}, 40, 60);
  scene.surface->BuildNavMesh();
  const NavMeshBuildReport first = scene.surface->lastBuild();
  Vector3 hit;
  scene.AddBox({3, 0, 3}, {1, 2, 1});
  scene.surface->BeginUpdateNavMesh();
  EXPECT_TRUE(scene.surface->IsUpdating());
  scene.AddBox({30, 0, 50}, {1, 2, 1});  // after the start: not in this rebuild
  // Frames alone must not bring the new data in: the spot under the first box stays walkable until
  // the finish is called.
  for (int i = 0; i < 3; ++i) scene.world.Frame(FRAME);
  EXPECT_TRUE(scene.service().SamplePosition({3, 0, 3}, 0.5f, hit));
  scene.surface->FinishUpdateNavMesh();
  EXPECT_FALSE(scene.surface->IsUpdating());
  EXPECT_EQ(scene.surface->lastBuild().tiles, first.tiles);
  EXPECT_GE(scene.surface->lastBuild().tilesBuilt, 1);
  EXPECT_FALSE(scene.service().SamplePosition({3, 0, 3}, 0.5f, hit));
  // The second box already stands in the scene, but the data was read before it was added, so its
  // spot still counts as floor.
  EXPECT_TRUE(scene.service().SamplePosition({30, 0, 50}, 0.5f, hit));
  // A finish with nothing begun does nothing; a rebuild in one go picks the second box up.
  scene.surface->FinishUpdateNavMesh();
  scene.surface->UpdateNavMesh();
  EXPECT_GE(scene.surface->lastBuild().tilesBuilt, 1);
  EXPECT_FALSE(scene.service().SamplePosition({30, 0, 50}, 0.5f, hit));
}

TEST(NavigationSurface, ARebuildBegunBeforeAnyDataIsBuiltAtOnceAndOneBegunTwiceFinishesTheFirst) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 10, 10);
  // There is no old data to serve in the meantime, so the start completes the build itself and
  // leaves nothing to finish.
  scene.surface->BeginUpdateNavMesh();
  EXPECT_TRUE(scene.surface->HasBuiltData());
  EXPECT_FALSE(scene.surface->IsUpdating());
  Vector3 hit;
  scene.AddBox({2, 0, 2}, {1, 2, 1});
  scene.surface->BeginUpdateNavMesh();
  scene.AddBox({-2, 0, -2}, {1, 2, 1});
  // Starting again while a rebuild is pending finishes that one first, bringing in the box at (2,
  // 2). It then reads the scene anew, so the box at (-2, -2) waits for the next finish.
  scene.surface->BeginUpdateNavMesh();
  EXPECT_FALSE(scene.service().SamplePosition({2, 0, 2}, 0.5f, hit));  // the first is in
  EXPECT_TRUE(scene.service().SamplePosition({-2, 0, -2}, 0.5f, hit));
  scene.surface->FinishUpdateNavMesh();
  EXPECT_FALSE(scene.service().SamplePosition({-2, 0, -2}, 0.5f, hit));
}

TEST(NavigationSurface, DataMovesWithTheSurfaceObject) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 10, 10);
  scene.surface->BuildNavMesh();
  scene.root->transform().SetPosition({100, 0, 0});
  // No rebuild is asked for: after one frame the existing data has to answer at its new place and
  // no longer at the old one.
  scene.world.Frame(FRAME);
  Vector3 hit;
  EXPECT_FALSE(scene.service().SamplePosition({0, 0, 0}, 1.0f, hit));
  EXPECT_TRUE(scene.service().SamplePosition({100, 0, 0}, 1.0f, hit));
}

TEST(NavigationSurface, DestroyingTheSurfaceRemovesItsData) {
  NavigationTestScene scene;
  scene.AddFloor({0, 0, 0}, 10, 10);
  scene.surface->BuildNavMesh();
  NavigationAgent* agent = scene.AddAgent({0, 0, 0});
  EXPECT_TRUE(agent->isOnNavMesh());
  // The agent is left alive and enabled, so it has to notice the loss of the data by itself.
  scene.world.Destroy(scene.surface);
  EXPECT_FALSE(scene.service().HasData());
  EXPECT_FALSE(agent->isOnNavMesh());
  scene.Run(0.2f);  // agents without data stand and wait
}

TEST(NavigationGeometry, FloorFacesAreWalkableOnlyWhenFacingUp) {
  NavigationGeometry geometry;
  // A ramp of 30 degrees and a wall, each given in both windings.
  const float rise = std::tan(30.0f * Mathf::Deg2Rad);
  // Two triangles with opposite windings, tilted by 30 degrees because the rise over a run of 1 is
  // tan 30, about 0.577.
  std::vector<Vector3> ramp{{0, 0, 0}, {0, rise, 1}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, rise, 1}};
  std::vector<Vector3> wall{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  // The point passed along lies below the ramp, and for the wall to one side of it. Both windings
  // of the ramp come out walkable, so the upward side cannot be taken from the winding alone.
  geometry.AddFloor(ramp, {0.3f, -1.0f, 0.3f}, 45.0f);
  geometry.AddFloor(wall, {-1.0f, 0.5f, 0.5f}, 45.0f);
  geometry.AddFloor(ramp, {0.3f, -1.0f, 0.3f}, 20.0f);
  // Two flags per call, in call order: the ramp passes under a limit of 45 degrees, the vertical
  // wall fails, and the same ramp fails under a limit of 20.
  EXPECT_EQ(geometry.walkable(), (std::vector<uint8_t>{1, 1, 0, 0, 0, 0}));
}

TEST(NavigationComponents, DataFilesSetAgentSurfaceAndFloorFields) {
  ComponentRegistry registry;
  RegisterNavigationComponents(registry);
  World world;
  GameObject* o = world.CreateObject("o");
  auto* agent = o->AddComponent<NavigationAgent>();
  auto* surface = o->AddComponent<NavigationSurface>();
  auto* floor = o->AddComponent<NavigationFloor>();
  // Find's result is used unchecked, so the component name must be registered. The checks read the
  // typed members, proving that each field name reaches the right one, for float, int and vector
  // values alike.
  registry.Find("NavigationAgent")->SetField(*agent, "speed", 1.5f);
  registry.Find("NavigationAgent")->SetField(*agent, "angularSpeed", 720.0f);
  registry.Find("NavigationSurface")->SetField(*surface, "agentRadius", 0.25f);
  registry.Find("NavigationSurface")->SetField(*surface, "tileSize", 32);
  registry.Find("NavigationFloor")->SetField(*floor, "size", Vector3{3, 0, 4});
  EXPECT_FLOAT_EQ(agent->speed(), 1.5f);
  EXPECT_FLOAT_EQ(agent->angularSpeed(), 720.0f);
  EXPECT_FLOAT_EQ(surface->settings.agentRadius, 0.25f);
  EXPECT_EQ(surface->settings.tileSize, 32);
  EXPECT_EQ(floor->size, (Vector3{3, 0, 4}));
}
