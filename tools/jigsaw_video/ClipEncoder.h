#pragma once
// ClipEncoder: turns RGBA pictures into a WebM clip (VP8) in memory, the format the game's video
// player reads. The bytes depend only on the pictures and the settings (one encoder thread, bit-exact
// muxing), so a clip made twice is the same file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace clips {

struct ClipSettings {
  int width = 360, height = 360;
  int frameRate = 24;
  int bitRate = 180'000;  // bits per second
};

class ClipEncoder {
 public:
  ClipEncoder();
  ~ClipEncoder();
  ClipEncoder(const ClipEncoder&) = delete;
  ClipEncoder& operator=(const ClipEncoder&) = delete;

  /// Starts a clip; false with `error` set when the encoder or the container cannot start.
  bool Begin(const ClipSettings& settings, std::string& error);
  /// Adds one picture: RGBA8, rows from the top, of the clip's size.
  bool Add(const uint8_t* rgba, std::string& error);
  /// Ends the clip and hands over the whole file.
  bool Finish(std::vector<uint8_t>& file, std::string& error);

 private:
  struct State;
  bool Encode(bool flush, std::string& error);
  std::unique_ptr<State> s_;
};

}  // namespace clips
