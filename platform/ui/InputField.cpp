/*
 * Edits a single text with a caret counted in characters, converting to byte offsets only where
 * the string is cut. Typing, erasing and the setters all go through Assign, which applies the
 * limit, stores the text, refreshes the labels and notifies. Key input is ignored until the field
 * is focused, by a press or by ActivateInputField; Return or Escape ends that focus.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/text/Utf8.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

// A limit of zero or less means no limit.
std::string Truncated(std::string text, int limit) {
  if (limit > 0) text.resize(utf8::Offset(text, static_cast<size_t>(limit)));
  return text;
}

}  // namespace

int InputField::length() const { return static_cast<int>(utf8::Length(text_)); }

// The comparison comes after the cut, so text that differs only beyond the limit changes nothing
// and notifies nobody. The caret and labels are updated before the event, so a listener sees a
// consistent field.
void InputField::Assign(std::string text, bool notify) {
  text = Truncated(std::move(text), characterLimit);
  if (text == text_) return;
  text_ = std::move(text);
  caret_ = std::min(caret_, length());
  ShowText();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) { Assign(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }

void InputField::SetCaretPosition(int position) { caret_ = std::clamp(position, 0, length()); }

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  caret_ = length();
  GetWorld().GetService<UiSystem>().SetSelected(this);
}

// Focus is dropped before the event, so a listener that calls this again does not raise onEndEdit
// twice.
void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

// Activation puts the caret at the end, so the pressed position has to be set after it.
void InputField::OnPointerDown(Vector2 screen) {
  ActivateInputField();
  SetCaretPosition(CaretAt(screen));
}

// Picks the nearest gap between characters, including the one after the last. With gaps at x 0, 10
// and 20, a press at 14 gives 1; a tie goes to the left gap. Without a usable label position the
// caret goes to the end.
int InputField::CaretAt(Vector2 screen) const {
  TextLabel* label = textComponent.Get();
  auto* rect = label ? label->GetComponent<RectTransform>() : nullptr;
  Vector2 local;
  if (!rect || !rect->ScreenPointToLocal(screen, local)) return length();
  const auto& chars = label->characters();
  if (chars.empty()) return 0;
  int best = 0;
  float bestDistance = INFINITY;
  for (size_t i = 0; i <= chars.size(); ++i) {
    float x = i < chars.size() ? chars[i].origin.x : chars.back().origin.x + chars.back().advance;
    float d = std::fabs(x - local.x);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Control characters, line breaks among them, are dropped. With a limit of 10 and 8 characters
// present, typing "abc" inserts "ab" at the caret, and existing text is never pushed out.
void InputField::Insert(const std::string& typed) {
  std::string printable;
  for (size_t at = 0; at < typed.size();) {
    char32_t c = utf8::Next(typed, at);
    if (c >= 32 && c != 127) utf8::Append(printable, c);
  }
  if (printable.empty()) return;
  if (characterLimit > 0) {
    int room = characterLimit - length();
    if (room <= 0) return;
    printable = Truncated(std::move(printable), room);
  }
  size_t at = utf8::Offset(text_, static_cast<size_t>(caret_));
  std::string text = text_;
  text.insert(at, printable);
  int inserted = static_cast<int>(utf8::Length(printable));
  Assign(std::move(text), true);
  // Set after Assign, which clamps the caret to the new text but does not advance it.
  SetCaretPosition(caret_ + inserted);
}

// The range check makes Backspace at the start (from is -1) and Delete at the end do nothing.
void InputField::Erase(int from, int count) {
  if (count <= 0 || from < 0 || from + count > length()) return;
  size_t begin = utf8::Offset(text_, static_cast<size_t>(from));
  size_t end = utf8::Offset(text_, static_cast<size_t>(from + count));
  std::string text = text_;
  text.erase(begin, end - begin);
  caret_ = from;
  Assign(std::move(text), true);
}

void InputField::ProcessKeys(const std::string& typed, const std::unordered_set<std::string>& keys) {
  if (!focused_ || !IsInteractable()) return;
  auto down = [&keys](const char* key) { return keys.count(key) != 0; };
  // Editing keys first, then the typed text, then leaving: "abc" and Return in one frame
  // submits "abc".
  if (down(KEY_BACKSPACE)) Erase(caret_ - 1, 1);
  if (down(KEY_DELETE)) Erase(caret_, 1);
  if (down(KEY_LEFT)) SetCaretPosition(caret_ - 1);
  if (down(KEY_RIGHT)) SetCaretPosition(caret_ + 1);
  if (down(KEY_HOME)) SetCaretPosition(0);
  if (down(KEY_END)) SetCaretPosition(length());
  Insert(typed);
  if (down(KEY_RETURN)) {
    // Submit is raised while the field is still focused, and so comes before onEndEdit.
    onSubmit.Invoke(text_);
    DeactivateInputField();
  } else if (down(KEY_ESCAPE)) {
    DeactivateInputField();
  }
}

void InputField::ShowText() {
  if (TextLabel* label = textComponent.Get()) {
    // Rich text is off so that typed markup shows as plain characters.
    label->SetRichText(false);
    label->SetText(text_);
  }
  if (TextLabel* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine
