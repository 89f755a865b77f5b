/*
 * Keeps a one-line text, edits it from the frame's text events and mirrors it to the text,
 * placeholder and caret objects. One shared focus slot decides which field ProcessText feeds.
 * Typed and assigned text both pass through Filter, and Refresh then brings the visible objects in
 * line. Callbacks may change the text or move the focus, so focus is looked up again after they
 * run and is released before onEndEdit is called.
 */
#include "engine/ui/InputField.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// The single slot behind Focus, Unfocus and IsFocused; having just one is what limits the focus to
// one field.
Ref<InputField>& FocusedRef() {
  static Ref<InputField> focused;
  return focused;
}

// Length of the UTF-8 sequence starting with `lead` (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
  // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

bool IsAncestorOrSelf(const GameObject* a, const GameObject* b) {
  // Climbs from b, so a is the possible ancestor; a null on either side gives false.
  for (const GameObject* o = b; o; o = o->parent())
    if (o == a) return true;
  return false;
}

}  // namespace

void InputField::Reflect(TypeBuilder<InputField>& t) {
  t.Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("caret", &InputField::caret)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("contentType", &InputField::contentType)
      .Field("interactable", &InputField::interactable)
      .Field("caretBlinkRate", &InputField::caretBlinkRate);
}

namespace {
// The code point of the `n`-byte UTF-8 sequence at `i` (a malformed one gives U+FFFD).
char32_t DecodeAt(const std::string& s, size_t i, size_t n) {
  // Reads n bytes from i without a bounds check; Filter checks that they fit before calling.
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  if (n == 1) return b(0);
  // Drops the length bits of the lead byte, then each further byte adds six bits. For C3 A9, 3
  // shifted by 6 is 192, plus 41 makes 233, U+00E9.
  char32_t cp = n == 2 ? (b(0) & 0x1F) : n == 3 ? (b(0) & 0x0F) : (b(0) & 0x07);
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  return cp;
}
}  // namespace

std::string InputField::Filter(const std::string& value) const {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < value.size();) {
    const size_t n = SequenceLength(static_cast<unsigned char>(value[i]));
    if (i + n > value.size()) break;  // a cut sequence at the end
    const unsigned char c = static_cast<unsigned char>(value[i]);
    bool keep = c >= 0x20 && c != 0x7F;  // no control characters in a one-line field
    // Replaces the control-character rule. The minus test looks at what was kept, not at the input
    // position, so "--5" becomes "-5" and "1-2" becomes "12".
    if (contentType == InputContentType::IntegerNumber)
      keep = (c >= '0' && c <= '9') || (c == '-' && out.empty());
    if (keep && characterValidation) keep = characterValidation(DecodeAt(value, i, n));
    if (keep) {
      // Checked for kept characters only, so rejected ones don't use up the limit: "12a45" in
      // integer mode with a limit of 3 gives "124".
      if (characterLimit > 0 && chars >= size_t(characterLimit)) break;
      out.append(value, i, n);
      ++chars;
    }
    // Steps over the whole sequence even when it is rejected, so its trailing bytes aren't read as
    // characters.
    i += n;
  }
  return out;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text_ = Filter(value);
  Refresh();
}

