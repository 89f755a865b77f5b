// The heads-up display's countdown, warning and points, the floating messages and the level row,
// on a small scene of their own (the countdown reads only its events and game time).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"
#include "level/ui/LevelHud.h"
#include "shell/sound/SoundData.h"

namespace {

// Builds single heads-up display components by hand in an almost empty scene and checks what they
// show after a given stretch of simulated time. Each test makes its events and variables with Own
// and its components with Make, wires the two together through public fields, and then moves the
// engine on with Run. No level or shipped scene is loaded, so results depend on the wiring in the
// test itself. The time scale is static engine state, so a test that sets it to 0 has to put it
// back to 1.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterGameTypes();
    game::App::Create(e.world());
    scene = e.world().CreateScene("hud");
  }
  // Steps fixed frames until the unscaled clock has moved on by the given seconds. Measuring
  // unscaled time lets the loop end even while a test holds the time scale at 0; the 1e-9 keeps a
  // rounding error from adding one more frame.
  void Run(double seconds, float dt = 1.0f / 60) {
    const double end = e.time().unscaledTime + seconds;
    while (e.time().unscaledTime + 1e-9 < end) e.Frame(dt);
  }
  template <class T>
  T* Make(const char* name) {
    return scene->CreateObject(name)->AddComponent<T>();
  }
  /// An event or variable that outlives the scene's components.
  template <class T>
  T* Own() {
    // The vector holds base pointers to heap objects, so the returned pointer stays valid when the
    // vector grows. T has to derive from engine::Object for the cast back.
    owned.push_back(std::make_unique<T>());
    return static_cast<T*>(owned.back().get());
  }
  // Declared before the engine on purpose: members are destroyed in reverse order, so the engine
  // goes first, while the events its components point to still exist.
  std::vector<std::unique_ptr<engine::Object>> owned;
  engine::Engine e;
  engine::Scene* scene = nullptr;
};

TEST_F(HudTest, TheCountdownReports59FirstRestartsOnAddedTimeAndWarnsOnce) {
  auto* complete = Own<game::GameEvent>();
  auto* update = Own<game::IntGameEvent>();
  auto* play = Own<game::PlaySoundEvent>();
  auto* pause = Own<game::PauseSoundEvent>();
  auto* sound = Own<game::SoundData>();
  std::vector<int32_t> reports;
  int completions = 0, warnings = 0;
  auto s1 = update->Listen([&](const int32_t& v) { reports.push_back(v); });
  auto s2 = complete->Listen([&] { ++completions; });
  auto s3 = play->Listen([&](game::SoundData* const&) { ++warnings; });

  auto* clock = Make<game::WarringUI>("Clock");
  clock->timeCountDownComplete = complete;
  clock->onTimeCountDownUpdateEvent = update;
  clock->playSoundEvent = play;
  clock->pauseSoundEvent = pause;
  clock->soundWarring = sound;
  clock->Play(60);
  Run(0.05);
  EXPECT_TRUE(reports.empty()) << "no update before 0.1 s";
  Run(0.07);
  ASSERT_FALSE(reports.empty());
  // The first report comes at 0.1 s with 59.9 s left, and the fraction is dropped, so 60 itself is
  // never reported.
  EXPECT_EQ(reports.front(), 59) << "59.9 s truncated";

  // 54.12 s have run in total, so about 5.9 s remain, below the 10 s warning limit.
  Run(54.0);  // about 5 s left
  EXPECT_EQ(warnings, 1) << "the warning sound starts once below 10 s";
  EXPECT_TRUE(clock->IsWarring());
  const float left = clock->TimeCurrent();
  ASSERT_LT(left, 10.f);
  clock->OnLevelAddTime(10);  // a time booster with a few seconds left
  EXPECT_FLOAT_EQ(clock->TimeCurrent(), left + 10);
  // The clock went back up to about 15.9 s, so it passes the 10 s limit a second time in these 20
  // s and then runs out. The warning count must still be 1.
  Run(20.0);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(clock->IsRunning());
  EXPECT_EQ(warnings, 1) << "still once";

  clock->OnLevelAddTime(10);  // after the time was up: the clock restarts
  EXPECT_TRUE(clock->IsRunning());
  // The restart begins at 10 s: 5 s later about 5 s are left, and the next 6 s take it past zero
  // for the second completion.
  Run(5.0);
  EXPECT_NEAR(clock->TimeCurrent(), 5.f, 0.2f) << "at its normal speed";
  Run(6.0);
  EXPECT_EQ(completions, 2) << "and completes again";

  // A long frame is one update; the game paused at time scale 0 holds the clock.
  clock->Play(30);
  engine::Time::SetTimeScale(0);
  Run(2.0);
  EXPECT_FLOAT_EQ(clock->TimeCurrent(), 30.f);
  // The scale outlives this fixture, so leaving it at 0 would freeze the clocks of later tests.
  engine::Time::SetTimeScale(1);
}

