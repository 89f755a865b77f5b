// The loading bar on its own: how it fills and when it finishes for the minimum and maximum times
// and the backend flag.
#include "StartupTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Graphic.h"
#include "framework/variables/Variables.h"
#include "shell/loading/LoadingUI.h"

using namespace startuptest;

namespace {

// Negative like kNever, so the `readyAt >= 0` test in the loop skips both. It must still differ
// from kNever, because only this value leaves the flag out of the component's JSON.
constexpr double kNoFlag = -2;

struct BarCase {
  const char* name;
  int timeLoadMin, timeLoadMax;
  double readyAt;  // kNoFlag: no backend flag assigned, kNever: never ready
  double doneFrom, doneTo;
  double fillAt2s;
};
// The fill expected at 2 s is 2 divided by the minimum: 2/5 = 0.4, and 2/8 = 0.25 even where the
// maximum is only 3. Each finish window is about 0.06 s wide, room for three frames of 1/60 s.
const BarCase kBars[] = {
    {"ReadyEarlyFinishesAtTheMinimum", 5, 15, 2, 5.0, 5.06, 0.4},
    {"ReadyLateFinishesWhenReady", 5, 15, 7, 7.0, 7.06, 0.4},
    {"NeverReadyFinishesAtTheMaximum", 5, 15, kNever, 15.0, 15.06, 0.4},
    {"NoFlagFinishesAtTheMinimum", 5, 15, kNoFlag, 5.0, 5.06, 0.4},
    {"MinimumAboveMaximumIsTheLimit", 8, 3, kNever, 8.0, 8.06, 0.25},
    {"NegativeMinimumIsFullAtOnce", -4, 15, 0, 0.0, 0.06, 1.0},
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class LoadingBarTest : public StartupTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(LoadingBarTest, FillsInTheMinimumAndFinishesOnce) {
  const BarCase& c = GetParam();
  Write("variables/ready.json", R"({"type": "BoolVariable"})");
  nlohmann::json bar = {{"type", "LoadingUI"}, {"processValue", "Bar"}, {"timeLoadMin", c.timeLoadMin}, {"timeLoadMax", c.timeLoadMax}};
  if (c.readyAt != kNoFlag) bar["isFirebaseInitialized"] = "variables/ready";
  WriteJson("scenes/bar.json", {{"objects", {{{"name", "Bar"}, {"components", {{{"type", "Image"}, {"imageType", "Filled"}}, bar}}}}}});
  StartEngine();
  auto* ready = assets().Load<game::BoolVariable>("variables/ready");
  ASSERT_TRUE(engine::SceneLoader::Load(world(), "bar"));
  auto* ui = world().Find("Bar")->GetComponent<game::LoadingUI>();
  auto* image = world().Find("Bar")->GetComponent<engine::Image>();
  ASSERT_TRUE(ui && image);

  const double start = Now();
  double doneAt = -1;
  float fillAt2 = -1;
  int doneCount = 0;
  bool wasLoading = true;
  // Runs past the latest window, which ends at 15.06 s, so that a bar finishing a second time
  // would still be counted.
  while (Now() - start < 17) {
    // Set before the frame runs, so a flag due at 0 is already true in the first frame.
    if (c.readyAt >= 0 && Now() - start >= c.readyAt) ready->SetValue(true);
    Frames();
    if (fillAt2 < 0 && Now() - start >= 2) fillAt2 = image->fillAmount;
    // Counts changes from loading to finished. `wasLoading` starts true so that a bar already full
    // after the first frame, as with the minimum of -4, still counts as one finish at about 0.017
    // s.
    if (wasLoading && !ui->IsLoading()) {
      doneAt = Now() - start;
      ++doneCount;
    }
    wasLoading = ui->IsLoading();
  }
  EXPECT_EQ(doneCount, 1);
  EXPECT_GE(doneAt, c.doneFrom);
  EXPECT_LE(doneAt, c.doneTo);
  EXPECT_NEAR(fillAt2, c.fillAt2s, 0.02);
  EXPECT_FLOAT_EQ(image->fillAmount, 1.0f) << "full when it finishes";
}

INSTANTIATE_TEST_SUITE_P(Bars, LoadingBarTest, ::testing::ValuesIn(kBars),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
