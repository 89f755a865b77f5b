/*
 * Plays configured clips on a character, records snapshots of its clip and placement, and steps
 * back through them when level time is added. Awake starts the action clip; with allowRepeat set,
 * that first command also switches recording on, and Tick then adds snapshots until a win or loss
 * clears isPlaying_. Play and PlayMatched remember the config in configCache_, which later rewinds
 * and win matching read. The enemy part turns level points into a health bar, a colour flash,
 * pooled texts and a death; the player part matches its win clip to the current pose.
 */
#include "engine/reflect/Registry.h"
#include "scene/bots/Character3D.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "scene/render/RisingText.h"
#include "ui/effects/ObjectPool.h"

namespace game {

void AnimationFrameDataSO::Reflect(engine::TypeBuilder<AnimationFrameDataSO>& t) {
  t.Field("clip", &AnimationFrameDataSO::clip).Field("sampleRate", &AnimationFrameDataSO::sampleRate).Field("frames", &AnimationFrameDataSO::frames);
}

// Squared distances rank the frames the same way as real ones, so no root is taken. An empty list
// also gives 0, so a caller has to check for frames before using the result as an index.
int AnimationMatcher::FindClosestFrame(const std::vector<AnimationFrameData>& frames, engine::Vec2 currentPos) {
  int best = 0;
  float bestD = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    const engine::Vec2 d = frames[i].worldPosition - currentPos;
    const float dd = d.x * d.x + d.y * d.y;
    if (i == 0 || dd < bestD) {
      best = int(i);
      bestD = dd;
    }
  }
  return best;
}

// Integer division drops the remainder: 10 added seconds with a 3-second interval give 3 steps. An
// interval below 1 counts as 1, the same floor Tick uses, which also keeps the divisor from being
// zero.
int RewindSteps(int addedSeconds, int shotIntervalSeconds) {
  if (addedSeconds <= 0) return 0;
  return addedSeconds / std::max(shotIntervalSeconds, 1);
}

// ---- Character3DBase ----

BotClipState* Character3DBase::PlayAnimation(const BotClipTransition& transition) {
  if (!transition.clip || !clipPlayer) return nullptr;
  return clipPlayer->Play(transition);
}

void Character3DBase::PlaySound(SoundData* sound) {
  if (playSoundEvent) playSoundEvent->Raise(sound);
}

void Character3DBase::Reflect(engine::TypeBuilder<Character3DBase>& t) {
  t.Base<NewBot>();
  t.Field("clipPlayer", &Character3DBase::clipPlayer).Field("playSoundEvent", &Character3DBase::playSoundEvent);
}

// ---- Character3D ----

void Character3D::Awake() {
  Character3DBase::Awake();
  isPlaying_ = true;
  Action();
}

void Character3D::Action() {
  if (!action.Clip.clip) {
    spdlog::warn("[Character3D] '{}' has no action clip; it stands still", gameObject()->Name());
    return;
  }
  BotClipState* state = Play(action);
  if (allowRepeat) {
    // A repeated call replays the clip but takes no second starting snapshot until
    // ResetActionCommanded clears the flag.
    if (actionCommanded_) return;
    TakeSnapshot();
    if (state) {
      state->time = 0;
      state->isPlaying = true;
    }
    actionCommanded_ = true;
  } else if (state) {
    // The end callback may run after this character is gone, so it checks a weak reference before
    // touching any member.
    engine::Ref<engine::Object> self(this);
    state->onEnd = [this, self] {
      if (self.Get() && idleLoop.Clip.clip) Play(idleLoop);
    };
  }
}

// Stores the address of the config, not a copy, so pass one that lives as long as the character,
// such as its own fields. A config without a clip returns early and leaves the previous one
// cached.
BotClipState* Character3D::Play(const Animation3DConfig& config) {
  if (!config.Clip.clip) return nullptr;
  configCache_ = &config;
  PlaySound(config.Sound.Get());
  return PlayAnimation(config.Clip);
}

void Character3D::Win() { Play(win); }
void Character3D::Lose() { Play(lose); }

void Character3D::HandleLevelWin(LevelWinInfo) {
  PlayWin();
  isPlaying_ = false;
  Win();
}

// The base starts the lose groups, LevelLose stops the recording, and only then does the lose clip
// play, so Tick adds no snapshots of it.
void Character3D::HandleLevelLose() {
  Character3DBase::HandleLevelLose();
  LevelLose();
  Lose();
}

