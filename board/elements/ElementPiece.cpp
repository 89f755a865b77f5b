/*
 * Runs the elements on board pieces by passing events between the pieces and their manager. A
 * piece raises a show event from Start and a click event when tapped; the manager, subscribed from
 * OnEnable to OnDisable, lists hidden elements and answers clicks by calling Hide and Show back on
 * them and tweening their parents. Both sides must refer to the same event assets. The pieces set
 * isShowing_, and the manager counts and picks by it. Clear and Move run on the piece's own
 * timing, which OnDisable stops. Two asset lookups, by element kind and by skin id, close the
 * code.
 */
#include "engine/reflect/Registry.h"
#include "board/elements/ElementPiece.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"

namespace game {

namespace {
// Takes the first filled entry of the sound's clip list. The result is null for a missing sound or
// a list without clips, and callers pass that null on in the event.
engine::AudioClip* ClipOf(const SoundData* s) {
  if (!s) return nullptr;
  for (const auto& c : s->audioClips)
    if (c) return c.Get();
  return nullptr;
}
}  // namespace

engine::GameObject* ElementPiece::Model() const { return model ? model->gameObject() : nullptr; }

void ElementPiece::SetIcon(engine::Sprite* sprite) {
  if (model && sprite) model->sprite = sprite;
}

void ElementPiece::SetLayer(int layer) {
  if (model) model->sortingOrder = layer;
}

// originalLayer_ is read from the model in Start, so before that a reset gives layer 0.
void ElementPiece::ResetLayer() { SetLayer(originalLayer_); }

void ElementPiece::Start() {
  originalLayer_ = model ? model->sortingOrder : 0;
  // A piece without a model counts as showing.
  isShowing_ = !model || model->gameObject()->activeSelf();
  if (onElementShowEvent) onElementShowEvent->Raise(this);
}

void ElementPiece::PlayBreakSound() {
  if (playSoundOneShotEvent) playSoundOneShotEvent->Raise(ClipOf(sfxElement.Get()));
}

void ElementPiece::PlayClickSound() {
  engine::AudioClip* clip = ClipOf(sfxClickElement.Get());
  const float length = clip ? clip->length() : 0.0f;
  const float now = float(engine::Time::time());
  if (lastSoundPlayTime_ >= 0 && now - lastSoundPlayTime_ < length) return;
  lastSoundPlayTime_ = now;
  if (playSoundOneShotEvent) playSoundOneShotEvent->Raise(clip);
}

void ElementPiece::Clear() {
  if (fxBreak.empty()) {
    PlayBreakSound();
    engine::Destroy(gameObject());
    return;
  }
  // A failed effect is only logged: the sound and the delayed destroy below still follow.
  if (engine::GameObject* fx = engine::SceneLoader::Instantiate(fxBreak, gameObject()->scene())) {
    fx->transform().SetPosition(gameObject()->transform().position());
  } else {
    spdlog::error("[ElementPiece] Error instantiating break effect: the prefab '{}' could not be made", fxBreak);
  }
  PlayBreakSound();
  // The callback holds a Ref and not a bare pointer, because the object may be gone before
  // timeDelayClear has passed.
  engine::Ref<engine::GameObject> self = gameObject();
  clear_ = engine::Tween::DelayedCall(this, timeDelayClear, [self] {
    if (engine::GameObject* o = self.Get()) engine::Destroy(o);
  });
}

void ElementPiece::Show() {
  isShowing_ = true;
  if (engine::GameObject* m = Model()) m->SetActive(true);
}

// The flag is set even without a model, so the manager's counting does not depend on a picture
// being there.
void ElementPiece::Hide() {
  isShowing_ = false;
  if (engine::GameObject* m = Model()) m->SetActive(false);
}

void ElementPiece::RaiseClick() {
  if (onElementClickEvent) onElementClickEvent->Raise(this);
}

void ElementPiece::OnClick(engine::GameObject*) {
  RaiseClick();
  PlayClickSound();
}

// Starts from wherever the piece stands now, so a call during a slide replaces it without a jump.
// Update does the moving.
void ElementPiece::Move(engine::Vec2 targetPos, float time) {
  moveFrom_ = gameObject()->transform().position();
  moveTo_ = targetPos;
  moveTime_ = time;
  moveT_ = 0;
  isMoving_ = true;
}

void ElementPiece::Update() {
  if (!isMoving_) return;
  moveT_ += engine::Time::deltaTime();
  // The last step sets moveTo_ exactly, so no rounding error remains.
  if (moveT_ > moveTime_) {
    gameObject()->transform().SetPosition(moveTo_);
    isMoving_ = false;
    return;
  }
  // The share of the way covered: 0.05 s into a 0.2 s move gives 0.25. A zero time gives 1 and
  // avoids the division.
  const float k = moveTime_ > 0 ? std::clamp(moveT_ / moveTime_, 0.0f, 1.0f) : 1.0f;
  gameObject()->transform().SetPosition(moveFrom_ + (moveTo_ - moveFrom_) * k);
}

// Cancels the destroy that Clear scheduled and leaves a sliding piece where it is; enabling the
// piece again restarts neither.
void ElementPiece::OnDisable() {
  clear_.Kill();
  isMoving_ = false;
}

void ElementPiece::Reflect(engine::TypeBuilder<ElementPiece>& t) {
  t.Field("elementType", &ElementPiece::type)  // "type" names the component type in scene files
      .Field("isSprite", &ElementPiece::isSprite)
      .Field("model", &ElementPiece::model)
      .Field("timeDelayClear", &ElementPiece::timeDelayClear)
      .Field("fxBreak", &ElementPiece::fxBreak)
      .Field("isBlock", &ElementPiece::isBlock)
      .Field("onElementShowEvent", &ElementPiece::onElementShowEvent)
      .Field("onElementClickEvent", &ElementPiece::onElementClickEvent)
      .Field("playSoundOneShotEvent", &ElementPiece::playSoundOneShotEvent)
      .Field("sfxElement", &ElementPiece::sfxElement)
      .Field("sfxClickElement", &ElementPiece::sfxClickElement);
}

// The sound belongs to the flip and goes straight to the event, without the overlap check of
// PlayClickSound.
void HiddenElementPiece::Hide() {
  ElementPiece::Hide();
  if (playSoundOneShotEvent) playSoundOneShotEvent->Raise(ClipOf(sfxClickElement.Get()));
}

// Raises the event alone, since a tap may be refused; the manager calls Hide, and so the sound,
// when it accepts one.
void HiddenElementPiece::OnClick(engine::GameObject*) { RaiseClick(); }

// ---- manager ----

int32_t ElementPieceManager::CountActive() const {
  int32_t n = 0;
  for (const auto& e : elements_)
    if (e && !e->IsShowing()) ++n;
  return n;
}

void ElementPieceManager::OnEnable() {
  // The list is filled again only by show events that arrive after this.
  elements_.clear();
  if (listening_) return;
  listening_ = true;
  if (onElementShow)
    subscriptions_.push_back(onElementShow->AddListener(ElementPieceShowEvent::TypedCallback::Bind<&ElementPieceManager::OnElementShow>(this)));
  if (onElementClick)
    subscriptions_.push_back(onElementClick->AddListener(ElementPieceClickEvent::TypedCallback::Bind<&ElementPieceManager::OnElementClick>(this)));
}

void ElementPieceManager::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  subscriptions_.clear();
}

