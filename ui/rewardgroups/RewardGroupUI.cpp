/*
 * Fills a row with one cloned item per reward and, on a claim, announces the rewards one by one
 * with a pause after each. SetUp stores the rewards and builds the items; CreateResource starts
 * the Step routine, which walks both lists by index and then runs the stored completion callbacks.
 * Disabling the group ends the routine early but still runs them. The chest variant reuses this
 * and adds only the visibility of the content, closing it on a press outside.
 */
#include "ui/rewardgroups/RewardGroupUI.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace game {

// ---- RewardUI ----

void RewardUI::Reflect(engine::TypeBuilder<RewardUI>& t) {
  t.Base<SceneEntity>();
  t.Field("icon", &RewardUI::icon).Field("txtValue", &RewardUI::txtValue).Field("effect", &RewardUI::effect);
}

void RewardUI::SetUp(RewardData* data, bool isEffect) {
  data_ = data;
  UpdateIcon(data ? data->Icon() : nullptr);
  if (engine::Text* text = txtValue.Get()) {
    text->SetText(data ? data->CountString() : std::string());
    text->gameObject()->SetActive(data && data->IsShowText());
  }
  if (engine::GameObject* shine = effect.Get()) shine->SetActive(isEffect);
}

void RewardUI::UpdateIcon(engine::Sprite* sprite) {
  engine::Image* image = icon.Get();
  if (!image) return;
  image->sprite = sprite;
  // Without a sprite the rectangle keeps its last size.
  if (!sprite) return;
  if (auto* rect = image->GetComponent<engine::RectTransform>()) {
    // The size is scaled to 100 pixels per unit: a 300 x 300 sprite at 200 pixels per unit gets a
    // 150 x 150 rectangle. A zero or negative value counts as 100, which also avoids a division by
    // zero.
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    rect->SetSizeDelta(sprite->size() * (100.0f / ppu));
  }
}

// ---- RewardGroupUI ----

void RewardGroupUI::Reflect(engine::TypeBuilder<RewardGroupUI>& t) {
  t.Base<SceneEntity>();
  t.Field("type", &RewardGroupUI::type)
      .Field("template", &RewardGroupUI::template_)
      .Field("content", &RewardGroupUI::content)
      .Field("isEffect", &RewardGroupUI::isEffect)
      .Field("onCollectRewardEvent", &RewardGroupUI::onCollectRewardEvent)
      .Field("timeNextToCreate", &RewardGroupUI::timeNextToCreate)
      .Field("isHaveSound", &RewardGroupUI::isHaveSound)
      .Field("playSoundEvent", &RewardGroupUI::playSoundEvent)
      .Field("soundClaim", &RewardGroupUI::soundClaim);
  t.Method("ClearContent", &RewardGroupUI::ClearContent);
}

void RewardGroupUI::ClearContent() {
  if (engine::GameObject* c = content.Get())
    for (auto& child : c->children()) engine::Destroy(child.get());
  items_.clear();
}

void RewardGroupUI::SetUp(const std::vector<RewardData*>& listData, engine::Sprite* coinRewardSpriteOverride) {
  ClearContent();
  rewards_.clear();
  // Stored before the template check, so a group that cannot build items can still announce its
  // rewards, just without an item object.
  for (RewardData* r : listData) rewards_.push_back(r);
  RewardUI* templ = template_.Get();
  engine::GameObject* parent = content.Get();
  if (!templ || !parent) {
    if (!listData.empty()) spdlog::warn("[RewardGroupUI] '{}' has no item template or content", gameObject()->Name());
    return;
  }
  for (RewardData* reward : listData) {
    engine::GameObject* obj = engine::SceneLoader::Clone(*templ->gameObject(), parent);
    RewardUI* item = obj ? obj->GetComponent<RewardUI>() : nullptr;
    if (!item) continue;
    obj->SetActive(true);
    item->SetUp(reward, isEffect);
    // Must follow SetUp, which has just given the item the reward's own icon.
    if (coinRewardSpriteOverride && dynamic_cast<RewardCoinData*>(reward)) item->UpdateIcon(coinRewardSpriteOverride);
    items_.push_back(item);
  }
}

void RewardGroupUI::FinishCompletions() {
  std::vector<std::function<void()>> done;
  // The list is emptied before the calls, so a callback that claims again or disables the group
  // adds to or drains a fresh list, and no callback runs twice.
  done.swap(completions_);
  for (auto& fn : done)
    if (fn) fn();
}

