#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A pressable element. A press counts when the pointer goes down and comes back up over the
// same button while it is interactable.
class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // Presses it as the pointer would (nothing when it is not interactable).
  void Press();

 protected:
  void OnPointerClick() override { Press(); }
};

}  // namespace engine