bool InputField::TryGetInt(int& out) const {
  if (text_.empty() || text_ == "-") return false;
  // strtol sets errno on overflow but doesn't clear it on success, so an old ERANGE would spoil a
  // good number.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text_.c_str(), &end, 10);
  // Where long is wider than int, "2147483648" parses without ERANGE and is caught by the INT_MAX
  // test. out is left untouched on failure.
  if (errno == ERANGE || !end || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool InputField::IsFocused() const { return FocusedRef().Get() == this; }

InputField* InputField::Focused() { return FocusedRef().Get(); }

void InputField::Focus() {
  if (!interactable || IsFocused()) return;
  // The other field ends its edit, including onEndEdit, before this one takes the slot.
  if (InputField* other = Focused()) other->Unfocus();
  FocusedRef() = Ref<InputField>(this);
  // Kept so that Cancel can put the text back.
  editStart_ = text_;
  // The blink phase counts from here, so the caret starts out visible; unscaled time keeps it
  // independent of the time scale.
  focusedAt_ = Time::unscaledTime();
  Refresh();
}

void InputField::Unfocus() {
  if (!IsFocused()) return;
  // Released before Refresh so that the caret hides and the placeholder can show, and before the
  // callback so that a nested Unfocus, say from disabling the field, returns at once instead of
  // calling onEndEdit twice.
  FocusedRef() = Ref<InputField>();
  Refresh();
  if (onEndEdit) {
    auto done = onEndEdit;  // the listener may change the field
    done(text_);
  }
}

void InputField::Append(const std::string& utf8) {
  // Filters old and new text together, since the limit and the leading minus depend on what is
  // already there.
  std::string next = Filter(text_ + utf8);
  // Input that was rejected entirely causes no notification.
  if (next == text_) return;
  text_ = std::move(next);
  Refresh();
  if (onValueChanged) onValueChanged(text_);
}

void InputField::Backspace() {
  if (text_.empty()) return;
  // Moves back over continuation bytes to the lead byte so that a whole character goes: in 61 C3
  // A9, i goes from 2 to 1 and "a" remains.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.erase(i);
  Refresh();
  if (onValueChanged) onValueChanged(text_);
}

void InputField::ProcessText(Input& input) {
  InputField* f = Focused();
  // A field switched off while focused ends its edit before any event reaches it.
  if (f && (!f->IsActiveAndEnabled() || !f->interactable)) {
    f->Unfocus();
    f = nullptr;
  }
  // The window reads this before its next events: text input is on while a field has the focus.
  struct Publish {
    // The destructor runs on every way out, including the early return below, so the flag reflects
    // the focus after the events were handled.
    Input& input;
    ~Publish() { input.textEntryActive = Focused() != nullptr; }
  } publish{input};
  if (!f) return;
  for (const TextInputEvent& ev : input.textEvents()) {
    // A callback may have moved or dropped the focus; the remaining events go to the field that
    // has it now, or are left unhandled when none does.
    f = Focused();
    if (!f) break;
    switch (ev.kind) {
      case TextInputEvent::Kind::Text:
        f->Append(ev.text);
        break;
      case TextInputEvent::Kind::Backspace:
        f->Backspace();
        break;
      case TextInputEvent::Kind::Submit:
        if (f->onSubmit) {
          auto submit = f->onSubmit;  // the listener may change the field
          submit(f->text_);
        }
        // The submit listener may already have ended this edit or focused another field, which
        // must then keep its focus.
        if (Focused() == f) f->Unfocus();
        break;
      case TextInputEvent::Kind::Cancel:
        // The text is restored before Unfocus, so onEndEdit receives the old text. onValueChanged
        // is called even if nothing was typed.
        f->text_ = f->editStart_;
        f->Refresh();
        if (f->onValueChanged) f->onValueChanged(f->text_);
        f->Unfocus();
        break;
    }
  }
}

void InputField::PointerPressedOn(GameObject* hit) {
  InputField* f = Focused();
  // A press on the field's own children, such as its text, keeps the edit going; a press on
  // nothing ends it.
  if (f && !(hit && IsAncestorOrSelf(f->gameObject(), hit))) f->Unfocus();
}

void InputField::OnPointerClick(const PointerEventData&) { Focus(); }

void InputField::Start() { Refresh(); }

// Disabling a focused field ends its edit normally, with onEndEdit called.
void InputField::OnDisable() { Unfocus(); }

void InputField::Refresh() {
  Text* t = textComponent.Get();
  if (t) t->SetText(text_);
  if (Text* p = placeholder.Get()) p->gameObject()->SetActive(text_.empty() && !IsFocused());
  GameObject* c = caret.Get();
  if (!c) return;
  c->SetActive(IsFocused());
  if (!t || !IsFocused()) return;
  // The caret sits after the last line of the text, by the text's horizontal alignment.
  RectTransform* tr = t->rectTransform();
  if (!tr) return;
  const Rect& r = tr->rect();
  UISystem* ui = UISystem::Current();
  // The lines are brought up to date with the new text before the last line's width is read.
  t->UpdateLines(ui ? ui->measurer() : nullptr, r.w, r.h);
  const float w = text_.empty() ? 0.0f : t->LastLineWidth();
  const float ax = AlignmentOnAxis(t->alignment, 0);
  if (auto* cr = c->GetComponent<RectTransform>()) {
    Vec2 p = cr->anchoredPosition();
    // The free space is shared out by the alignment, then the text width and a gap of 4 are added.
    // With a width of 200, text of 60 and ax 0.5, x is 70 + 60 + 4 = 134.
    cr->SetAnchoredPosition({(r.w - w) * ax + w + 4, p.y});
  }
}

void InputField::Update() {
  GameObject* c = caret.Get();
  if (!c || !IsFocused()) return;
  if (caretBlinkRate <= 0) return c->SetActive(true);
  // Counted in blinks; the caret shows during the first half of each. At a rate of 1.7, 0.2
  // seconds gives 0.34 (shown) and 0.4 seconds gives 0.68 (hidden).
  const double phase = (Time::unscaledTime() - focusedAt_) * caretBlinkRate;
  c->SetActive(phase - double(int64_t(phase)) < 0.5);
}

}  // namespace engine
