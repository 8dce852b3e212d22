#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using ColliderGeometry = PhysicsTest;

// Every triangle faces away from `inside`.
void ExpectOutward(const std::vector<Vector3>& tris, Vector3 inside) {
  ASSERT_EQ(tris.size() % 3, 0u);
  for (size_t i = 0; i < tris.size(); i += 3) {
    Vector3 n = Vector3::Cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]);
    Vector3 mid = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f;
    EXPECT_GT(Vector3::Dot(n, mid - inside), 0.0f) << "triangle " << i / 3;
  }
}

TEST_F(ColliderGeometry, WorldShapesApplyPositionRotationAndLossyScale) {
  GameObject* parent = Object("Parent", {10, 0, 0});
  parent->transform().SetLocalScale({2, 3, 4});
  GameObject* o = Object("Shape", {10, 0, 0}, &parent->transform());
  o->transform().SetRotation(Quaternion::Euler(0, 90, 0));

  BoxCollider* box = Box(o, {1, 1, 1});
  box->SetCenter({0, 1, 0});
  WorldBox wb = box->worldBox();
  EXPECT_NEAR(wb.center.y, 3.0f, 1e-4f);  // the centre scales with the object
  EXPECT_NEAR(wb.halfExtents.x, 1.0f, 1e-4f);
  EXPECT_NEAR(wb.halfExtents.y, 1.5f, 1e-4f);
  EXPECT_NEAR(wb.halfExtents.z, 2.0f, 1e-4f);
  // Turned a quarter about y, the box's 2-unit x side now lies along world z.
  Bounds b = box->bounds();
  EXPECT_NEAR(b.extents.x, 2.0f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);

  auto* capsule = o->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.5f);
  capsule->SetHeight(2.0f);
  WorldCapsule wc = capsule->worldCapsule();
  EXPECT_NEAR(wc.radius, 0.5f * 4.0f, 1e-4f);  // the wider of the two cross axes
  // 6 tall with caps of radius 2: a cylinder of 2 between the end centres, along world y.
  EXPECT_NEAR(Vector3::Distance(wc.point0, wc.point1), 2.0f, 1e-4f);
  EXPECT_NEAR(wc.point1.y - wc.point0.y, 2.0f, 1e-4f);

  SphereCollider* sphere = Sphere(o, 0.5f);
  EXPECT_NEAR(sphere->worldSphere().radius, 2.0f, 1e-4f);
}

TEST_F(ColliderGeometry, PrimitiveTrianglesCloseAroundTheShapeFacingOut) {
  GameObject* o = Object("Shape", {1, 2, 3});
  o->transform().SetRotation(Quaternion::Euler(10, 20, 30));
  std::vector<Vector3> tris;
  Box(o, {1, 2, 3})->AppendWorldTriangles(tris);
  EXPECT_EQ(tris.size(), 36u);
  ExpectOutward(tris, {1, 2, 3});
  tris.clear();
  auto* capsule = o->AddComponent<CapsuleCollider>();
  capsule->AppendWorldTriangles(tris);
  ExpectOutward(tris, {1, 2, 3});
  for (Vector3 p : tris) EXPECT_TRUE(capsule->bounds().Contains(p));
}

TEST_F(ColliderGeometry, MeshWithoutTrianglesUsesItsHullFaces) {
  GameObject* o = Object("Piece", {0, 0, 0});
  auto* mesh = o->AddComponent<MeshCollider>();
  // A unit cube's corners plus one point inside it, which the hull leaves out.
  std::vector<Vector3> points;
  for (int i = 0; i < 8; ++i) points.push_back({float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)});
  points.push_back({0.5f, 0.5f, 0.5f});
  mesh->SetMesh(points);
  std::vector<Vector3> tris;
  mesh->AppendWorldTriangles(tris);
  EXPECT_EQ(tris.size(), 36u);  // six square faces, two triangles each
  ExpectOutward(tris, {0.5f, 0.5f, 0.5f});
  Bounds b = mesh->bounds();
  EXPECT_NEAR(b.center.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
}

TEST_F(ColliderGeometry, ConvexMeshPieceFallsAndRestsOnItsFaces) {
  Floor();
  GameObject* o = Object("Piece", {3, 2, 0});
  auto* mesh = o->AddComponent<MeshCollider>();
  // A wedge whose vertices sit away from the object's origin, as sliced pieces do.
  mesh->SetMesh({{1, 0, 0}, {2, 0, 0}, {1, 0, 1}, {2, 0, 1}, {1, 1, 0}, {1, 1, 1}});
  o->AddComponent<RigidBody>();
  Steps(150);
  Bounds b = mesh->bounds();
  EXPECT_NEAR(b.min().y, 0.0f, 0.03f);
  EXPECT_NEAR(o->GetComponent<RigidBody>()->velocity().Magnitude(), 0.0f, 0.05f);
}

TEST_F(ColliderGeometry, EveryColliderUnderAnObjectCanBeListedWithItsFlags) {
  GameObject* store = Object("Store", {});
  GameObject* shelf = Object("Shelf", {}, &store->transform());
  Box(shelf, {2, 1, 1});
  GameObject* zone = Object("Zone", {}, &store->transform());
  Box(zone, {1, 1, 1}, true)->SetEnabled(false);
  auto colliders = store->GetComponentsInChildren<Collider>();
  ASSERT_EQ(colliders.size(), 2u);
  EXPECT_EQ(colliders[0]->kind(), ColliderKind::Box);
  EXPECT_FALSE(colliders[0]->isTrigger());
  EXPECT_TRUE(colliders[0]->isSimulated());
  EXPECT_TRUE(colliders[1]->isTrigger());
  EXPECT_FALSE(colliders[1]->enabled());
  EXPECT_FALSE(colliders[1]->isSimulated());
}

}  // namespace
}  // namespace engine::test
