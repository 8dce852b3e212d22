/*
 * Raises onClick for pointer clicks and direct calls alike, but only while interactable.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
