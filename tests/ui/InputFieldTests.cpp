// The text entry field: focus by a click and loss of focus by a press elsewhere, typed text through
// the input's text events, the character limit in characters (not bytes), the integer mode, and
// the editing keys (backspace by character, enter ends the edit, escape puts the text back).
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using Kind = TextInputEvent::Kind;

namespace uitest {
namespace {

// Builds a field with its text and caret as child objects and drives it with the pointer and text
// events an engine would get from the platform.
class InputFieldTest : public UIFixture {
 protected:
  InputField* MakeField(InputContentType type, int limit) {
    GameObject* o = ImageBox("Field", nullptr, {0, 0}, {400, 100});
    GameObject* t = Box("Text", o, {0, 0}, {380, 90});
    auto* field = o->AddComponent<InputField>();
    field->textComponent = t->AddComponent<Text>();
    field->caret = Add("Caret", t, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4, 40});
    field->contentType = type;
    field->characterLimit = limit;
    Frame();
    return field;
  }
  // Press and release each get a frame of their own, so the field sees them one after the other as
  // a click.
  void Tap(Vec2 p) {
    input().PointerDown(p);
    Frame();
    input().PointerUp(p);
    Frame();
  }
  Vec2 Centre(GameObject* o) {
    Rect r = ScreenRect(o);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
};

struct EntryCase {
  const char* name;
  InputContentType type;
  int limit;
  std::vector<TextInputEvent> events;
  const char* expected;
  bool focusedAfter;
};

// The limit case cuts within one event: the three characters kept take 2 + 3 + 3 = 8 bytes in
// UTF-8. In the integer case the x, the second minus and the point are dropped one by one, and the
// digits around them stay. The x typed after Submit is lost because the edit is already over.
const EntryCase kEntries[] = {
    {"Plain", InputContentType::Standard, 0, {{Kind::Text, "ab"}, {Kind::Text, "c d"}}, "abc d", true},
    {"LimitCountsCharacters", InputContentType::Standard, 3, {{Kind::Text, "é日本語"}}, "é日本", true},
    {"BackspaceTakesAWholeCharacter", InputContentType::Standard, 0, {{Kind::Text, "a日"}, {Kind::Backspace, ""}}, "a", true},
    {"IntegerTakesDigitsAndOneLeadingMinus", InputContentType::IntegerNumber, 0, {{Kind::Text, "-1x2-3.5"}}, "-1235", true},
    {"IntegerLimit", InputContentType::IntegerNumber, 4, {{Kind::Text, "123456"}}, "1234", true},
    {"EnterEndsTheEdit", InputContentType::Standard, 0, {{Kind::Text, "ok"}, {Kind::Submit, ""}, {Kind::Text, "x"}}, "ok", false},
    {"EscapePutsTheTextBack", InputContentType::Standard, 0, {{Kind::Text, "typed"}, {Kind::Cancel, ""}}, "start", false},
};

TEST_F(InputFieldTest, TypedTextFollowsTheModeTheLimitAndTheKeys) {
  for (const EntryCase& c : kEntries) {
    SCOPED_TRACE(c.name);
    InputField* field = MakeField(c.type, c.limit);
    // This has to come before the tap: Cancel brings back the text the field held when the edit
    // began.
    if (std::string(c.name) == "EscapePutsTheTextBack") field->SetTextWithoutNotify("start");
    std::vector<std::string> ended;
    field->onEndEdit = [&](const std::string& s) { ended.push_back(s); };
    Tap(Centre(field->gameObject()));
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(input().textEntryActive);
    EXPECT_TRUE(field->caret->activeSelf());
    for (const TextInputEvent& e : c.events) {
      // All events of a case go in without a frame between them, so text and keys must be handled
      // in the order they arrived.
      if (e.kind == Kind::Text) input().TextEntered(e.text);
      else input().EditKey(e.kind);
    }
    Frame();
    EXPECT_EQ(field->text(), c.expected);
    EXPECT_EQ(field->textComponent->text(), c.expected);
    EXPECT_EQ(field->IsFocused(), c.focusedAfter);
    // Submit and Cancel both end the edit and report it exactly once; a field still in focus has
    // reported nothing.
    EXPECT_EQ(ended.size(), c.focusedAfter ? 0u : 1u);
    // The callback refers to ended, which lives for one round only, and the next field is built in
    // the same place, so this one has to go first.
    engine::Destroy(field->gameObject());
    Frame();
    EXPECT_EQ(InputField::Focused(), nullptr) << "a field that goes gives up the focus";
  }
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndOnlyTheFocusedFieldTypes) {
  InputField* a = MakeField(InputContentType::IntegerNumber, 0);
  // Both fields are made at the centre; moving this one by 300, three times its height, keeps the
  // taps from hitting the wrong field.
  a->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
  InputField* b = MakeField(InputContentType::Standard, 0);
  int ends = 0;
  a->onEndEdit = [&](const std::string&) { ++ends; };
  Tap(Centre(a->gameObject()));
  input().TextEntered("42");
  Frame();
  // A single tap does both: it ends the edit in a, with one onEndEdit call, and gives b the focus.
  Tap(Centre(b->gameObject()));
  EXPECT_FALSE(a->IsFocused());
  EXPECT_TRUE(b->IsFocused());
  EXPECT_EQ(ends, 1);
  input().TextEntered("hi");
  Frame();
  EXPECT_EQ(a->text(), "42");
  EXPECT_EQ(b->text(), "hi");
  int value = 0;
  EXPECT_TRUE(a->TryGetInt(value));
  EXPECT_EQ(value, 42);
  Tap({5, 5});  // on no field
  EXPECT_EQ(InputField::Focused(), nullptr);
  EXPECT_FALSE(input().textEntryActive);
  input().TextEntered("x");
  Frame();
  EXPECT_EQ(b->text(), "hi");
  // A minus alone has no digits, and 99999999999 is beyond the 2147483647 a 32-bit int can hold;
  // TryGetInt has to report both as failures.
  for (const char* bad : {"", "-", "99999999999"}) {
    a->SetTextWithoutNotify(bad);
    EXPECT_FALSE(a->TryGetInt(value)) << bad;
  }
}

}  // namespace
}  // namespace uitest
