/*
 * Checks that physics components can be created by type name and set up through named fields, and
 * that the values take effect in the real objects. The fixture fills a fresh registry for each
 * test, and Make creates a component from it and attaches it to an object. Values are then written
 * through the registered type and read back through the concrete class, another field or a
 * raycast.
 */
#include "PhysicsFixture.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/reflect/ComponentRegistry.h"

namespace engine::test {
namespace {

class PhysicsComponents : public PhysicsTest {
 protected:
  PhysicsComponents() { RegisterPhysicsComponents(registry); }
  // Builds a component by type name the way the template loader does.
  Component* Make(GameObject* o, const std::string& type) { return o->AddComponent(registry.Find(type)->Create()); }
  ComponentRegistry registry;
};

TEST_F(PhysicsComponents, TemplateFieldsReachTheSimulation) {
  GameObject* o = Object("Crate", {0, 5, 0});
  Component* box = Make(o, "BoxCollider");
  const ComponentType* boxType = registry.Find("BoxCollider");
  boxType->SetField(*box, "size", Vector3{2, 2, 2});
  boxType->SetField(*box, "isTrigger", true);
  Component* body = Make(o, "RigidBody");
  const ComponentType* bodyType = registry.Find("RigidBody");
  bodyType->SetField(*body, "useGravity", false);
  // FreezeRotation stands for all three axes, so the two entries written here read back below as
  // four single flags: three for rotation and one for position y.
  bodyType->SetField(
      *body, "constraints",
      std::vector<RigidbodyConstraints>{RigidbodyConstraints::FreezeRotation, RigidbodyConstraints::FreezePositionY});
  auto* rb = static_cast<RigidBody*>(body);
  EXPECT_TRUE(HasFlag(rb->constraints(), RigidbodyConstraints::FreezeRotationY));
  EXPECT_TRUE(HasFlag(rb->constraints(), RigidbodyConstraints::FreezePositionY));
  EXPECT_FALSE(HasFlag(rb->constraints(), RigidbodyConstraints::FreezePositionX));
  EXPECT_EQ(bodyType->GetField<std::vector<RigidbodyConstraints>>(*body, "constraints").size(), 4u);
  // The 2-unit box centred at y = 5 has its top at 6, so a ray from 10 meets it after 4. No step
  // has run and the box is a trigger, yet the ray must find it.
  EXPECT_NEAR(physics().RaycastAll({0, 10, 0}, Vector3::Down(), 20).front().distance, 4.0f, 1e-4f);
}

TEST_F(PhysicsComponents, EveryColliderKindIsRegisteredWithItsShapeFields) {
  for (const char* type : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
    SCOPED_TRACE(type);
    const ComponentType* t = registry.Find(type);
    // Stops the test here if the type is not registered, before the pointer is used below.
    ASSERT_NE(t, nullptr);
    for (const char* field : {"center", "isTrigger", "friction", "bounciness"}) EXPECT_NE(t->FindField(field), nullptr);
  }
  GameObject* o = Object("Piece", {});
  Component* mesh = Make(o, "MeshCollider");
  const ComponentType* meshType = registry.Find("MeshCollider");
  // Only the four corners of a tetrahedron are given; the triangles read back come from its hull,
  // 4 faces of 3 indices each.
  meshType->SetField(*mesh, "vertices", std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  EXPECT_EQ(meshType->GetField<std::vector<int>>(*mesh, "triangles").size(), 12u);  // the hull's four faces
  Component* capsule = Make(o, "CapsuleCollider");
  registry.Find("CapsuleCollider")->SetField(*capsule, "direction", 2);
  EXPECT_EQ(static_cast<CapsuleCollider*>(capsule)->direction(), CapsuleCollider::Z);
}

}  // namespace
}  // namespace engine::test
