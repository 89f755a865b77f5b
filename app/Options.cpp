/*
 * Reads the command line into Options in two passes. CLI11 first splits the arguments and stores
 * flags and plain text straight into the result; the values that need checking are then tested by
 * hand so each error has its own wording. A failure can therefore leave the result partly filled,
 * and the caller should use it only when parsing succeeds.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <CLI/CLI.hpp>

#include "app/ClockOption.h"

namespace app {

const char* Usage() {
  return "usage: game [--headless] [--seconds S] [--screenshot FILE] [--data-dir DIR] [--seed N]\n"
         "            [--input FILE] [--record FILE] [--clock \"yyyy-MM-dd HH:mm:ss\"] [--consent accept|decline]\n"
         "  --headless         run without a window, on a virtual clock, as fast as possible\n"
         "  --seconds S        stop after S seconds of game time\n"
         "  --screenshot FILE  save the last frame as a PNG\n"
         "  --data-dir DIR     keep progress and preferences in DIR\n"
         "  --seed N           seed the random source so a run repeats\n"
         "  --autoplay         the match board plays itself: the first swap that makes a line, whenever idle;\n"
         "                     it answers the guides that wait for a press (the consent form, lessons,\n"
         "                     tutorials); an open jigsaw board gets its tray pieces dragged to their cells\n"
         "  --input FILE       play a JSON-lines pointer and text script on game time (1080x1920 canvas)\n"
         "  --record FILE      write the window's pointer and text input to FILE in the same form\n"
         "  --clock TIME       start the device clock at local TIME and run it with game time\n"
         "  --consent ANSWER   answer the consent form with accept or decline as soon as it shows\n";
}

namespace {
// Our own messages for bad values, kept from the hand-written parser the flags grew out of.
struct BadValue {
  std::string message;
};
}  // namespace

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
  CLI::App cli{"game", "game"};
  cli.set_help_flag();  // --help is ours, printed with our usage text
  // On Windows, CLI11 would otherwise read an argument that starts with a slash as a flag.
  cli.allow_windows_style_options(false);
  // Numbers are taken as text first, so that a bad one reaches the checks below and gets their
  // message.
  std::string seconds, seed;
  cli.add_flag("--headless", out.headless);
  cli.add_flag("--autoplay", out.autoplay);
  cli.add_flag("--help,-h", out.help);
  cli.add_option("--seconds", seconds);
  cli.add_option("--screenshot", out.screenshot);
  cli.add_option("--data-dir", out.dataDir);
  cli.add_option("--seed", seed);
  cli.add_option("--input", out.input);
  cli.add_option("--record", out.record);
  cli.add_option("--clock", out.clock);
  // When the flag is repeated, the last answer counts.
  cli.add_option("--consent", out.consent)->take_last();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ExtrasError&) {
    // The first argument CLI11 did not take.
    for (const std::string& a : cli.remaining()) {
      error = "unknown flag " + a;
      return false;
    }
    error = "unknown flag";
    return false;
  } catch (const CLI::ArgumentMismatch& e) {
    // Cuts the flag's name out of CLI11's message: from the first "--" up to the next space or
    // colon, so text starting "--seed:" becomes "--seed needs a value".
    std::string flag = e.what();
    const size_t dash = flag.find("--");
    flag = dash == std::string::npos ? flag : flag.substr(dash);
    const size_t end = flag.find_first_of(" :");
    error = flag.substr(0, end) + " needs a value";
    return false;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return false;
  }
  // The count tells a flag that was given from one left out, so the defaults in `out` survive when
  // it is absent.
  if (cli.count("--seconds")) {
    const char* v = seconds.c_str();
    char* end = nullptr;
    const double s = std::strtod(v, &end);
    // No progress means empty or non-numeric text, and leftover characters refuse input such as
    // "5s". strtod also accepts "inf" and "nan", which the finite check turns away.
    if (end == v || *end || !std::isfinite(s) || s < 0) {
      error = "--seconds needs a non-negative number";
      return false;
    }
    out.seconds = s;
  }
  if (cli.count("--seed")) {
    uint64_t n = 0;
    auto [p, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), n);
    // from_chars takes no sign or leading space here and reports overflow through `ec`. With "12x"
    // it stops at the "x", short of the end, so that is refused too.
    if (seed.empty() || ec != std::errc() || p != seed.data() + seed.size()) {
      error = "--seed needs a whole number";
      return false;
    }
    out.seed = n;
  }
  // The parsed moment is only tested here; `out` keeps the text, and the run parses it again when
  // it sets the device clock.
  if (cli.count("--clock") && !ParseClock(out.clock)) {
    error = "--clock needs a local time as \"yyyy-MM-dd HH:mm:ss\"";
    return false;
  }
  // An empty answer is valid only when the flag is absent, since it means the player answers the
  // form.
  if (cli.count("--consent") && out.consent != "accept" && out.consent != "decline") {
    error = "--consent needs accept or decline";
    return false;
  }
  return true;
}

}  // namespace app
