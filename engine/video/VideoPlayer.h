#pragma once
// VideoPlayer: plays a VideoClip in step with unscaled time (a paused game does not stop a clip)
// into a streaming texture. Prepare opens the clip and decodes its first frame at the next frame
// step, then reports `onPrepared`; Play starts (preparing first when needed), Pause holds the
// position. At the clip's end it loops or stops, and reports `onEndReached` either way. A clip that
// cannot be opened or decoded is logged with "[VideoPlayer]" and counts as ended: it stops and
// reports `onEndReached`. Without a renderer (headless) frames are decoded and never drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class Renderer;
class Texture;

/// The player's output: the frame on show and its texture on each renderer, uploaded when drawn.
class VideoTexture {
 public:
  VideoTexture();
  ~VideoTexture();
  /// The texture of the current frame on `renderer` (nullptr without a frame).
  const Texture* Get(Renderer& renderer);
  bool HasFrame() const { return !frame_.rgba.empty(); }
  int width() const { return frame_.width; }
  int height() const { return frame_.height; }
  const VideoFrame& frame() const { return frame_; }
  /// Takes the pixels of `f` as the frame on show (swapped in, `f` gets the old buffer back).
  void Present(VideoFrame& f);
  /// Drops the frame and every texture.
  void Release();
  /// Frames presented since start (tests and the draw's upload check).
  uint64_t serial() const { return serial_; }

 private:
  struct PerRenderer {
    uint64_t renderer = 0;
    std::unique_ptr<Texture> texture;
    uint64_t uploaded = 0;
  };
  VideoFrame frame_;
  uint64_t serial_ = 0;
  std::vector<PerRenderer> textures_;
};

class VideoPlayer : public Component {
 public:
  static void Reflect(TypeBuilder<VideoPlayer>& t);

  AssetRef<VideoClip> clip;
  bool playOnAwake = false;
  bool isLooping = false;
  /// Called once the clip is open and its first frame is in the texture.
  std::function<void()> onPrepared;
  /// Called when the clip reaches its end (each time round when looping) or fails.
  std::function<void()> onEndReached;

  void SetClip(VideoClip* c);
  /// Opens the clip at the next frame step (again from the start when already prepared).
  void Prepare();
  void Play();
  void Pause();
  /// Stops and forgets the clip's decoder; the texture keeps its last frame until released.
  void Stop();
  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  /// Whether the clip failed to open or decode since it was last given or prepared.
  bool failed() const { return failed_; }
  /// The play position in seconds.
  double time() const { return time_; }
  /// Moves the play position (prepared clips only), showing the frame there.
  void SetTime(double seconds);
  /// The clip's length in seconds (once prepared; 0 before).
  double length() const { return length_; }
  /// Frames decoded since the clip was prepared (tests).
  int64_t decodedFrames() const { return decoded_; }

  VideoTexture& texture() { return texture_; }
  void ReleaseTexture() { texture_.Release(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OpenNow();
  /// Decodes the next frame into next_; false at the clip's end or on a failure (then reported).
  bool DecodeAhead();
  void Fail(const std::string& why);
  void ReachEnd();

  VideoDecoder decoder_;
  VideoTexture texture_;
  VideoFrame next_;
  bool hasNext_ = false;
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
  bool failed_ = false;
  double time_ = 0;
  double length_ = 0;
  int64_t decoded_ = 0;
};

}  // namespace engine