void Character3D::OnLevelAddTime(int32_t time) {
  if (!configCache_ || !allowRepeat) return;
  Rewind(RewindSteps(time, timeToShot));
  // A loss clears isPlaying_, so extra time has to set it again for Tick to resume recording, even
  // when the rewind came to zero steps.
  isPlaying_ = true;
}

void Character3D::TakeSnapshot() {
  AnimSnapshot s;
  // With no current clip the snapshot keeps a null Clip, and Apply then restores placement alone.
  if (BotClipState* st = clipPlayer ? clipPlayer->CurrentState() : nullptr; st && st->clip) {
    s.Clip = st->clip;
    s.NormalizedTime = st->NormalizedTime();
  }
  const engine::Transform& tr = gameObject()->transform();
  s.Position = tr.position();
  s.Rotation = tr.rotation();
  history_.push_back(s);
}

// Only the last snapshot popped is applied. With A, B, C recorded and n = 2, C and B are popped
// and B is restored. If n exceeds the history, the oldest entry is the one restored.
void Character3D::Rewind(int n) {
  if (n <= 0 || history_.empty()) return;
  AnimSnapshot restored;
  for (int i = 0; i < n && !history_.empty(); ++i) {
    restored = history_.back();
    history_.pop_back();
  }
  Apply(restored);
}

void Character3D::Apply(const AnimSnapshot& s) {
  engine::Transform& tr = gameObject()->transform();
  tr.SetPosition(s.Position);
  tr.SetRotation(s.Rotation);
  if (clipPlayer && s.Clip) {
    BotClipTransition t;
    t.clip = const_cast<BotClip*>(s.Clip);
    t.fadeDuration = 0;
    // The configured speed applies only if the cached config is for the snapshot's own clip;
    // otherwise the transition keeps its default speed.
    if (configCache_ && configCache_->Clip.clip.Get() == s.Clip) t.speed = configCache_->Clip.speed;
    if (BotClipState* st = clipPlayer->Play(t)) {
      // If the state refuses the normalized time, the time is written directly: 0.25 of a 4-second
      // clip becomes 1 second.
      if (!st->SetNormalizedTime(s.NormalizedTime)) st->time = double(s.NormalizedTime) * st->length();
      st->isPlaying = true;
    }
    // Rewind popped the restored entry, so it is recorded again here. A later rewind then still
    // has this point to return to.
    TakeSnapshot();
  }
}

void Character3D::Tick() {
  Character3DBase::Tick();
  if (!actionCommanded_ || !isPlaying_) return;
  timeCache_ += engine::Time::deltaTime();
  // The small tolerance lets a float sum that lands just under the interval count as reaching it.
  if (timeCache_ >= float(std::max(timeToShot, 1)) - 1e-5f) {
    TakeSnapshot();
    timeCache_ = 0;
  }
}

void Character3D::DoEnable() {
  Character3DBase::DoEnable();
  if (levelAddTime) KeepUntilDisable(levelAddTime->AddListener(IntGameEvent::TypedCallback::Bind<&Character3D::OnAddTime>(this)));
  if (levelLose) KeepUntilDisable(levelLose->AddListener(GameEventBase<>::Callback::Bind<&Character3D::OnLose>(this)));
}

void Character3D::DoDisable() {
  Character3DBase::DoDisable();
  // Snapshots do not survive a disable, so a re-enabled character cannot rewind to a placement
  // from before it.
  history_.clear();
}

void Character3D::Reflect(engine::TypeBuilder<Character3D>& t) {
  using C = Character3D;
  t.Base<Character3DBase>();
  t.Field("action", &C::action).Field("win", &C::win).Field("lose", &C::lose).Field("allowRepeat", &C::allowRepeat)
      .Field("timeToShot", &C::timeToShot).Field("idleLoop", &C::idleLoop).Field("levelAddTime", &C::levelAddTime)
      .Field("levelLose", &C::levelLose);
  t.Method("Win", &C::Win).Method("Lose", &C::Lose).Method("LevelLose", &C::LevelLose)
      .Method("ResetActionCommanded", &C::ResetActionCommanded).Method("ClearHistory", &C::ClearHistory);
}

// ---- Enemy3D ----

void Enemy3D::Initialize() {
  Character3D::Initialize();
  isDied_ = false;
  isPlaying_ = true;
  if (!pointVariable || !pointTargetVariable) {
    spdlog::warn("[Enemy3D] '{}' has no point counter or target; it ignores the level points", gameObject()->Name());
    return;
  }
  pointVariable->SetValue(0);
  // The subscription lasts until destruction, so the guard keeps a repeated Initialize from adding
  // a second listener.
  if (isShowText && onAddLevelPoint && !SubscribedUntilDestroy())
    KeepUntilDestroy(onAddLevelPoint->AddListener(Vector2DGameEvent::TypedCallback::Bind<&Enemy3D::OnPoint>(this)));
  UpdateHealth();
}