void ElementPieceManager::OnElementShow(ElementPiece* const& element) {
  auto* hidden = dynamic_cast<HiddenElementPiece*>(element);
  if (!hidden) return;
  // Shown before it is listed, so a new element does not count towards the hidden limit.
  hidden->Show();
  elements_.push_back(hidden);
}

void ElementPieceManager::OnElementClick(ElementPiece* const& element) {
  if (!element) return;
  if (auto* hidden = dynamic_cast<HiddenElementPiece*>(element)) {
    engine::GameObject* parent = hidden->gameObject()->parent();
    // With countActive 1 and elements A and B showing, a tap on A hides A. A tap on B then finds
    // the limit reached, shows A again and hides B, so one stays hidden. The parent is turned,
    // which carries the piece and its element together.
    if (CountActive() < countActive) {
      Turn(parent);
      hidden->Hide();
      return;
    }
    // With the limit reached, a tap on an element that is already hidden changes nothing.
    if (!hidden->IsShowing()) return;
    // Picks the first hidden element in list order, which need not be the one hidden longest.
    for (const auto& e : elements_) {
      HiddenElementPiece* other = e.Get();
      if (!other || other == hidden || other->IsShowing()) continue;
      other->Show();
      Turn(other->gameObject()->parent());
      break;
    }
    Turn(parent);
    hidden->Hide();
    return;
  }
  if (dynamic_cast<StickyElementPiece*>(element)) Shake(element->gameObject()->parent(), 0.3f, 20, 10);
}

