/*
 * Plays clips made of sprite frames, with an optional cross-fade. Play finds or recycles a state
 * for the clip and makes it current; Tick advances that state, calls its onEnd and finishes with
 * Draw, which puts the frame on the renderers. States are reused for other clips, so a pointer
 * returned by Play should not be relied on after a later Play or Stop. The timed wait at the end
 * is what routines co_await.
 */
#include "engine/reflect/Registry.h"
#include "scene/bots/BotClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

float BotClip::length() const {
  // Zero stands for "no usable length", and the callers here test for it before dividing.
  // Otherwise 12 frames at a rate of 24 last 0.5 seconds.
  if (frames.empty() || frameRate <= 0) return 0;
  return float(frames.size()) / frameRate;
}

const std::string& BotClip::name() const { return clipName.empty() ? fallbackName_ : clipName; }

void BotClip::OnLoaded() {
  const std::string& k = key();
  // A key "a/b/Walk" gives "Walk"; a key without a slash is used whole.
  const auto slash = k.find_last_of('/');
  fallbackName_ = slash == std::string::npos ? k : k.substr(slash + 1);
}

engine::Sprite* BotClip::FrameAt(double seconds) const {
  if (frames.empty()) return nullptr;
  const double len = length();
  if (len <= 0) return frames.front().Get();
  double t = seconds;
  // With 4 frames at a rate of 10, second 0.55 wraps to 0.15 in a loop and shows frame 1. Without
  // the loop it gives index 5, which is held at the last frame, 3.
  if (loop) t = std::fmod(std::max(0.0, t), len);
  auto index = size_t(std::max(0.0, t) * frameRate);
  index = std::min(index, frames.size() - 1);
  return frames[index].Get();
}

void BotClip::Reflect(engine::TypeBuilder<BotClip>& t) {
  t.Field("clipName", &BotClip::clipName).Field("frames", &BotClip::frames).Field("frameRate", &BotClip::frameRate).Field("loop", &BotClip::loop);
}

float BotClipState::NormalizedTime() const {
  const float len = length();
  return len > 0 ? float(time / len) : 0;
}

bool BotClipState::SetNormalizedTime(float normalized) {
  const float len = length();
  if (len <= 0) return false;
  time = double(normalized) * len;
  // Loops jumped over count as done, so Tick does not call onEnd for them: a looping clip set to
  // 2.5 calls it next on reaching 3.
  completions_ = int(std::floor(std::max(0.0, time / len)));
  return true;
}

void BotClipPlayer::Awake() {
  SceneEntity::Awake();
  if (!target) target.Set(GetComponent<engine::SpriteRenderer>());
}

BotClipState* BotClipPlayer::GetState(const BotClip* clip) {
  for (auto& s : states_)
    if (s->clip == clip) return s.get();
  return nullptr;
}

BotClipState* BotClipPlayer::Play(const BotClipTransition& transition) { return Play(transition, transition.speed); }

BotClipState* BotClipPlayer::Play(const BotClipTransition& transition, float speed) {
  BotClip* clip = transition.clip.Get();
  if (!clip) return nullptr;
  BotClipState* s = GetState(clip);
  // A clip that is already playing keeps its time and only takes the new speed and onEnd.
  const bool fresh = !s || !s->isPlaying;
  if (!s) {
    // A state of a stopped clip is taken again before a new one is made, and so is one of a clip
    // neither shown nor faded from (an idle cycling through its clips keeps two or three).
    for (auto& old : states_)
      if (old.get() != current_ && old.get() != fadingFrom_) {
        s = old.get();
        break;
      }
    if (s) {
      *s = BotClipState();
    } else if (!spare_.empty()) {
      states_.push_back(std::move(spare_.back()));
      spare_.pop_back();
      *states_.back() = BotClipState();
      s = states_.back().get();
    } else {
      // Held by pointer, so current_ and fadingFrom_ stay valid when the vector grows.
      states_.push_back(std::make_unique<BotClipState>());
      s = states_.back().get();
    }
    s->clip = clip;
  }
  if (fresh) {
    s->time = 0;
    s->completions_ = 0;
  }
  s->speed = speed;
  s->isPlaying = true;
  s->onEnd = transition.onEnd;
  if (current_ && current_ != s && transition.fadeDuration > 0) {
    // The old state is only drawn from now on: Tick no longer advances it, so it fades out on a
    // still frame.
    fadingFrom_ = current_;
    fadeDuration_ = transition.fadeDuration;
    fadeTime_ = 0;
  } else if (current_ != s) {
    fadingFrom_ = nullptr;
  }
  // Marks the old clip as stopped, so that it starts from zero when it is played again.
  if (current_ && current_ != s) current_->isPlaying = false;
  current_ = s;
  Draw();
  return s;
}