void RewardGroupUI::CreateResource(std::function<void()> actionComplete, bool isClearAfterCreate) {
  if (!onCollectRewardEvent || rewards_.empty()) {
    // Nothing to announce: complete at once (a running announcement keeps going).
    if (isClearAfterCreate) ClearContent();
    if (actionComplete) actionComplete();
    return;
  }
  // A restart begins again at the first reward. Callbacks of the interrupted run stay in
  // completions_ and are called when the new run ends; the clear flag of the latest call is the
  // one that counts.
  step_.Stop();
  if (actionComplete) completions_.push_back(std::move(actionComplete));
  if (playSoundEvent && soundClaim) playSoundEvent->Raise(soundClaim.Get());
  step_ = engine::StartRoutine(this, Step(isClearAfterCreate));
}

engine::Routine RewardGroupUI::Step(bool isClearAfterCreate) {
  for (size_t i = 0; i < rewards_.size(); ++i) {
    if (CollectRewardEvent* e = onCollectRewardEvent.Get()) {
      CollectRewardInfo info;
      info.type = type;
      info.rewardData = rewards_[i];
      // The row can be shorter than the reward list, or be cleared while the routine waits, so
      // each item is checked again at its turn. Without one the event still goes out, with the
      // default scale of 1.
      if (i < items_.size() && items_[i] && !items_[i]->IsDestroyed()) {
        engine::GameObject* item = items_[i]->gameObject();
        float contentScale = content ? content->transform().localScale().x : 1.0f;
        info.template_ = item;
        // An item at scale 0.8 inside content at x scale 0.5 is announced at 0.4.
        info.scale = item->transform().localScale() * contentScale;
      }
      info.posGroup = transform().position();
      e->Raise(info);
    }
    // The wait also follows the last reward: three rewards at 0.25 s complete after about 0.75 s.
    co_await engine::WaitForSecondsRealtime(timeNextToCreate);
  }
  // The handle is dropped before the callbacks run, so they see IsAnnouncing() as false, and a run
  // started by one of them keeps its own handle.
  step_ = {};
  FinishCompletions();
  if (isClearAfterCreate) ClearContent();
}

void RewardGroupUI::DoDisable() {
  step_.Stop();
  step_ = {};
  // Callers waiting for the end of the announcements are still told when the group goes away
  // halfway.
  FinishCompletions();
}

// ---- ChestRewardUI ----

void ChestRewardUI::Reflect(engine::TypeBuilder<ChestRewardUI>& t) {
  t.Base<RewardGroupUI>();
  t.Method("Show", &ChestRewardUI::Show).Method("Hide", &ChestRewardUI::Hide).Method("Open", &ChestRewardUI::Open);
}

void ChestRewardUI::Show() {
  if (engine::GameObject* c = content.Get()) c->SetActive(true);
}

void ChestRewardUI::Hide() {
  if (engine::GameObject* c = content.Get()) c->SetActive(false);
}

void ChestRewardUI::Open() {
  isOpen_ = !isOpen_;
  if (isOpen_) Show();
  else Hide();
}

void ChestRewardUI::SetUp(const std::vector<RewardData*>& listData, engine::Sprite* coinRewardSpriteOverride) {
  // The content is active while the base class clones the items into it, and is hidden again
  // afterwards.
  Show();
  RewardGroupUI::SetUp(listData, coinRewardSpriteOverride);
  Hide();
  isOpen_ = false;
}

void ChestRewardUI::CreateResource(std::function<void()> actionComplete, bool isClearAfterCreate) {
  RewardGroupUI::CreateResource(std::move(actionComplete), isClearAfterCreate);
  Hide();
}

void ChestRewardUI::Tick() {
  if (!isOpen_) return;
  engine::Engine* e = engine::Engine::Current();
  if (!e || !e->input().pointerPressedThisFrame) return;
  engine::GameObject* hit = e->ui().Raycast(e->input().pointerPosition);
  // A press on the chest itself or on one of its descendants keeps it open. A press that hits
  // nothing skips the loop and closes it.
  for (engine::GameObject* o = hit; o; o = o->parent())
    if (o == gameObject()) return;
  Hide();
  isOpen_ = false;
}

void ChestRewardUI::DoDisable() {
  RewardGroupUI::DoDisable();
  Hide();
}

}  // namespace game