void Enemy3D::CleanUp() {
  Character3D::CleanUp();
  // Texts still on screen go back to the shared pool; references whose object is already gone are
  // skipped.
  for (auto& r : texts_)
    if (engine::GameObject* o = r.Get()) ObjectPool::Shared().Return(o);
  texts_.clear();
}

void Enemy3D::OnAddLevelPoint(engine::Vec2 pos) {
  if (!pointVariable || !pointTargetVariable) return;
  const int p = pointVariable->Value(), t = pointTargetVariable->Value();
  if (p > t) {
    // Further points after death are ignored, so deadEvent and Die run once until Initialize
    // clears the flag.
    if (isDied_) return;
    isDied_ = true;
    deadEvent.Invoke();
    Die();
    return;
  }
  UpdateHealth();
  if (isPlaying_) {
    engine::Ref<engine::Object> self(this);
    RedFlash([this, self] {
      if (self.Get()) Normal();
    });
  }
  if (fxAttack) {
    fxAttack->Stop(true);
    fxAttack->gameObject()->SetActive(false);
  }
  engine::GameObject* templ = textTemplate.Get();
  engine::GameObject* copy = templ ? ObjectPool::Shared().Rent(templ, root ? root.Get() : gameObject()) : nullptr;
  if (auto* rt = copy ? copy->GetComponent<RisingText>() : nullptr) {
    texts_.emplace_back(copy);
    rt->SetUpStartPos(pos);
    rt->UpdateText(text);
    engine::Ref<engine::Object> self(this);
    engine::Ref<engine::GameObject> ref(copy);
    // The text returns to the pool even if the enemy is gone by then; texts_ is touched only while
    // the enemy still exists. The erase also drops entries whose objects have died.
    rt->Show([this, self, ref] {
      engine::GameObject* o = ref.Get();
      if (o) ObjectPool::Shared().Return(o);
      if (self.Get()) std::erase_if(texts_, [o](const engine::Ref<engine::GameObject>& r) { return !r.Get() || r.Get() == o; });
    });
  } else if (copy) {
    // A copy without a RisingText has nothing to end its display, so it goes straight back to the
    // pool.
    ObjectPool::Shared().Return(copy);
  }
  takeDameEvent.Invoke();
}

// Points are capped at the target to keep the fill from going negative, and a target of zero or
// less is skipped to avoid dividing by it. With 3 points of 10 the fill is 0.7, or 0.3 when
// isInverse is set.
void Enemy3D::UpdateHealth() {
  if (!healthUI || !pointVariable || !pointTargetVariable) return;
  const int t = pointTargetVariable->Value();
  if (t <= 0) return;
  const int c = std::min(pointVariable->Value(), t);
  healthUI->fillAmount = isInverse ? float(c) / float(t) : float(t - c) / float(t);
}

// Walks the model's whole hierarchy with an explicit stack, the model itself included.
std::vector<engine::SpriteRenderer*> Enemy3D::Materials() const {
  std::vector<engine::SpriteRenderer*> out;
  if (!model) return out;
  std::vector<engine::GameObject*> stack{model.Get()};
  while (!stack.empty()) {
    engine::GameObject* o = stack.back();
    stack.pop_back();
    if (auto* s = o->GetComponent<engine::SpriteRenderer>()) out.push_back(s);
    for (auto& c : o->children()) stack.push_back(c.get());
  }
  return out;
}

void Enemy3D::RedFlash(std::function<void()> actionComplete) {
  if (!model) {
    if (actionComplete) actionComplete();
    return;
  }
  // A hit during a flash is dropped along with its callback. Starting again would record
  // half-tinted colours in colors_ as the renderers' own.
  if (isRedFlashing_) return;
  isRedFlashing_ = true;
  colors_.clear();
  for (engine::SpriteRenderer* s : Materials()) colors_.emplace_back(engine::Ref<engine::SpriteRenderer>(s), s->color);
  flash_ = engine::StartRoutine(this, Flash(std::move(actionComplete)));
}