BotClipState* BotClipPlayer::Play(BotClip* clip) {
  BotClipTransition t;
  t.clip = clip;
  t.fadeDuration = 0;
  return Play(t);
}

void BotClipPlayer::Stop() {
  for (auto& s : states_) {
    s->isPlaying = false;
    s->onEnd = nullptr;
    // Kept for reuse instead of destroyed, so a state stays alive even when its own onEnd calls
    // Stop.
    spare_.push_back(std::move(s));
  }
  states_.clear();
  current_ = nullptr;
  fadingFrom_ = nullptr;
  if (fadeTarget) fadeTarget->gameObject()->SetActive(false);
}

void BotClipPlayer::Tick() {
  const float dt = engine::Time::deltaTime();
  if (fadingFrom_) {
    fadeTime_ += dt;
    if (fadeTime_ >= fadeDuration_) fadingFrom_ = nullptr;
  }
  if (BotClipState* s = current_; s && s->isPlaying) {
    s->time += double(dt) * s->speed;
    const float len = s->length();
    if (len > 0) {
      if (!s->clip->loop && s->time >= len) {
        s->time = len;
        if (s->completions_ == 0) {
          s->completions_ = 1;
          // Called through a copy, since the callback may call Play or Stop, and both overwrite
          // the state's onEnd while it is still running.
          if (auto end = s->onEnd) end();  // may play another clip
        }
      } else if (s->clip->loop) {
        // A long frame can finish several loops but calls onEnd once: with length 0.5, going from
        // 0.4 to 1.6 raises the count from 0 to 3 in one step.
        const int done = int(std::floor(s->time / len));
        if (done > s->completions_) {
          s->completions_ = done;
          if (auto end = s->onEnd) end();
        }
      }
    }
  }
  Draw();
}

void BotClipPlayer::Draw() {
  if (target && current_) {
    if (engine::Sprite* f = current_->clip->FrameAt(current_->time)) target->sprite = f;
    // The new clip's weight: 0.1 seconds into a fade of 0.4 gives 0.25, so the old one is drawn at
    // 0.75. Without a fadeTarget the new clip shows at full strength at once.
    const float w = fadingFrom_ && fadeDuration_ > 0 ? std::clamp(fadeTime_ / fadeDuration_, 0.f, 1.f) : 1.f;
    target->color.a = fadeTarget ? w : 1.f;
    if (fadeTarget) {
      const bool show = fadingFrom_ != nullptr;
      fadeTarget->gameObject()->SetActive(show);
      if (show) {
        if (engine::Sprite* f = fadingFrom_->clip->FrameAt(fadingFrom_->time)) fadeTarget->sprite = f;
        fadeTarget->color.a = 1 - w;
      }
    }
  }
}

void BotClipPlayer::Reflect(engine::TypeBuilder<BotClipPlayer>& t) {
  t.Base<SceneEntity>();
  t.Field("target", &BotClipPlayer::target).Field("fadeTarget", &BotClipPlayer::fadeTarget);
  t.Method("Stop", static_cast<void (BotClipPlayer::*)()>(&BotClipPlayer::Stop));
}

BotWait::BotWait(float seconds) : until(engine::Time::time() + seconds), frame(engine::Time::frameCount()) {}

// Needs a later frame as well as the time, so even a wait of zero seconds gives up one frame and
// an endless routine cannot spin in place. The small margin absorbs rounding.
bool BotWait::Ready() const { return engine::Time::frameCount() > frame && engine::Time::time() >= until - 1e-6; }

void BotWait::await_suspend(std::coroutine_handle<engine::RoutinePromise> h) {
  engine::RoutineEntry* e = h.promise().entry;
  if (!e) return;
  e->poll = [](void* self) { return static_cast<BotWait*>(self)->Ready(); };
  // The awaited object lives in the suspended coroutine's frame, so this pointer holds for as long
  // as the wait does.
  e->pollContext = this;
}

}  // namespace game
