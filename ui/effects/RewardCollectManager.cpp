/*
 * Half a second after the manager is enabled, Check walks the configs and, for each one with a
 * waiting amount, writes that amount on a label, hands the label to the generation event as its
 * template and books the amount. LabelFor supplies the label: one clone per template, kept in
 * cache_ and used again by later checks. Disabling the manager before the delay ends cancels the
 * check, and the waiting amounts stay where they are.
 */
#include "ui/effects/RewardCollectManager.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneLoader.h"
#include "ui/effects/ObjectPool.h"
#include "ui/rewards/RewardData.h"

namespace game {

void RewardCollectUI::Reflect(engine::TypeBuilder<RewardCollectUI>& t) {
  t.Base<SceneEntity>();
  t.Field("txtValue", &RewardCollectUI::txtValue).Field("stringFormatValue", &RewardCollectUI::stringFormatValue);
}

void RewardCollectUI::UpdateUI(int32_t amount) {
  engine::Text* text = txtValue.Get();
  if (!text) return;
  std::string out;
  if (!TryFormatCount(stringFormatValue, amount, out)) out = std::to_string(amount);
  text->SetText(std::move(out));
}

void RewardCollectManager::Reflect(engine::TypeBuilder<RewardCollectManager>& t) {
  t.Base<SceneEntity>();
  t.Field("generationEvent", &RewardCollectManager::generationEvent).Field("configs", &RewardCollectManager::configs);
  t.Method("Check", &RewardCollectManager::Check);
}

void RewardCollectManager::DoEnable() {
  // A second enable within the delay replaces the earlier call, so one check runs and not two.
  pending_.Kill();
  pending_ = engine::Tween::DelayedCall(this, 0.5f, [this] { Check(); }).SetUpdate(true);
}

void RewardCollectManager::DoDisable() { pending_.Kill(); }

RewardCollectUI* RewardCollectManager::LabelFor(RewardCollectUI* templ, engine::GameObject* from) {
  for (Cached& c : cache_)
    if (c.templ == templ->Id()) {
      if (RewardCollectUI* label = c.label.Get(); label && !label->IsDestroyed()) return label;
      // The entry of a destroyed label stays in cache_ and gets the new clone below, so a template
      // does not collect several entries.
      c.label.Reset();
    }
  engine::GameObject* copy = engine::SceneLoader::Clone(*templ->gameObject(), gameObject());
  if (!copy) return nullptr;
  if (from) copy->transform().SetPosition(from->transform().position());
  RewardCollectUI* label = copy->GetComponent<RewardCollectUI>();
  for (Cached& c : cache_)
    if (c.templ == templ->Id()) {
      c.label = label;
      return label;
    }
  cache_.push_back(Cached{templ->Id(), label});
  return label;
}

void RewardCollectManager::Check() {
  for (RewardCollectConfig& config : configs) {
    IntVariable* cache = config.amountCache.Get();
    if (!cache || cache->Value() <= 0) continue;
    RewardCollectUI* templ = config.template_.Get();
    engine::GameObject* from = config.from.Get();
    RewardCollectUI* label = templ ? LabelFor(templ, from) : nullptr;
    // Read once, before the event is raised, so that the number shown is the number booked: with
    // 100 counted and 25 waiting, the label says 25, the amount becomes 125 and the cache 0, and a
    // second Check skips this config.
    int32_t pending = cache->Value();
    if (label) {
      if (from) label->transform().SetPosition(from->transform().position());
      label->gameObject()->SetActive(true);
      label->UpdateUI(pending);
      // Pooled copies of the label still show the last amount.
      ObjectPool::Shared().DropFree(label->gameObject());
      if (GenerationEvent* e = generationEvent.Get()) {
        GenerationData request;
        request.template_ = label->gameObject();
        request.from = from;
        request.to = config.to.Get();
        request.number = 1;
        e->Raise(request);
      }
      // The copy flies; the label itself does not stay behind at the start.
      label->gameObject()->SetActive(false);
    } else {
      spdlog::warn("[RewardCollectManager] a pending gain has no label template; it is counted without a copy");
    }
    if (IntVariable* amount = config.amount.Get()) amount->SetValue(amount->Value() + pending);
    cache->SetValue(0);
  }
}

}  // namespace game
