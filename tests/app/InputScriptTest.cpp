// Pointer scripts of the program: what a line means on game time, which lines are refused, the
// window recorder's lines read back as the same gestures, and the --clock text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ClockOption.h"
#include "app/InputScript.h"

namespace {

using engine::PointerEventType;

// Each call starts from an empty Input, so the result holds only what this one Feed delivers. The
// script keeps its place between calls, so the tests step t forward.
std::vector<engine::PointerInputEvent> FeedAt(app::InputScript& s, double t) {
  engine::Input input;
  s.Feed(t, input);
  return input.pointerEvents();
}

TEST(InputScriptTest, ATapPressesAtItsTimeAndReleasesJustAfter) {
  app::InputScript s;
  std::string error;
  ASSERT_TRUE(s.AddLine(R"({"t": 6.5, "tap": [540, 1500]})", error)) << error;
  EXPECT_TRUE(FeedAt(s, 6.4).empty());
  auto down = FeedAt(s, 6.5);
  // The press arrives as two events with the Down second, which is why index 1 is checked. The
  // release comes later as a third event.
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[1].type, PointerEventType::Down);
  EXPECT_FLOAT_EQ(down[1].position.x, 540);
  EXPECT_FLOAT_EQ(down[1].position.y, 1500);
  auto up = FeedAt(s, 6.5 + app::InputScript::kTapHold);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].type, PointerEventType::Up);
  // Done turns true once the release has been handed out, and the script still takes further lines
  // after that.
  EXPECT_TRUE(s.Done());
  // a tap with a duration is held that long: here one frame
  ASSERT_TRUE(s.AddLine(R"({"t": 8, "tap": [540, 1500], "duration": 0.016})", error)) << error;
  EXPECT_EQ(FeedAt(s, 8).size(), 2u);
  // The release is due at 8.016 and the next 60 Hz frame falls at about 8.0167, so one frame is
  // enough to deliver it.
  auto quick = FeedAt(s, 8 + 1.0 / 60);
  ASSERT_EQ(quick.size(), 1u);
  EXPECT_EQ(quick[0].type, PointerEventType::Up);
}

TEST(InputScriptTest, ADragMovesFrameByFrameAndEndsAtItsPoint) {
  app::InputScript s;
  std::string error;
  ASSERT_TRUE(s.AddLine(R"({"t": 9, "drag": [[300, 1200], [420, 1200]], "duration": 0.15})", error)) << error;
  std::vector<engine::PointerInputEvent> all;
  // The drag ends at 9.15, about nine frames in. Running on to 9.3 leaves room for the Up to be
  // collected.
  for (double t = 9; t < 9.3; t += 1.0 / 60) {
    auto e = FeedAt(s, t);
    all.insert(all.end(), e.begin(), e.end());
  }
  // Stops the test before all[1] and back() are read. Five events also mean at least two between
  // the opening pair and the release.
  ASSERT_GE(all.size(), 5u);
  EXPECT_EQ(all[1].type, PointerEventType::Down);
  EXPECT_EQ(all.back().type, PointerEventType::Up);
  EXPECT_FLOAT_EQ(all.back().position.x, 420);
  float lastX = 300;
  for (const auto& e : all) {
    EXPECT_GE(e.position.x, lastX) << "the pointer moves one way";
    lastX = e.position.x;
  }
}

TEST(InputScriptTest, ATextLineTypesAtItsTimeInOrderWithTheGestures) {
  app::InputScript s;
  std::string error;
  // The later line is added first, so the script itself has to put the lines in time order.
  ASSERT_TRUE(s.AddLine(R"({"t": 5, "text": "Zoë7"})", error)) << error;
  ASSERT_TRUE(s.AddLine(R"({"t": 4, "tap": [540, 900]})", error)) << error;
  // One character past the limit is refused. The refused line must leave nothing queued, or Done
  // at the end would be false.
  ASSERT_TRUE(s.AddLine(std::string(R"({"t": 6, "text": ")") + std::string(app::InputScript::kMaxText + 1, 'a') + "\"}",
                        error) == false);
  engine::Input input;
  // One late Feed hands over everything already due: the two press events at 4 and the release
  // after the hold, three in all.
  s.Feed(4.9, input);
  EXPECT_TRUE(input.textEvents().empty());
  EXPECT_EQ(input.pointerEvents().size(), 3u) << "the tap comes first";
  // A second Input keeps the tap's events out of the counts below, so an empty pointer list shows
  // they are not delivered twice.
  engine::Input later;
  s.Feed(5, later);
  ASSERT_EQ(later.textEvents().size(), 1u);
  EXPECT_EQ(later.textEvents()[0].kind, engine::TextInputEvent::Kind::Text);
  EXPECT_EQ(later.textEvents()[0].text, "Zoë7");
  EXPECT_TRUE(later.pointerEvents().empty());
  EXPECT_TRUE(s.Done());
}

