#pragma once
// VideoDecoder: reads a WebM clip held in memory and turns its video frames, one by one, into RGBA
// pixels (rows from the top, 4 bytes a pixel). It reads only the bytes it is given: nothing outside
// memory is ever opened. A clip that cannot be opened, a frame that cannot be decoded and a
// clip that stops well before the length its header declares (a cut file) are failures, each with
// its reason in `error()`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One decoded picture: RGBA8, `width * height * 4` bytes, rows from the top, and its time.
struct VideoFrame {
  int width = 0, height = 0;
  double time = 0;  // seconds from the clip's start
  std::vector<uint8_t> rgba;
};

class VideoDecoder {
 public:
  enum class Result { Frame, End, Error };
  /// The largest picture side accepted; a bigger one is refused as damaged.
  static constexpr int kMaxSide = 4096;

  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  /// Opens the clip in `bytes`. False, with `error()` set, when it is not a playable clip.
  bool Open(std::shared_ptr<const std::vector<uint8_t>> bytes);
  bool IsOpen() const;
  void Close();

  /// The next frame into `out` (Frame), the clip's end (End) or a failure (Error, `error()` set).
  Result Next(VideoFrame& out);
  /// Back to the first frame. False (with `error()`) when the clip cannot seek.
  bool Rewind();
  /// Decodes up to the last frame at or before `seconds` into `out`; End when there is none that late.
  Result SeekTo(double seconds, VideoFrame& out);

  int width() const;
  int height() const;
  /// Frames per second of the stream (its average rate; 0 when unknown).
  double frameRate() const;
  /// Length in seconds the clip declares (0 when it declares none).
  double declaredLength() const;
  const std::string& error() const { return error_; }

 private:
  struct State;
  Result Fail(std::string why);
  bool FailOpen(std::string why);
  std::unique_ptr<State> s_;
  std::string error_;
  VideoFrame pending_;  // decoded past a seek's target: the next frame to hand out
  bool hasPending_ = false;
};

}  // namespace engine
