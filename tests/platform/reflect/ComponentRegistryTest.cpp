/*
 * Registers small component, struct and enum types and checks that they can then be described,
 * edited and created by name alone. Registration ties a name to member pointers or to a getter and
 * setter pair; lookups return a type description whose fields lead on to element and record types.
 * Values written through that description must land in the real object, and components made from
 * it must behave in a world like those added directly.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"

using namespace engine;

namespace {

// The gap before 5 tells an enumerator's value from its position, which would be 1.
enum class Flavour { Sweet, Sour = 5 };

struct Entry {
  std::string name;
  float volume = 1.0f;
};

struct Base : Component {
  int hp = 3;
};

// Holds one field for each kind of value the registry has to tell apart: number, list of records,
// object reference, component reference and a property behind accessors.
struct Gadget : Base {
  float speed = 0;
  std::vector<Entry> entries;
  Ref<GameObject> target;
  Ref<Base> partner;
  bool trigger() const { return trigger_; }
  void SetTrigger(bool t) {
    trigger_ = t;
    ++setCalls;
  }
  // Shows that the registry went through the setter, which a direct write to the flag would not.
  int setCalls = 0;

 private:
  bool trigger_ = false;
};

}  // namespace

TEST(ComponentRegistry, DescribesFieldTypesAndSetsThroughMembersAndProperties) {
  ComponentRegistry registry;
  registry.Register<Base>("Base").Field("hp", &Base::hp);
  registry.RegisterStruct<Entry>("Entry").Field("name", &Entry::name).Field("volume", &Entry::volume);
  registry.RegisterEnum<Flavour>("Flavour", {{"Sweet", Flavour::Sweet}, {"Sour", Flavour::Sour}});
  registry.Register<Gadget>("Gadget")
      .Inherits<Base>()
      .Field("speed", &Gadget::speed)
      .Field("entries", &Gadget::entries)
      .Field("target", &Gadget::target)
      .Field("partner", &Gadget::partner)
      .Property("isTrigger", &Gadget::trigger, &Gadget::SetTrigger);

  const ComponentType* type = registry.Find("Gadget");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type, registry.Find<Gadget>());
  EXPECT_EQ(type->FindField("entries")->type->kind, ValueKind::List);
  EXPECT_EQ(type->FindField("entries")->type->element->kind, ValueKind::Record);
  EXPECT_EQ(type->FindField("entries")->type->element->FindField("volume")->type->kind, ValueKind::Real);
  EXPECT_EQ(type->FindField("target")->type->kind, ValueKind::ObjectRef);
  EXPECT_EQ(type->FindField("partner")->type->kind, ValueKind::ComponentRef);
  EXPECT_EQ(registry.TypeOf<Flavour>().kind, ValueKind::Enum);
  int64_t sour = 0;
  EXPECT_TRUE(registry.TypeOf<Flavour>().FindEnumerator("Sour", sour));
  EXPECT_EQ(sour, 5);

  World world;
  auto* g = world.CreateObject("g")->AddComponent<Gadget>();
  // hp is declared in Base and is reached here through Inherits.
  type->SetField(*g, "hp", 9);
  type->SetField(*g, "isTrigger", true);
  EXPECT_EQ(g->hp, 9);
  EXPECT_TRUE(g->trigger());
  EXPECT_EQ(g->setCalls, 1);
  EXPECT_TRUE(type->GetField<bool>(*g, "isTrigger"));
  // A float is refused for an int field and not cut down to 1.
  EXPECT_THROW(type->SetField(*g, "hp", 1.5f), std::invalid_argument);
  // References convert from derived to base only: a Gadget fits a Ref to Base, but a Base does not
  // fit a Ref to Gadget.
  EXPECT_TRUE(type->ConvertsTo(registry.TypeOf<Ref<Base>>()));
  EXPECT_FALSE(registry.Find("Base")->ConvertsTo(registry.TypeOf<Ref<Gadget>>()));
}

TEST(ComponentRegistry, RefusesNamesAndFieldsRegisteredTwice) {
  ComponentRegistry registry;
  registry.Register<Base>("Base").Field("hp", &Base::hp);
  EXPECT_THROW(registry.Register<Gadget>("Base"), std::logic_error);
  EXPECT_THROW(registry.Register<Gadget>("Gadget").Field("speed", &Gadget::speed).Field("speed", &Gadget::speed),
               std::logic_error);
  // Components and structs share one set of names. The name Gadget was taken by the statement
  // above even though its second field threw.
  EXPECT_THROW(registry.RegisterStruct<Entry>("Gadget"), std::logic_error);
}

// What the template loader makes by type name joins only the frame loops its class has work
// for, as one added by type does.
TEST(ComponentRegistry, ComponentsMadeByNameJoinOnlyTheLoopsTheirClassWorksIn) {
  struct Walker : Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  ComponentRegistry registry;
  registry.Register<Gadget>("Gadget");
  registry.Register<Walker>("Walker");
  World world;
  GameObject* o = world.CreateObject("o");
  // Create makes the component without an object; it belongs to one only once AddComponent is
  // given it.
  o->AddComponent(registry.Find("Gadget")->Create());
  auto* walker = static_cast<Walker*>(o->AddComponent(registry.Find("Walker")->Create()));
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(walker->updates, 1);
  // Walker overrides Update and Gadget does not, so only one of the two components is counted.
  EXPECT_EQ(world.UpdatingCount(), 1u);
  EXPECT_EQ(world.FixedUpdatingCount(), 0u);
}