TEST(InputScriptTest, BadLinesAreRefusedWithTheirReason) {
  const char* bad[] = {
      "{\"t\": 1}",                                        // no gesture
      "{\"t\": -1, \"tap\": [1, 1]}",                      // negative time
      "{\"tap\": [1, 1]}",                                 // no time
      "{\"t\": 1, \"tap\": [1]}",                          // not a point
      "{\"t\": 1, \"tap\": [2000, 1]}",                    // outside the canvas
      "{\"t\": 1, \"tap\": [1, 1], \"drag\": [[1, 1], [2, 2]]}",
      "{\"t\": 1, \"drag\": [[1, 1]]}",
      "{\"t\": 1, \"drag\": [[1, 1], [2, 2]], \"duration\": -3}",
      "{\"t\": 1, \"tap\": [1, 1], \"duration\": 61}",  // a hold past the limit
      "{\"t\": 1, \"tap\": [1, 1], \"hold\": 1}",          // unknown field
      "{\"t\": 1, \"text\": \"\"}",                       // nothing to type
      "{\"t\": 1, \"text\": 5}",                          // not text
      "{\"t\": 1, \"text\": \"a\\u0007b\"}",              // a control character
      "{\"t\": 1, \"text\": \"ab\", \"duration\": 1}",    // text is not held
      "{\"t\": 1, \"text\": \"ab\", \"tap\": [1, 1]}",
      "[1, 2]",
      "not json",
  };
  // A fresh script and error string for each line keep an earlier reason from passing as this
  // line's.
  for (const char* line : bad) {
    app::InputScript s;
    std::string error;
    EXPECT_FALSE(s.AddLine(line, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
  app::InputScript s;
  std::string error;
  // Blank and # lines succeed yet queue nothing, hence the size of 0.
  EXPECT_TRUE(s.AddLine("", error));
  EXPECT_TRUE(s.AddLine("# a comment", error));
  EXPECT_EQ(s.Size(), 0u);
}

TEST(InputScriptTest, RecordedWindowInputReadsBackAsTheSameGestures) {
  // The process id in the name keeps test runs going at the same time off each other's file.
  const auto path = std::filesystem::temp_directory_path() / ("input_record_" + std::to_string(::getpid()) + ".jsonl");
  {
    // The recorder's scope ends before the file is opened for reading.
    app::InputRecorder r;
    ASSERT_TRUE(r.Open(path.string()));
    r.Down(6.5, {540, 1600});
    // A release 0.05 s later and one unit away still counts as a tap, written at its press point.
    r.Up(6.55, {541, 1601});
    r.Down(9, {300, 1200});
    // The middle point is dropped: only the ends are written, with 9.15 - 9 = 0.15 as the
    // duration.
    r.Move(9.05, {360, 1200});
    r.Up(9.15, {420, 1200});
    r.Down(10, {540, 1310});  // a tap released in the next frame (automated play's)
    // The hold of 1/60 s, about 0.01667, is written as 0.016. Rounded up to 0.017 it would fall
    // due just after the next 60 Hz frame.
    r.Up(10 + 1.0 / 60, {540, 1310});
    r.Text(11.2501, "Player 7");
  }
  std::ifstream in(path);
  std::string first, second, third, fourth;
  std::getline(in, first);
  std::getline(in, second);
  std::getline(in, third);
  std::getline(in, fourth);
  EXPECT_EQ(first, R"({"t":6.5,"tap":[540,1600]})");
  EXPECT_EQ(second, R"({"t":9.0,"drag":[[300,1200],[420,1200]],"duration":0.15})");
  EXPECT_EQ(third, R"({"t":10.0,"tap":[540,1310],"duration":0.016})") << "its hold is kept";
  EXPECT_EQ(fourth, R"({"t":11.25,"text":"Player 7"})");
  app::InputScript s;
  std::string error;
  EXPECT_TRUE(s.Load(path.string(), error)) << error;
  std::filesystem::remove(path);
}

TEST(ClockOptionTest, OnlyRealLocalMomentsAreAccepted) {
  auto t = app::ParseClock("2026-12-24 09:00:00");
  ASSERT_TRUE(t);
  // The first 19 characters are the date and time to the second; whatever follows them is not
  // compared.
  EXPECT_EQ(t->ToIsoString().substr(0, 19), "2026-12-24T09:00:00");
  // 2028 is a leap year and 2027 is not, so the same day is accepted here and refused below.
  EXPECT_TRUE(app::ParseClock("2028-02-29 23:59:59"));
  // Covers days missing from the calendar, hour 24, a T separator, a one-digit hour, empty text
  // and a plain word.
  for (const char* bad : {"2026-02-30 10:00:00", "2027-02-29 10:00:00", "2026-12-24 24:00:00", "2026-12-24T09:00:00",
                          "2026-12-24 9:00:00", "", "yesterday"})
    EXPECT_FALSE(app::ParseClock(bad)) << bad;
}

}  // namespace