void ElementPieceManager::Turn(engine::GameObject* target) {
  if (!target) return;
  // Running tweens end before baseX is read, otherwise a width caught in mid-turn would become the
  // new full width.
  engine::Tween::KillAll(target, true);
  // A half turn about the vertical axis, drawn as the width passing through zero to its mirror.
  const float baseX = target->transform().localScale().x;
  auto angle = std::make_shared<float>(0.0f);
  engine::Ref<engine::GameObject> ref = target;
  engine::Tween::To<float>(
      target, [angle] { return *angle; },
      [angle, ref, baseX](float a) {
        *angle = a;
        if (engine::GameObject* o = ref.Get()) {
          engine::Vec2 s = o->transform().localScale();
          // With baseX 1 the width is 0.5 at 60 degrees, 0 at 90 and -1 at 180. The target keeps
          // the negated width, and the next turn starts from it and brings the sign back.
          s.x = baseX * std::cos(a * 3.14159265f / 180.0f);
          o->transform().SetLocalScale(s);
        }
      },
      180.0f, rotateSpeed)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true);
}

void ElementPieceManager::Shake(engine::GameObject* target, float duration, float strength, int vibrato) {
  if (!target) return;
  engine::Tween::KillAll(target, true);
  // Has to be read after the earlier tweens have ended: taking the enlarged scale of a running
  // shake as the rest scale would make the target grow with repeated taps.
  const engine::Vec2 rest = target->transform().localScale();
  target->transform().SetLocalScale(rest * 1.1f);
  engine::Ref<engine::GameObject> ref = target;
  engine::Tween::ShakeRotation(target->transform(), duration, strength, vibrato, 90)
      .SetUpdate(true)
      .OnComplete([ref, rest] {
        if (engine::GameObject* o = ref.Get()) o->transform().SetLocalScale(rest);
      });
}

void ElementPieceManager::Reflect(engine::TypeBuilder<ElementPieceManager>& t) {
  t.Field("onElementShow", &ElementPieceManager::onElementShow)
      .Field("onElementClick", &ElementPieceManager::onElementClick)
      .Field("countActive", &ElementPieceManager::countActive)
      .Field("rotateSpeed", &ElementPieceManager::rotateSpeed);
}

// The pointer leads into the elements vector, so it must not be kept across a change to that list.
const ElementItemData* ElementData::GetElementData(ElementType type) const {
  for (const auto& e : elements)
    if (e.type == type) return &e;
  return nullptr;
}

void ElementData::Reflect(engine::TypeBuilder<ElementData>& t) {
  t.Base<EntityAsset>();
  t.Field("elements", &ElementData::elements);
}

// An unknown id gives configDefault, so callers need no missing case. The reference points into
// this asset and is valid only while listData stays unchanged.
const SceneObjectSkinConfigData& SceneObjectSkinConfig::GetDataById(const std::string& id) const {
  for (const auto& d : listData)
    if (d.Id == id) return d;
  return configDefault;
}

const SceneObjectSkinConfigData& SceneObjectSkinConfig::Current() const {
  return GetDataById(currentSkin ? currentSkin->GetValue() : std::string());
}

void SceneObjectSkinConfig::Reflect(engine::TypeBuilder<SceneObjectSkinConfig>& t) {
  t.Base<EntityAsset>();
  t.Field("configDefault", &SceneObjectSkinConfig::configDefault)
      .Field("listData", &SceneObjectSkinConfig::listData)
      .Field("currentSkin", &SceneObjectSkinConfig::currentSkin);
}

}  // namespace game
