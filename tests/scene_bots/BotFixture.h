#pragma once
// Bots on the headless engine at 60 frames a second of virtual time, with small clip and step
// fixtures.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "scene/bots/BotAnimation.h"
#include "scene/bots/BotClip.h"
#include "scene/bots/NewBot.h"
#include "tests/scene/SceneFixture.h"

namespace botstest {

/// A step done `seconds` after it was executed; counts its executions and stops.
class TimedTestStep : public game::CharacterCustomAction {
 public:
  float seconds = 0;
  double startedAt = -1;
  int executions = 0, stops = 0;
  void Execute() override {
    CharacterCustomAction::Execute();
    startedAt = engine::Time::time();
    ++executions;
  }
  void Stop() override { ++stops; }
  bool IsDone() const override {
    return isDone_ || (startedAt >= 0 && engine::Time::time() >= startedAt + seconds - 1e-6);
  }
};

class BotFixture : public scenetest::SceneFixture {
 protected:
  double Now() const { return engine::Time::time(); }
  /// A flipbook clip of `frames` frames at `rate` frames a second (its length is frames / rate).
  game::BotClip* Clip(const std::string& name, int frames, float rate, bool loop = true) {
    auto* c = NewAsset<game::BotClip>();
    c->clipName = name;
    c->frameRate = rate;
    c->loop = loop;
    c->frames.resize(size_t(frames));
    return c;
  }
  game::BotClipTransition T(game::BotClip* c) {
    game::BotClipTransition t;
    t.clip = c;
    t.fadeDuration = 0;
    return t;
  }
  game::AnimationSoundConfig Entry(game::BotClip* c) {
    game::AnimationSoundConfig e;
    e.transition = T(c);
    return e;
  }
  /// The clip playing on `p`, by name ("" when none).
  static std::string Playing(game::BotClipPlayer* p) {
    auto* s = p->CurrentState();
    return s && s->isPlaying ? s->clip->name() : std::string();
  }
  template <class T>
  T* Object(const std::string& name) {
    engine::GameObject* o = scene->CreateObject(name);
    o->SetActive(false);
    return o->AddComponent<T>();
  }
};

}  // namespace botstest
