#pragma once
// The game program run headless over a progress folder of its own (a temporary folder, removed
// afterwards): plant stored values, run it with a pointer script and flags on a fixed clock, then
// read what it stored and printed. The store is encrypted with the run's own key and IV, handed to
// the program through its environment. GAME_BINARY is the program's path (set by the test target).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "framework/data/AESStringEncryptor.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalDateText.h"
#include "framework/time/TimeUtils.h"

namespace programrun {

/// A home screen past level 1 opens the login gifts by themselves, once a day (shown from about
/// 5.8 s of a run's game time); a script that starts there closes them first with this tap on the
/// popup's close button. Only where they open: without them the point is on the pass button.
constexpr const char* kCloseLoginGifts = R"({"t": 6.2, "tap": [1026, 414]})" "\n";

/// Adds to `values` a player who started the login track on the day of `clock` and claimed that
/// day's gift: the gifts do not open by themselves, and nothing of them enters the run.
inline void WithTodaysGiftClaimed(game::FileDataService::Map& values, const std::string& clock = "2026-12-24 09:00:00") {
  const auto now = game::ParseLocalDateText(clock);
  if (!now) return;
  values["begin_reward_start_time"] = (now->ticks - game::TimeUtils::Epoch.ticks) / game::TimeUtils::kTicksPerDay;
  values["begin_reward_day_1_claimed"] = true;
}

class ProgramRun {
 public:
  explicit ProgramRun(const std::string& name)
      : root(std::filesystem::temp_directory_path() / ("program_run_" + std::to_string(::getpid()) + "_" + name)) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
  }
  ~ProgramRun() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  /// Replaces the progress file with these values.
  void Plant(const game::FileDataService::Map& values) const {
    std::ofstream(root / "data" / "data.dat", std::ios::binary)
        << *game::AESStringEncryptor(kKey, kIv).Encrypt(game::FileDataService::Serialize(values));
  }
  /// What the progress file holds (empty when it cannot be read).
  game::FileDataService::Map Stored() const {
    game::FileDataService::Map map;
    auto plain = game::AESStringEncryptor(kKey, kIv).Decrypt(ReadAll(root / "data" / "data.dat"));
    bool isNull = false;
    std::string error;
    if (plain) game::FileDataService::Parse(*plain, map, isNull, error);
    return map;
  }
  /// A stored number; none when missing or not a number.
  std::optional<int64_t> Stored(const std::string& key) const {
    const auto map = Stored();
    auto it = map.find(key);
    if (it == map.end() || !std::holds_alternative<int64_t>(it->second)) return std::nullopt;
    return std::get<int64_t>(it->second);
  }
  /// Runs the program headless for `seconds` with `script` as --input and the extra `flags`; its
  /// exit code (128 + the signal when killed).
  int Run(const std::string& script, double seconds, const std::string& flags,
          const std::string& clock = "2026-12-24 09:00:00") const {
    std::ofstream(root / "script.jsonl") << script;
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GAME_DATA_AES_KEY=" + std::string(kKey) +
                            " GAME_DATA_AES_IV='" + kIv + "' timeout 200 '" + GAME_BINARY + "' --headless --seconds " +
                            std::to_string(seconds) + " --consent accept " + flags + " --clock '" + clock + "' --data-dir '" +
                            (root / "data").string() + "' --input '" + (root / "script.jsonl").string() + "' > '" +
                            (root / "stdout").string() + "' 2> '" + (root / "stderr").string() + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::string Out() const { return ReadAll(root / "stdout"); }
  std::string Err() const { return ReadAll(root / "stderr"); }

  const std::filesystem::path root;

 private:
  static constexpr const char* kKey = "program_run_key";
  static constexpr const char* kIv = "program_run_iv!!";
  static std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace programrun