// Runs three ramps to the damage colour with two back between them, five ramps of 0.06 seconds or
// about 0.3 seconds in all. It ends on the damage colour and leaves the restore to the callback.
engine::Routine Enemy3D::Flash(std::function<void()> actionComplete) {
  auto tweenTo = [this](bool toDamage, float k) {
    for (auto& [ref, own] : colors_)
      if (engine::SpriteRenderer* s = ref.Get())
        s->color = toDamage ? engine::Color::Lerp(own, takeDameColor, k) : engine::Color::Lerp(takeDameColor, own, k);
  };
  constexpr float kPulse = 0.06f;
  for (int pulse = 0; pulse < 3; ++pulse) {
    for (float t = 0; t < kPulse;) {
      co_await engine::NextFrame();
      t += engine::Time::deltaTime();
      tweenTo(true, std::min(1.f, t / kPulse));
    }
    if (pulse < 2) {
      for (float t = 0; t < kPulse;) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        tweenTo(false, std::min(1.f, t / kPulse));
      }
    }
  }
  tweenTo(true, 1);
  // Cleared before the callback because Normal returns early while the flag is set.
  isRedFlashing_ = false;
  if (actionComplete) actionComplete();
}

void Enemy3D::Normal() {
  if (isRedFlashing_ || !model) return;
  for (engine::SpriteRenderer* s : Materials()) {
    engine::Color c = engine::Color::White();
    // A renderer with no recorded colour is set to white.
    for (auto& [ref, own] : colors_)
      if (ref.Get() == s) c = own;
    s->color = c;
  }
}

void Enemy3D::Die() {
  if (root) root->SetActive(false);
}

void Enemy3D::OnAttack() {
  if (!fxAttack) return;
  fxAttack->gameObject()->SetActive(true);
  fxAttack->Play();
}

void Enemy3D::HandleLevelWin(LevelWinInfo) {
  PlayWin();
  isPlaying_ = false;
  Win();
  Normal();
}

void Enemy3D::Reflect(engine::TypeBuilder<Enemy3D>& t) {
  using C = Enemy3D;
  t.Base<Character3D>();
  t.Field("model", &C::model).Field("takeDameColor", &C::takeDameColor).Field("pointVariable", &C::pointVariable)
      .Field("pointTargetVariable", &C::pointTargetVariable).Field("isInverse", &C::isInverse).Field("isShowText", &C::isShowText)
      .Field("root", &C::root).Field("text", &C::text).Field("textTemplate", &C::textTemplate).Field("onAddLevelPoint", &C::onAddLevelPoint)
      .Field("fxAttack", &C::fxAttack).Field("healthUI", &C::healthUI).Field("takeDameEvent", &C::takeDameEvent)
      .Field("deadEvent", &C::deadEvent);
  t.Method("OnAttack", &C::OnAttack).Method("Normal", &C::Normal).Method("Die", &C::Die).Method("UpdateHealth", &C::UpdateHealth);
}

// ---- Player3D ----

engine::Vec2 Player3D::CurrentAnimatedPosition() const {
  const AnimationFrameDataSO* data = configCache_ ? configCache_->FrameData.Get() : nullptr;
  if (data && !data->frames.empty()) {
    const BotClipState* st = clipPlayer ? clipPlayer->CurrentState() : nullptr;
    const float nt = st ? st->NormalizedTime() : 0;
    const int last = int(data->frames.size()) - 1;
    // Normalized time 0.3 over 11 frames gives index 3. The clamp holds times outside 0 to 1
    // within the list.
    const int i = std::clamp(int(std::nearbyint(nt * float(last))), 0, last);  // halves to even
    return data->frames[size_t(i)].worldPosition;
  }
  return gameObject()->transform().position();
}

void Player3D::PlayMatched(const Animation3DConfig& config) {
  if (!config.Clip.clip) return;
  float start = 0;
  if (const AnimationFrameDataSO* data = config.FrameData.Get(); data && !data->frames.empty()) {
    const int i = AnimationMatcher::FindClosestFrame(data->frames, CurrentAnimatedPosition());
    const float len = data->clip ? data->clip->length() : 0;
    // A frame at 0.5 seconds in a 2-second clip starts playback at 0.25. A missing or zero-length
    // clip starts it at 0.
    start = len > 0 ? data->frames[size_t(i)].time / len : 0;
  }
  if (BotClipState* st = PlayAnimation(config.Clip)) {
    st->SetNormalizedTime(start);
    st->isPlaying = true;
  }
  // Set last, because CurrentAnimatedPosition above must still read the config that was playing
  // before.
  configCache_ = &config;
}

void Player3D::Win() {
  isPlaying_ = false;
  PlayMatched(forceWin);
}

void Player3D::Reflect(engine::TypeBuilder<Player3D>& t) {
  t.Base<Character3D>();
  t.Field("forceWin", &Player3D::forceWin);
  t.Method("ForeWin", &Player3D::ForeWin);
}

}  // namespace game
