/*
 * Turns clear events into a countdown and drives the number, tokens, sound and character around
 * it. An event enters at OnPieceClearable, passes through Clearable, which may put a pooled token
 * in flight, and ends in OnUpdate, which lowers count_ and calls the virtual OnComplete at zero.
 * The colour variant overrides steps of the same chain to filter by colour and add animations.
 * Callbacks that may run later carry an engine::Ref to the element and test it before touching any
 * member.
 */
#include "engine/reflect/Registry.h"
#include "scene/elements/ElementClearable.h"

#include <spdlog/spdlog.h>

#include "engine/core/Scene.h"
#include "ui/effects/ObjectPool.h"

namespace game {
namespace {
engine::GameObject* TopOf(engine::GameObject* o) {
  while (o && o->parent()) o = o->parent();
  return o;
}
// Replaces each "{0}", so "{0}/{0}" with 7 gives "7/7". The search resumes after the inserted
// digits.
std::string FormatCount(const std::string& format, int32_t n) {
  std::string out = format;
  const std::string value = std::to_string(n);
  for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
    out.replace(at, 3, value);
  return out;
}
}  // namespace

void ElementClearableToken::Reflect(engine::TypeBuilder<ElementClearableToken>& t) { t.Base<SceneEntity>(); }

void ElementClearableToken::Move(engine::Vec2 pos, float timeMove, engine::Ease ease, std::function<void()> actionMoveComplete) {
  move_.Kill();
  move_ = engine::Tween::Move(transform(), pos, timeMove).SetEase(ease).OnComplete(std::move(actionMoveComplete));
}

void ElementClearableToken::OnDestroy() {
  move_.Kill(true);
  SceneEntity::OnDestroy();
}

void ElementClearable::Reflect(engine::TypeBuilder<ElementClearable>& t) {
  t.Base<SceneEntity>();
  t.Field("count", &ElementClearable::count)
      .Field("txtCount", &ElementClearable::txtCount)
      .Field("stringFormatTextCount", &ElementClearable::stringFormatTextCount)
      .Field("onPieceClearableEvent", &ElementClearable::onPieceClearableEvent)
      .Field("isHaveFx", &ElementClearable::isHaveFx)
      .Field("token", &ElementClearable::token)
      .Field("timeMove", &ElementClearable::timeMove)
      .Field("easeMove", &ElementClearable::easeMove)
      .Field("playSoundOneShotEvent", &ElementClearable::playSoundOneShotEvent)
      .Field("sfxElement", &ElementClearable::sfxElement);
}

void ElementClearable::Initialize() {
  if (isHaveFx && !token) spdlog::warn("[ElementClearable] '{}' flies tokens but has no token template", gameObject()->Path());
  // OnClearEvent forwards to the virtual OnPieceClearable, so the colour filter applies without a
  // subscription of its own.
  if (OnPieceClearableEvent* e = onPieceClearableEvent.Get())
    KeepUntilDestroy(e->AddListener(OnPieceClearableEvent::TypedCallback::Bind<&ElementClearable::OnClearEvent>(this)));
  // The configured count stays untouched; only the working copy runs down, so initializing again
  // restores the full number.
  count_ = count;
  UpdateText();
}

void ElementClearable::CleanUp() {
  for (auto& r : tokens_)
    if (engine::GameObject* o = r.Get()) ObjectPool::Shared().Return(o);
  tokens_.clear();
}

void ElementClearable::UpdateText() {
  WorldText* t = txtCount.Get();
  if (!t) return;
  t->gameObject()->SetActive(count_ > 0);
  t->SetText(FormatCount(stringFormatTextCount, count_));
}

void ElementClearable::OnPieceClearable(const PieceClearableInfo& info) {
  if (count_ <= 0) return;
  Clearable(info.position, [this] { OnUpdate(); });
}

void ElementClearable::Clearable(engine::Vec2 posFrom, std::function<void()> actionComplete) {
  engine::GameObject* templ = token.Get();
  // Without a flight the step is taken inside this call, so the counter has already changed when
  // Clearable returns.
  if (!isHaveFx || !templ) {
    if (actionComplete) actionComplete();
    return;
  }
  engine::GameObject* copy = ObjectPool::Shared().Rent(templ, TopOf(gameObject()));
  auto* tk = copy ? copy->GetComponent<ElementClearableToken>() : nullptr;
  if (!tk) {
    if (copy) ObjectPool::Shared().Return(copy);
    if (actionComplete) actionComplete();
    return;
  }
  tokens_.emplace_back(copy);
  tk->SetPosition(posFrom);
  // The destination is read once at launch; a number that moves later is not followed.
  const engine::Vec2 to = txtCount ? txtCount->transform().position() : transform().position();
  engine::Ref<engine::GameObject> ref(copy);
  engine::Ref<engine::Object> self(this);
  // The token goes back to the pool even when the element is gone, which is why that comes before
  // the self test. Its entry leaves tokens_ before done runs, so a later CleanUp does not return
  // it a second time.
  tk->Move(to, timeMove, easeMove, [this, ref, self, done = std::move(actionComplete)] {
    engine::GameObject* o = ref.Get();
    if (o && o->activeInHierarchy()) ObjectPool::Shared().Return(o);
    if (!self.Get()) return;  // the element went first
    std::erase_if(tokens_, [o](const engine::Ref<engine::GameObject>& r) { return !r.Get() || r.Get() == o; });
    if (done) done();
  });
}

void ElementClearable::OnUpdate() {
  // Tokens are launched against the count at launch time. With one left and two pieces cleared
  // together, both fly; the first arrival completes the element and the second stops here, so
  // OnComplete does not run twice.
  if (count_ <= 0) return;
  --count_;
  UpdateText();
  if (count_ == 0) OnComplete();
}

void ElementClearable::OnComplete() { PlaySfx(); }

void ElementClearable::PlaySfx() {
  PlaySoundOneShotEvent* e = playSoundOneShotEvent.Get();
  if (!e) return;
  e->Raise(sfxElement ? sfxElement->AudioClip() : nullptr);
}

void ElementClearableColor::Reflect(engine::TypeBuilder<ElementClearableColor>& t) {
  t.Base<ElementClearable>();
  t.Field("colorType", &ElementClearableColor::colorType)
      .Field("configs", &ElementClearableColor::configs)
      .Field("skinComponent", &ElementClearableColor::skinComponent)
      .Field("character", &ElementClearableColor::character)
      .Field("idleAnimations", &ElementClearableColor::idleAnimations)
      .Field("updateAnimations", &ElementClearableColor::updateAnimations)
      .Field("completeAnimations", &ElementClearableColor::completeAnimations);
}

void ElementClearableColor::Initialize() {
  ElementClearable::Initialize();
  if (SkinComponent* skin = skinComponent.Get()) {
    skin->Init();
    // The first entry with this colour wins; with no match the skin stays as Init left it.
    for (const SkinColorConfig& c : configs)
      if (c.colorType == colorType) {
        skin->UpdateSkin(c.skinName);
        break;
      }
  }
  Idle(nullptr);
}

void ElementClearableColor::Play(const std::vector<AnimationData>& list, std::function<void()> done) {
  CharacterBase* c = character.Get();
  if (!c) {
    if (done) done();
    return;
  }
  c->PlayAnimation(list, 0, nullptr, std::move(done));
}

void ElementClearableColor::OnPieceClearable(const PieceClearableInfo& info) {
  if (info.colorType == colorType) ElementClearable::OnPieceClearable(info);
}

void ElementClearableColor::OnUpdate() {
  ElementClearable::OnUpdate();
  // The base call may just have completed the element; playing the update animation now would
  // replace the completion animation on the same track.
  if (count_ <= 0) return;
  engine::Ref<engine::Object> self(this);
  Play(updateAnimations, [this, self] {
    // The count is tested again because another clear may have completed the element while this
    // animation played.
    if (self.Get() && count_ > 0) Idle(nullptr);
  });
}

void ElementClearableColor::OnComplete() {
  PlaySfx();
  engine::Ref<engine::Object> self(this);
  // Finished waits for the completion animation, or follows at once when there is no character.
  Play(completeAnimations, [this, self] {
    if (self.Get()) Finished();
  });
}

void ElementClearableColor::Idle(std::function<void()> actionComplete) { Play(idleAnimations, std::move(actionComplete)); }

}  // namespace game
