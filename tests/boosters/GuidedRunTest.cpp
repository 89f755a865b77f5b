// The game program run headless from the home screen into the levels that open with a guide (a
// booster's introduction and lesson, an element's introduction, a board tutorial): --autoplay
// answers each guide and plays the level to its end, and a run recorded with --record replays
// from its file, guides included, to the same end with the same points.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/ProgramRun.h"

namespace {

/// Presses the home screen's Play button.
constexpr const char* kPlay = R"({"t": 6.5, "tap": [540, 1600]})" "\n";

/// The `level` lines of a run's output.
std::string LevelLines(const std::string& out) {
  std::istringstream in(out);
  std::string line, lines;
  while (std::getline(in, line))
    if (line.rfind("level ", 0) == 0) lines += line + "\n";
  return lines;
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// level, the guides it opens with
struct Guided {
  int level;
  const char* guides;
};
// Level 2: the time booster's introduction and lesson; 3: the bomb's (the lesson marks the pieces
// to blow up); 4: the two element kinds' introductions; 6: the shuffle's introduction, the board
// tutorial and the shuffle lesson.
constexpr Guided kGuided[] = {{2, "time booster"}, {3, "bomb"}, {4, "elements"}, {6, "shuffle"}};

TEST(GuidedRunTest, AutoplayAnswersEveryGuideAndARecordedRunReplaysToTheSameEnd) {
  for (const Guided& g : kGuided) {
    SCOPED_TRACE(std::to_string(g.level) + " " + g.guides);
    programrun::ProgramRun recorded("guided_" + std::to_string(g.level));
    // Today's gift claimed: the recorded and the replayed runs start from the same home screen.
    game::FileDataService::Map planted{{"main_level_current", int64_t(g.level)}};
    programrun::WithTodaysGiftClaimed(planted);
    recorded.Plant(planted);
    const auto file = recorded.root / "run.jsonl";
    ASSERT_EQ(recorded.Run(kPlay, 100, "--autoplay --seed 5 --record '" + file.string() + "'"), 0) << recorded.Err();
    const std::string lines = LevelLines(recorded.Out());
    EXPECT_TRUE(std::regex_search(recorded.Out(), std::regex("popup TutorialPopup"))) << recorded.Out();
    ASSERT_TRUE(std::regex_match(lines, std::regex("level " + std::to_string(g.level) + " start\nlevel " +
                                                   std::to_string(g.level) + " (win|lose out_of_time) points [0-9]+\n")))
        << "the level is played to its end, no guide left waiting\n"
        << recorded.Out();

    programrun::ProgramRun replayed("replayed_" + std::to_string(g.level));
    replayed.Plant(planted);
    ASSERT_EQ(replayed.Run(ReadFile(file), 100, "--seed 5"), 0) << replayed.Err();
    EXPECT_EQ(LevelLines(replayed.Out()), lines) << "the recorded input ends the level as the run did";
  }
}

}  // namespace
