#include "store/PeopleRegistration.h"

#include "platform/reflect/ComponentRegistry.h"
#include "store/Customer.h"

namespace game {

// Customers get their body, hand and animator at set-up; the template only names the type.
void RegisterPeopleComponents(engine::ComponentRegistry& registry) { registry.Register<Customer>("Customer"); }

}  // namespace game
