#pragma once
// Pointer input as JSON lines on game time, in 1080x1920 canvas coordinates:
//   {"t": 6.5, "tap": [540, 1500]}                 (held kTapHold, or "duration" seconds)
//   {"t": 9, "drag": [[300, 1200], [420, 1200]], "duration": 0.15}
//   {"t": 5, "text": "XMAS2026"}                   (typed into the focused text field)
// InputScript plays such a file into the engine's input queue (the same queue the window feeds);
// InputRecorder writes the window's pointer and text input in the same form. Blank lines and lines starting
// with '#' are skipped.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace app {

class InputScript {
 public:
  /// Seconds between the press and the release of a tap that gives no duration.
  static constexpr double kTapHold = 0.05;
  /// Duration of a drag that gives none.
  static constexpr double kDefaultDrag = 0.15;
  /// Longest text a line may type, in bytes.
  static constexpr size_t kMaxText = 256;

  /// Reads the script; false with "FILE:LINE: what" in `error` on the first bad line.
  bool Load(const std::string& path, std::string& error);
  /// Parses one line (for tests); false with `error` set.
  bool AddLine(const std::string& line, std::string& error);
  /// Queues every event due at game time `now` (and moves of running drags) into `input`.
  void Feed(double now, engine::Input& input);
  bool Done() const { return next_ >= events_.size(); }
  size_t Size() const { return events_.size(); }

 private:
  struct Event {
    double t = 0;
    engine::PointerEventType type = engine::PointerEventType::Move;
    engine::Vec2 p{};
    size_t order = 0;
    bool isText = false;
    std::string text;
  };
  void Sort();
  std::vector<Event> events_;
  size_t next_ = 0;
  bool sorted_ = false;
};

class InputRecorder {
 public:
  ~InputRecorder();
  /// Opens `path` for writing; false when it cannot be created.
  bool Open(const std::string& path);
  void Down(double t, engine::Vec2 p);
  void Move(double t, engine::Vec2 p);
  void Up(double t, engine::Vec2 p);
  /// Text typed into the focused field (one line per piece of text the window or script gave).
  void Text(double t, const std::string& utf8);
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  bool down_ = false;
  double downAt_ = 0;
  engine::Vec2 downPos_{};
  bool moved_ = false;
};

}  // namespace app
