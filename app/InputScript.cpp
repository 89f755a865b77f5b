/*
 * Turns script lines into a time-ordered list of pointer and text events and plays them into the
 * engine's input, and writes live input back out in the same line format. AddLine expands each tap
 * or drag into separate presses, moves and releases, and Feed sorts what is pending and hands over
 * the events that have come due. The recorder works the other way: Down and Move only gather
 * state, and Up turns the finished gesture into one line.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace app {

namespace {
constexpr float kCanvasW = 1080, kCanvasH = 1920;

// Both canvas edges are inside, so [1080, 1920] passes. `out` is written only on success.
bool ReadPoint(const nlohmann::json& j, engine::Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  const double x = j[0].get<double>(), y = j[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x > kCanvasW || y > kCanvasH) return false;
  out = {float(x), float(y)};
  return true;
}
}  // namespace

// Blank lines and comments count as success and add nothing. Every check comes before the first
// push, so a refused line leaves no events behind.
bool InputScript::AddLine(const std::string& raw, std::string& error) {
  const size_t first = raw.find_first_not_of(" \t\r");
  if (first == std::string::npos || raw[first] == '#') return true;
  // With exceptions off, bad JSON comes back as a discarded value, which the next check turns into
  // an error.
  const nlohmann::json j = nlohmann::json::parse(raw, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto t = j.find("t");
  if (t == j.end() || !t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0) {
    error = "\"t\" needs a non-negative number of seconds";
    return false;
  }
  const double at = t->get<double>();
  const bool tap = j.contains("tap"), drag = j.contains("drag"), text = j.contains("text");
  if (int(tap) + int(drag) + int(text) != 1) {
    error = "a line needs exactly one of \"tap\", \"drag\" and \"text\"";
    return false;
  }
  // A misspelled field fails here instead of being ignored. "duration" is accepted beside a tap or
  // a drag but not beside text, which is entered at one moment.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "t" && it.key() != "tap" && it.key() != "drag" && it.key() != "text" &&
        !(it.key() == "duration" && !text)) {
      error = "unknown field \"" + it.key() + "\"";
      return false;
    }
  }
  if (text) {
    // The parser has already refused text that is not UTF-8; control characters are refused
    // here (the editing keys are not typed text).
    const auto& v = j["text"];
    const bool ok = v.is_string() && !v.get_ref<const std::string&>().empty() &&
                    v.get_ref<const std::string&>().size() <= kMaxText &&
                    std::none_of(v.get_ref<const std::string&>().begin(), v.get_ref<const std::string&>().end(),
                                 [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
    if (!ok) {
      error = "\"text\" needs 1 to " + std::to_string(kMaxText) + " bytes of text without control characters";
      return false;
    }
    // The type and the point are fillers, since Feed looks at isText first. The list's size at
    // insertion serves as the order number that settles equal times.
    Event e{at, engine::PointerEventType::Move, {}, events_.size(), true, v.get<std::string>()};
    events_.push_back(std::move(e));
    sorted_ = false;
    return true;
  }
  using T = engine::PointerEventType;
  auto push = [this](double time, T type, engine::Vec2 p) { events_.push_back({time, type, p, events_.size(), false, {}}); };
  // A tap's duration is how long it is held, a drag's how long it takes.
  double duration = tap ? kTapHold : kDefaultDrag;
  if (j.contains("duration")) {
    const auto& v = j["duration"];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 60) {
      error = "\"duration\" needs 0 to 60 seconds";
      return false;
    }
    duration = v.get<double>();
  }
  if (tap) {
    engine::Vec2 p;
    if (!ReadPoint(j["tap"], p)) {
      error = "\"tap\" needs [x, y] inside the 1080x1920 canvas";
      return false;
    }
    // The move goes in first so the pointer is already at the spot when the press comes. All three
    // can fall due in one Feed, where their order numbers keep them in this sequence.
    push(at, T::Move, p);
    push(at, T::Down, p);
    push(at + duration, T::Up, p);
  } else {
    const auto& d = j["drag"];
    engine::Vec2 a, b;
    if (!d.is_array() || d.size() != 2 || !ReadPoint(d[0], a) || !ReadPoint(d[1], b)) {
      error = "\"drag\" needs [[x, y], [x, y]] inside the 1080x1920 canvas";
      return false;
    }
    push(at, T::Move, a);
    push(at, T::Down, a);
    // The pointer passes through in steps of one frame of the headless clock.
    // (less a hair, so a recorded 0.1 s is six frames and not seven by rounding)
    const int steps = std::max(1, int(std::ceil(duration * 60.0 - 1e-6)));
    // The default 0.15 s gives 9 steps, so this loop adds 8 moves between the ends. A duration of
    // 0 gives one step and no moves here.
    for (int i = 1; i < steps; ++i) {
      const float f = float(i) / float(steps);
      push(at + duration * f, T::Move, {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
    }
    // The last move uses `b` itself, so the drag ends on the exact point without interpolation
    // error, and the release follows at the same time.
    push(at + duration, T::Move, b);
    push(at + duration, T::Up, b);
  }
  sorted_ = false;
  return true;
}

// Stops at the first bad line; events from the lines before it stay in the list. Blank and comment
// lines are counted too, so the reported number matches the file.
bool InputScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string what;
    if (!AddLine(line, what)) {
      error = path + ":" + std::to_string(number) + ": " + what;
      return false;
    }
  }
  return true;
}

// Only events not yet fed are sorted; moving the ones before next_ could replay or skip input.
// Equal times fall back to insertion order, which keeps a tap of zero duration as move, press,
// release.
void InputScript::Sort() {
  std::stable_sort(events_.begin() + std::ptrdiff_t(next_), events_.end(), [](const Event& a, const Event& b) {
    return a.t != b.t ? a.t < b.t : a.order < b.order;
  });
  sorted_ = true;
}

// The small tolerance lets an event at 0.05 s fire in the frame whose summed time lands a hair
// below 0.05, not one frame later. After a long frame, everything overdue is fed at once, in
// order.
void InputScript::Feed(double now, engine::Input& input) {
  if (!sorted_) Sort();
  while (next_ < events_.size() && events_[next_].t <= now + 1e-9) {
    const Event& e = events_[next_++];
    if (e.isText) {
      input.TextEntered(e.text);
      continue;
    }
    switch (e.type) {
      case engine::PointerEventType::Down: input.PointerDown(e.p); break;
      case engine::PointerEventType::Move: input.PointerMove(e.p); break;
      case engine::PointerEventType::Up: input.PointerUp(e.p); break;
    }
  }
}

// ---- recorder ----

InputRecorder::~InputRecorder() {
  if (file_) std::fclose(file_);
}

bool InputRecorder::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void InputRecorder::Down(double t, engine::Vec2 p) {
  down_ = true;
  downAt_ = t;
  downPos_ = p;
  moved_ = false;
}

// Once set, moved_ stays set until the next press, so a pointer that wanders off and returns to
// its start is still written as a drag.
void InputRecorder::Move(double, engine::Vec2 p) {
  if (down_ && (std::fabs(p.x - downPos_.x) > 8 || std::fabs(p.y - downPos_.y) > 8)) moved_ = true;
}

// A release without a press, or with no file open, writes nothing. Only the end points of a drag
// are kept; a replay goes straight between them.
void InputRecorder::Up(double t, engine::Vec2 p) {
  if (!down_ || !file_) return;
  down_ = false;
  auto clampPoint = [](engine::Vec2 v) {
    return nlohmann::ordered_json::array(
        {int(std::clamp(std::round(v.x), 0.f, kCanvasW)), int(std::clamp(std::round(v.y), 0.f, kCanvasH))});
  };
  nlohmann::ordered_json line;
  // The press and the release are both cut to the millisecond below, so a replay presses and
  // releases in the same frames, never a later one.
  const double downMs = std::floor(downAt_ * 1000.0), upMs = std::max(downMs, std::floor(t * 1000.0));
  // A press at 1.2345 s and a release at 1.2999 s become 1234 and 1299 ms, so "t" is 1.234 and the
  // duration 0.065.
  const double duration = (upMs - downMs) / 1000.0;
  line["t"] = downMs / 1000.0;
  // The release point is tested as well, because a release may arrive with no move before it.
  if (moved_ || std::fabs(p.x - downPos_.x) > 8 || std::fabs(p.y - downPos_.y) > 8) {
    line["drag"] = nlohmann::ordered_json::array({clampPoint(downPos_), clampPoint(p)});
    line["duration"] = duration;
  } else {
    // The press point stands for the whole tap; a drift of up to 8 units on either axis is
    // dropped.
    line["tap"] = clampPoint(downPos_);
    // A hold other than the script's own tap is kept, so a replay releases in the same frame.
    if (std::fabs(duration - InputScript::kTapHold) > 0.0005) line["duration"] = duration;
  }
  std::fprintf(file_, "%s\n", line.dump().c_str());
  // Flushed after each gesture, so the lines so far are in the file even if the run ends abruptly.
  std::fflush(file_);
}

void InputRecorder::Text(double t, const std::string& utf8) {
  if (!file_ || utf8.empty()) return;
  nlohmann::ordered_json line;
  line["t"] = std::floor(t * 1000.0) / 1000.0;
  line["text"] = utf8;
  // Text that is not UTF-8 is written with replacement characters rather than dropped.
  std::fprintf(file_, "%s\n", line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
  std::fflush(file_);
}

}  // namespace app
