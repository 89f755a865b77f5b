#pragma once
// InputField: a one-line text entry. A click gives it the focus (one field at a time); while
// focused it takes the window's typed text and editing keys (backspace, enter ends the edit,
// escape puts the text back), shows a blinking caret after the text and, when empty and not
// focused, its placeholder. The character limit counts characters, not bytes; the integer mode
// takes digits and one leading minus sign only. A press anywhere else ends the edit.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

template <class T>
class TypeBuilder;
class Text;
class Input;

enum class InputContentType { Standard, IntegerNumber };

class InputField : public Component, public IPointerClickHandler {
 public:
  static void Reflect(TypeBuilder<InputField>& t);

  /// The text component showing the entered text.
  ObjectRef<Text> textComponent;
  /// Shown while the field is empty and not focused.
  ObjectRef<Text> placeholder;
  /// The caret object (a thin image, child of the text object, anchored at its left middle).
  ObjectRef<GameObject> caret;
  /// Most characters kept (0: no limit).
  int characterLimit = 0;
  InputContentType contentType = InputContentType::Standard;
  bool interactable = true;
  /// Caret blinks per second (0: always shown).
  float caretBlinkRate = 1.7f;

  /// When set, a character is kept only when this accepts its code point (after the content type's
  /// own rule): a form that allows a narrower set of characters than the content types.
  std::function<bool(char32_t)> characterValidation;
  /// Called after every change of the text while editing.
  std::function<void(const std::string&)> onValueChanged;
  /// Called with the text when the player submits it (enter), before the edit ends.
  std::function<void(const std::string&)> onSubmit;
  /// Called when an edit ends (enter, a press elsewhere, or the focus taken away).
  std::function<void(const std::string&)> onEndEdit;

  const std::string& text() const { return text_; }
  /// Replaces the text (filtered by the content type and the limit) without notifying.
  void SetTextWithoutNotify(const std::string& value);
  /// The text as a whole number; false when it is not one (empty, a lone sign, out of range).
  bool TryGetInt(int& out) const;

  bool IsFocused() const;
  void Focus();
  /// Ends the edit (calls onEndEdit when the field had the focus).
  void Unfocus();
  /// The field with the focus, or nullptr.
  static InputField* Focused();

  /// Hands the frame's text events to the focused field and ends the edit on a press outside it;
  /// called by the UI system with the frame's input and the UI object under each press.
  static void ProcessText(Input& input);
  static void PointerPressedOn(GameObject* hit);

  void OnPointerClick(const PointerEventData& e) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  /// `value` filtered by the content type and the character limit.
  std::string Filter(const std::string& value) const;
  void Append(const std::string& utf8);
  void Backspace();
  void Refresh();

  std::string text_;
  std::string editStart_;
  double focusedAt_ = 0;
};

}  // namespace engine
