/*
 * Plays a clip onto a texture in step with the frame clock. Play and Prepare only set flags; the
 * next Update opens the clip, shows its first frame and from then on holds one decoded frame
 * ahead, presented once the play time reaches it. Failure and the end of a clip that does not loop
 * both lead to ReachEnd, so a listener waiting for the end also hears of a clip that cannot play.
 * Textures are filled only when a renderer asks for them.
 */
#include "engine/video/VideoPlayer.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Renderer.h"

namespace engine {

// ---- the output texture ----

VideoTexture::VideoTexture() = default;
VideoTexture::~VideoTexture() = default;

// Swaps instead of copying, so `f` returns with the previous picture's buffer. The new serial
// marks the copy of each renderer as out of date.
void VideoTexture::Present(VideoFrame& f) {
  std::swap(frame_, f);
  ++serial_;
}

void VideoTexture::Release() {
  frame_ = VideoFrame{};
  textures_.clear();
}

const Texture* VideoTexture::Get(Renderer& renderer) {
  if (!HasFrame()) return nullptr;
  PerRenderer* slot = nullptr;
  for (auto& t : textures_)
    if (t.renderer == renderer.serial()) slot = &t;
  if (!slot) slot = &textures_.emplace_back(PerRenderer{renderer.serial(), nullptr, 0});
  Texture* tex = slot->texture.get();
  if (tex && (tex->width != frame_.width || tex->height != frame_.height)) slot->texture.reset(), tex = nullptr;
  if (!tex) {
    slot->texture = renderer.CreateStreamingTexture(frame_.width, frame_.height);
    tex = slot->texture.get();
    if (!tex) return nullptr;
    // The new texture has no picture yet, so the mark is reset to bring on the upload below.
    slot->uploaded = 0;
  }
  // Uploads once for each presented frame, however often it is drawn; a failure leaves the mark
  // alone, so the next call tries again.
  if (slot->uploaded != serial_) {
    if (!renderer.UpdateTexture(*tex, frame_.rgba.data())) {
      // A renderer without streaming textures: a new static texture per frame.
      slot->texture = renderer.CreateTexture(frame_.width, frame_.height, frame_.rgba.data());
      tex = slot->texture.get();
      if (!tex) return nullptr;
    }
    slot->uploaded = serial_;
  }
  return tex;
}

// ---- the player ----

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& t) {
  t.Field("clip", &VideoPlayer::clip).Field("playOnAwake", &VideoPlayer::playOnAwake).Field("isLooping", &VideoPlayer::isLooping);
  t.Method("Play", &VideoPlayer::Play).Method("Pause", &VideoPlayer::Pause).Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Awake() {
  if (playOnAwake && clip) Play();
}

void VideoPlayer::OnDestroy() {
  onPrepared = nullptr;
  onEndReached = nullptr;
  decoder_.Close();
  texture_.Release();
}

// Drops a waiting Play too, so the new clip needs its own. The texture keeps the old picture until
// another is presented.
void VideoPlayer::SetClip(VideoClip* c) {
  clip = c;
  decoder_.Close();
  prepared_ = preparing_ = playing_ = playWhenPrepared_ = failed_ = hasNext_ = false;
  time_ = length_ = 0;
}

// Leaves `playWhenPrepared_` alone, since Play sets it just before calling this.
void VideoPlayer::Prepare() {
  prepared_ = playing_ = hasNext_ = failed_ = false;
  preparing_ = true;
}

void VideoPlayer::Play() {
  if (prepared_) {
    playing_ = true;
    return;
  }
  playWhenPrepared_ = true;
  if (!preparing_) Prepare();
}

void VideoPlayer::Pause() { playing_ = playWhenPrepared_ = false; }

void VideoPlayer::Stop() {
  playing_ = playWhenPrepared_ = preparing_ = prepared_ = hasNext_ = false;
  decoder_.Close();
  time_ = 0;
}

void VideoPlayer::Fail(const std::string& why) {
  spdlog::error("[VideoPlayer] '{}': {}; the clip counts as ended", clip ? clip->key() : std::string("(no clip)"), why);
  decoder_.Close();
  // Set before the notice: a callback that calls SetClip or Prepare clears it, and setting it
  // later would mark the new run as failed.
  failed_ = true;
  ReachEnd();
}

void VideoPlayer::ReachEnd() {
  playing_ = playWhenPrepared_ = preparing_ = hasNext_ = false;
  if (onEndReached) {
    auto fn = onEndReached;  // the notice may replace the callback
    fn();
  }
}

// False means the end or a failure; in the second case Fail has already run, callback included.
bool VideoPlayer::DecodeAhead() {
  switch (decoder_.Next(next_)) {
    case VideoDecoder::Result::Frame: ++decoded_, hasNext_ = true; return true;
    case VideoDecoder::Result::End: hasNext_ = false; return false;
    case VideoDecoder::Result::Error: break;
  }
  hasNext_ = false;
  Fail(decoder_.error());
  return false;
}

void VideoPlayer::OpenNow() {
  // Cleared first, so a Prepare made from a callback below still counts for the next Update.
  preparing_ = false;
  decoded_ = 0;
  time_ = 0;
  if (!clip) return Fail("no clip to play");
  auto bytes = clip->Bytes();
  if (!bytes) return Fail("its file cannot be read");
  if (!decoder_.Open(std::move(bytes))) return Fail(decoder_.error());
  VideoFrame first;
  switch (decoder_.Next(first)) {
    case VideoDecoder::Result::Frame: ++decoded_; break;
    case VideoDecoder::Result::End: return Fail("it holds no frame");
    case VideoDecoder::Result::Error: return Fail(decoder_.error());
  }
  texture_.Present(first);
  const double rate = decoder_.frameRate();
  length_ = decoder_.declaredLength();
  // Falls back to the asset's length, then to one frame's time, about 0.042 s at 24 frames a
  // second.
  if (length_ <= 0) length_ = clip->length > 0 ? clip->length : (rate > 0 ? 1 / rate : 0);
  // A clip of a single frame ends here and still counts as prepared.
  if (!DecodeAhead() && failed_) return;
  prepared_ = true;
  if (onPrepared) {
    auto fn = onPrepared;
    fn();
  }
  // Tested after the callback, which may have called Stop or Pause.
  if (playWhenPrepared_ && prepared_) {
    playWhenPrepared_ = false;
    playing_ = true;
  }
}

void VideoPlayer::SetTime(double seconds) {
  if (!prepared_) return;
  seconds = std::clamp(seconds, 0.0, length_);
  VideoFrame f;
  switch (decoder_.SeekTo(seconds, f)) {
    case VideoDecoder::Result::Frame: texture_.Present(f); break;
    case VideoDecoder::Result::End: break;
    case VideoDecoder::Result::Error: return Fail(decoder_.error());
  }
  time_ = seconds;
  // Fetches the frame that follows the one shown, which SeekTo may have left pending.
  DecodeAhead();
}

void VideoPlayer::Update() {
  if (preparing_) OpenNow();
  if (!playing_) return;
  time_ += Time::unscaledDeltaTime();
  // Show the last frame due by now; decode ahead of it.
  while (hasNext_ && next_.time <= time_ + 1e-6) {
    // A long Update passes through several due frames, but only the last is left to upload when
    // drawing. The swap gives `next_` the old buffer for DecodeAhead to refill.
    texture_.Present(next_);
    if (!DecodeAhead()) break;
  }
  if (failed_ || !playing_) return;
  // The last frame stays up until the full length has passed.
  if (hasNext_ || time_ < length_) return;
  if (!isLooping) {
    time_ = length_;
    ReachEnd();
    return;
  }
  // Carries the overshoot into the next round: 2.52 s in a clip of 2.5 s restarts at 0.02.
  time_ = std::max(0.0, time_ - length_);
  if (!decoder_.Rewind()) return Fail(decoder_.error());
  if (!DecodeAhead()) return;
  if (onEndReached) {
    auto fn = onEndReached;
    fn();
  }
}

}  // namespace engine
