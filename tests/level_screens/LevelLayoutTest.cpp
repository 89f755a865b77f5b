// The shipped layout where controls used to collide: a bar's fill stays inside its frame's rim, the
// bonus chest's coin counter leaves the level path and the hearts free, and the guide tab's title keeps clear of
// the settings button. Rectangles are measured as laid out on the 1080x1920 canvas.
#include <gtest/gtest.h>

#include <string>

#include "LevelScreensSupport.h"
#include "level/driver/GamePlayManager.h"

namespace {

using levelscreens::LevelScreensTest;

struct Box {
  float x0, y0, x1, y1;
};

class LevelLayoutTest : public LevelScreensTest {
 protected:
  /// The canvas rectangle of the object at `path` in `scene` (asserts that it is there).
  Box BoxOf(const std::string& scene, const std::string& path) {
    engine::Scene* s = world().GetScene(scene);
    engine::GameObject* o = s ? s->Find(path) : nullptr;
    EXPECT_NE(o, nullptr) << scene << ": " << path;
    return BoxOf(o);
  }
  Box BoxOf(engine::GameObject* o) {
    auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {0, 0, 0, 0};
    engine_->ui().Layout();
    engine::Vec2 c[4];
    rect->GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
  }
  static bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
  static std::string Describe(const Box& b) {
    return "[" + std::to_string(int(b.x0)) + "," + std::to_string(int(b.y0)) + " .. " + std::to_string(int(b.x1)) + "," +
           std::to_string(int(b.y1)) + "]";
  }
};

TEST_F(LevelLayoutTest, EachBarsFillLiesInsideItsFramesRim) {
  ToLevel();
  // the frames' rim (outline and shadow of the counter picture) is a few pixels deep
  constexpr float kRim = 6;
  const struct {
    const char* frame;
    const char* fill;
  } bars[] = {{"LevelHud/Row/Bar", "LevelHud/Row/Bar/Fill"}, {"LevelHud/Points", "LevelHud/Points/Fill"}};
  for (const auto& bar : bars) {
    SCOPED_TRACE(bar.fill);
    const Box frame = BoxOf("gameplay", bar.frame), fill = BoxOf("gameplay", bar.fill);
    EXPECT_GE(fill.x0, frame.x0 + kRim) << Describe(fill) << " in " << Describe(frame);
    EXPECT_LE(fill.x1, frame.x1 - kRim) << Describe(fill) << " in " << Describe(frame);
    EXPECT_GE(fill.y0, frame.y0 + kRim) << Describe(fill) << " in " << Describe(frame);
    EXPECT_LE(fill.y1, frame.y1 - kRim) << Describe(fill) << " in " << Describe(frame);
  }
}

TEST_F(LevelLayoutTest, TheBonusChestsCoinCounterLeavesTheLevelPathAndTheHeartsFree) {
  ToLevel();
  GamePlayLayer()->Show<game::LevelBonusPopup>(true, true, game::BonusChestPaid{20}, game::PopupShowOption::DoNothing);
  Run(0.8);
  ASSERT_TRUE(Showing<game::LevelBonusPopup>());
  engine::GameObject* counter = Screen<game::LevelBonusPopup>()->gameObject()->Find("CoinCounter");
  ASSERT_NE(counter, nullptr);
  ASSERT_TRUE(counter->activeInHierarchy());
  const Box coins = BoxOf(counter);
  // the level path and the hearts above the chest's card, and the card itself
  for (const char* other : {"LevelHud/Row", "Canvas/HeartCounter"}) {
    const Box b = BoxOf("gameplay", other);
    EXPECT_FALSE(Overlap(coins, b)) << "the counter " << Describe(coins) << " covers " << other << " " << Describe(b);
  }
  EXPECT_FALSE(Overlap(coins, BoxOf(Screen<game::LevelBonusPopup>()->gameObject()->Find("Panel"))));
}

TEST_F(LevelLayoutTest, TheGuideTabsTitleKeepsClearOfTheHomeButtons) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;
  Run(0.5);
  engine::GameObject* tab = world().GetScene("menu")->Find("Canvas/TabBar/TabGuide");
  ASSERT_NE(tab, nullptr);
  Tap(CenterOf(tab));
  Run(1.0);
  engine::GameObject* title = world().GetScene("menu")->Find("Canvas/Views/Panel/GuideView/Header");
  ASSERT_TRUE(title && title->activeInHierarchy()) << "the guide tab shows";
  const Box header = BoxOf(title);
  for (const char* button : {"Canvas/SettingsButton", "Canvas/CommunityButton"}) {
    SCOPED_TRACE(button);
    const Box b = BoxOf("menu", button);
    EXPECT_FALSE(Overlap(header, b)) << "the title " << Describe(header) << " runs under " << Describe(b);
  }
}

}  // namespace