TEST_F(HudTest, PointsCountUpOrDownAgainstTheTarget) {
  auto* points = Own<game::IntVariable>();
  auto* target = Own<game::IntVariable>();
  auto* up = Own<game::BoolVariable>();
  auto* ui = Make<game::PointUI>("Points");
  auto* text = scene->CreateObject("Text")->AddComponent<engine::Text>();
  auto* fill = scene->CreateObject("Fill")->AddComponent<engine::Image>();
  ui->pointVariable = points;
  ui->pointTargetVariable = target;
  ui->runProgressUpVariable = up;
  ui->txtPoint = text;
  ui->fillValue = fill;
  target->SetValue(100);
  struct Case {
    bool up;
    int32_t points;
    const char* shown;
    float fill;
  };
  // Counting up, 120 of 100 is capped at 100/100. Counting down shows what is left: 100 - 30 = 70
  // gives a fill of 0.7, and 100 - 130 stops at 0.
  for (const Case& c : {Case{true, 120, "100/100", 1.f}, Case{false, 30, "70/100", 0.7f}, Case{false, 130, "0/100", 0.f}}) {
    up->SetValue(c.up);
    points->SetValue(c.points);
    ui->UpdateUI();
    EXPECT_EQ(text->text(), c.shown);
    EXPECT_FLOAT_EQ(fill->fillAmount, c.fill);
  }
  target->SetValue(0);
  // An arbitrary mark that no earlier case produced: finding it afterwards shows that UpdateUI did
  // not write the fill.
  fill->fillAmount = 0.42f;
  ui->UpdateUI();
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.42f) << "a target of 0 leaves the fill";
}

TEST_F(HudTest, TheLevelRowShowsItsBlockAndFillsThroughIt) {
  auto* row = Make<game::LevelProcessUI>("Row");
  auto* fill = scene->CreateObject("Fill")->AddComponent<engine::Image>();
  row->processValue = fill;
  std::vector<game::LevelIconUI*> icons;
  // One icon for each level of a block, as blocks are five levels long: 1 to 5, 6 to 10 and so on.
  for (int i = 0; i < 5; ++i) {
    auto* icon = Make<game::LevelIconUI>("Icon");
    icon->txtLevel = scene->CreateObject("Label")->AddComponent<engine::Text>();
    icons.push_back(icon);
    row->listLevelIconUI.emplace_back(icon);
  }
  struct Case {
    int32_t level;
    int32_t start;
    float fill;
  };
  // The fill runs over the four steps between a block's first and last level: level 7 in the block
  // from 6 gives (7 - 6) / 4 = 0.25, and level 11 opens a new block at 0.
  for (const Case& c : {Case{1, 1, 0.f}, Case{5, 1, 1.f}, Case{7, 6, 0.25f}, Case{10, 6, 1.f}, Case{11, 11, 0.f}}) {
    row->ShowRow(c.level);
    EXPECT_EQ(row->RowStart(), c.start) << "level " << c.level;
    EXPECT_FLOAT_EQ(fill->fillAmount, c.fill) << "level " << c.level;
    if (c.level == 7) {
      EXPECT_EQ(icons[0]->txtLevel->text(), "6");
      EXPECT_TRUE(icons[1]->IsActive());
      EXPECT_FALSE(icons[2]->IsActive()) << "8, 9 and 10 are ahead";
      EXPECT_FALSE(icons[4]->IsActive());
    }
  }
}

TEST_F(HudTest, AMessageRisesFadesAndGoesBackToThePoolEvenWhilePaused) {
  auto* event = Own<game::StringGameEvent>();
  engine::GameObject* templ = scene->CreateObject("Message");
  templ->AddComponent<engine::Text>();
  templ->AddComponent<engine::CanvasGroup>();
  templ->AddComponent<game::MessengerText>();
  auto* manager = Make<game::MessengerNotificationManager>("Messages");
  manager->template_ = templ->GetComponent<game::MessengerText>();
  manager->onShowMessage = event;
  // The manager's fields are set after it was added to the scene, so a few frames pass before the
  // first message is raised.
  Run(0.05);
  event->Raise(std::string("-15 hearts"));
  event->Raise(std::string("+10s"));
  EXPECT_EQ(manager->Showing(), 2u);
  Run(0.8);
  EXPECT_EQ(manager->Showing(), 2u) << "still rising";
  Run(1.0);
  EXPECT_EQ(manager->Showing(), 0u);
  EXPECT_EQ(manager->PoolSize(), 2u);
  engine::Time::SetTimeScale(0);
  event->Raise(std::string("paused"));
  Run(0.1);
  EXPECT_EQ(manager->Showing(), 0u) << "ends at once at time scale 0";
  // The third message reuses a pooled text. A count of 3 would mean that a new one was made or
  // that one was put back twice.
  EXPECT_EQ(manager->PoolSize(), 2u) << "each text once in the pool";
  engine::Time::SetTimeScale(1);
}

}  // namespace
