#pragma once

#include <string>
#include <unordered_set>

#include "platform/core/Ref.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A one-line text field. A press focuses it and puts the caret at the nearest character
// boundary; while focused it takes the typed text and the editing keys; Return submits and
// Escape leaves, as does a press anywhere else. The text shows in `textComponent` (taken
// literally, never as markup); `placeholder` shows while the text is empty.
class InputField : public Selectable {
 public:
  // Key names the field reacts to.
  static constexpr const char* KEY_BACKSPACE = "Backspace";
  static constexpr const char* KEY_DELETE = "Delete";
  static constexpr const char* KEY_LEFT = "Left";
  static constexpr const char* KEY_RIGHT = "Right";
  static constexpr const char* KEY_HOME = "Home";
  static constexpr const char* KEY_END = "End";
  static constexpr const char* KEY_RETURN = "Return";
  static constexpr const char* KEY_ESCAPE = "Escape";

  Ref<TextLabel> textComponent;
  Ref<TextLabel> placeholder;
  int characterLimit = 0;  // zero: no limit
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onSubmit;   // Return
  UiEvent<const std::string&> onEndEdit;  // focus lost, for any reason

  const std::string& text() const { return text_; }
  // Cut to the character limit; listeners hear a real change.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // In characters from the start of the text.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);

  // One frame of keyboard input while focused (the UI system calls it).
  void ProcessKeys(const std::string& typed, const std::unordered_set<std::string>& keys);

 protected:
  void Start() override { ShowText(); }
  void OnDisable() override { DeactivateInputField(); }
  void OnPointerDown(Vector2 screen) override;
  void OnDeselect() override { DeactivateInputField(); }

 private:
  void Assign(std::string text, bool notify);
  void Insert(const std::string& typed);
  void Erase(int from, int count);
  void ShowText();
  int CaretAt(Vector2 screen) const;
  int length() const;

  std::string text_;
  bool focused_ = false;
  int caret_ = 0;
};

}  // namespace engine
