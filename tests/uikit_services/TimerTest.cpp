// TimerUI: the text of a value per layout, and the countdown on the virtual clock.
#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "ui/timer/TimerUI.h"

using namespace game;

namespace {
// Each test builds a timer with Make, starts it with SetUp and moves the virtual clock with Run,
// then checks what the timer reported and what its label shows. The two callbacks write to shown
// and finished, which therefore cover everything since Make. Make runs one frame before connecting
// them, so anything sent while the timer initializes stays out of both. subs is declared last and
// so destroyed first, ahead of the members the callbacks write to.
class TimerTest : public uikittest::ServicesTest {
 protected:
  TimerUI* Make(float step) {
    auto* o = scene->CreateObject("Timer");
    text = o->AddComponent<engine::Text>();
    auto* t = o->AddComponent<TimerUI>();
    t->txtTime = text;
    t->timeUpdate = step;
    Frame();
    subs.push_back(t->OnTimerRemainUpdate.Connect(t->Id(), [this](float v) { shown.push_back(int(v)); }));
    subs.push_back(t->OnTimerFinished.Connect(t->Id(), [this] { ++finished; }));
    return t;
  }
  engine::Text* text = nullptr;
  std::vector<int> shown;
  int finished = 0;
  std::vector<Subscription> subs;
};

struct TextCase {
  ETimerType type;
  int seconds;
  const char* text;
};
}  // namespace

TEST_F(TimerTest, ConvertsSecondsPerLayout) {
  TimerUI* t = Make(1);
  // 90061 is one day, one hour, one minute and one second, so the number of units a layout keeps
  // can be read off the text. 3725 has no day, so Four starts at the hours and gives three units,
  // while 59 still keeps its minutes as 00m.
  const TextCase cases[] = {
      {ETimerType::Two, 90061, "01d:01h"},      {ETimerType::Three, 90061, "01d:01h:01m"},
      {ETimerType::Four, 90061, "01d:01h:01m:01s"}, {ETimerType::Two, 3725, "01h:02m"},
      {ETimerType::Three, 3725, "01h:02m:05s"}, {ETimerType::Four, 3725, "01h:02m:05s"},
      {ETimerType::Two, 59, "00m:59s"},         {ETimerType::Four, 59, "00m:59s"},
      {ETimerType::Two, 100 * 86400, "100d:00h"}, {ETimerType::Two, -1, "--:--"},
  };
  for (const auto& c : cases) {
    t->type = c.type;
    EXPECT_EQ(t->ConvertSecondToTime(c.seconds), c.text) << int(c.type) << " " << c.seconds;
  }
  EXPECT_EQ(text->text(), "--:--");  // Initialize shows the default
}

TEST_F(TimerTest, HalfSecondStepShowsEachValueTwiceAndFinishesOnce) {
  TimerUI* t = Make(0.5f);
  t->SetUp(3);
  Run(4.0f);
  // The first 3 comes from SetUp; six steps then leave 2.5, 2, 1.5, 1, 0.5 and 0, cut to whole
  // seconds.
  EXPECT_EQ(shown, (std::vector<int>{3, 2, 2, 1, 1, 0, 0}));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(text->text(), "00m:00s");
  EXPECT_FALSE(t->IsCounting());
}

TEST_F(TimerTest, ZeroOrNegativeFinishesAtOnceAndRestartGivesNoFinish) {
  TimerUI* t = Make(1);
  t->SetUp(-5);
  EXPECT_EQ(shown, (std::vector<int>{0}));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(t->IsCounting());

  t->SetUp(10);
  Run(2.5f);
  t->SetUp(2);  // restart while counting
  EXPECT_EQ(finished, 1);
  Run(2.5f);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(shown.back(), 0);
}

TEST_F(TimerTest, StepOfZeroStillCountsDown) {
  TimerUI* t = Make(0);
  t->SetUp(1);
  Run(3.0f);  // at most one step per frame
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(shown.back(), 0);
}

TEST_F(TimerTest, ADisabledTimerStopsCountingAndFiresNothingUntilSetUpAgain) {
  TimerUI* t = Make(1);
  t->SetUp(3);
  // Just past the first one-second step and well short of the second.
  Run(1.05f);
  ASSERT_EQ(shown, (std::vector<int>{3, 2}));
  t->gameObject()->SetActive(false);
  EXPECT_FALSE(t->IsCounting());
  Run(5.0f);
  t->gameObject()->SetActive(true);
  Run(5.0f);
  EXPECT_EQ(shown, (std::vector<int>{3, 2})) << "no step while disabled, none resumed by enabling";
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(text->text(), "00m:02s") << "the last value stays";
  t->SetUp(1);  // the owner shows it again
  Run(1.05f);
  EXPECT_EQ(finished, 1);
}
