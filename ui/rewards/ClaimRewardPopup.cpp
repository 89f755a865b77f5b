/*
 * Turns a claim event into a popup and makes sure its rewards are handed to the reward manager at
 * most once. The manager component copies the event's data into a shared request and passes it to
 * the overlay popup, which takes over the claim in BeforeShow. The popup grants on Claim, on
 * dismissal or on destruction, whichever comes first; the request's granted flag turns the later
 * ones into no-ops. If the popup never takes over, the manager component grants the request
 * itself.
 */
#include "ui/rewards/ClaimRewardPopup.h"

#include <spdlog/spdlog.h>

#include "engine/ui/RectTransform.h"
#include "shell/popups/PopupManager.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/rewards/RewardManager.h"

namespace game {

// ---- ClaimRewardPopupData ----

std::vector<RewardData*> ClaimRewardPopupData::Rewards() const {
  std::vector<RewardData*> out;
  out.reserve(rewards.size());
  for (const auto& r : rewards)
    if (RewardData* d = r.Get()) out.push_back(d);
  return out;
}

void ClaimRewardPopupData::CopyFrom(const ClaimRewardPopupData& o) {
  rewards = o.rewards;
  reason = o.reason;
  placement = o.placement;
  go = o.go;
  description = o.description;
  icon = o.icon;
  granted = o.granted;
}

void ClaimRewardRequest::Grant(engine::GameObject* go) {
  if (granted) return;
  // Set before Collect runs, so anything that leads back here during the grant, such as closing
  // the popup, returns at once.
  granted = true;
  RewardManager* manager = rewardManager.Get();
  const std::vector<RewardData*> list = data.Rewards();
  if (list.size() != data.rewards.size())
    spdlog::warn("[ClaimRewardPopup] {} reward(s) of the claim no longer exist", data.rewards.size() - list.size());
  if (!manager) {
    spdlog::error("[ClaimRewardPopup] no reward manager is set; a claim of {} reward(s) could not be granted",
                  list.size());
    return;
  }
  manager->Collect(list, data.reason, data.placement, go);
}

// ---- ClaimRewardPopup ----

void ClaimRewardPopup::GrantPending(engine::GameObject* go) {
  if (request_ && !request_->granted) request_->Grant(go);
}

void ClaimRewardPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The payload
  // must be exactly a shared_ptr to ClaimRewardRequest, as OnClaimReward passes it.
  const auto* incoming = std::any_cast<std::shared_ptr<ClaimRewardRequest>>(&data);
  if (!incoming || !*incoming) {
    spdlog::warn("[ClaimRewardPopup] shown without a claim; nothing to grant");
    return;
  }
  if (request_ && !request_->granted) {
    spdlog::info("[ClaimRewardPopup] a new claim replaces one still shown; the shown one is granted first");
    // Has to run before request_ is overwritten, or the earlier claim would lose its last chance
    // to be granted from here.
    GrantPending(nullptr);
  }
  request_ = *incoming;
  // Tells SettleUnshown that the popup is now responsible for the grant.
  request_->shown = true;
  // The manager chosen by the sender of the request wins; the popup's own one only fills a gap.
  if (!request_->rewardManager) request_->rewardManager = engine::Ref<RewardManager>(rewardManager.Get());

  const ClaimRewardPopupData& d = request_->data;
  if (RewardGroupUI* group = rewradGroup.Get()) group->SetUp(d.Rewards(), coinRewardOverride.Get());
  if (engine::Text* t = txtDescription.Get()) t->SetText(d.description);
  if (engine::Image* image = icon.Get()) {
    image->gameObject()->SetActive(d.icon != nullptr);
    if (d.icon) {
      image->sprite = d.icon;
      if (auto* rect = image->GetComponent<engine::RectTransform>()) {
        const float ppu = d.icon->pixelsPerUnit > 0 ? d.icon->pixelsPerUnit : 100;
        rect->SetSizeDelta(d.icon->size() * (100.0f / ppu));
      }
    }
  }
}

void ClaimRewardPopup::Claim() {
  if (!request_) return;
  // Two flags are at work. A claim that was granted beforehand arrives with both set: the first
  // press clears the one in data and plays the effects, GrantPending does nothing, and a second
  // press returns below. An ordinary claim arrives with both clear and is granted by the first
  // press.
  if (request_->data.granted) {
    // Shown only: the effects play once, nothing is granted here.
    request_->data.granted = false;
  } else if (request_->granted) {
    return;
  }
  if (RewardGroupUI* group = rewradGroup.Get()) group->CreateResource();
  GrantPending(gameObject());
  Close();
}

void ClaimRewardPopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  // Closing the popup without pressing Claim still grants the rewards; after a claim this does
  // nothing.
  GrantPending(nullptr);
}

void ClaimRewardPopup::OnDestroy() {
  // Covers a popup that is destroyed without being dismissed first.
  GrantPending(nullptr);
  PopupUI::OnDestroy();
}

void ClaimRewardPopup::Reflect(engine::TypeBuilder<ClaimRewardPopup>& t) {
  t.Base<PopupUI>();
  t.Field("rewardManager", &ClaimRewardPopup::rewardManager)
      .Field("rewradGroup", &ClaimRewardPopup::rewradGroup)
      .Field("coinRewardOverride", &ClaimRewardPopup::coinRewardOverride)
      .Field("txtDescription", &ClaimRewardPopup::txtDescription)
      .Field("icon", &ClaimRewardPopup::icon);
  t.Method("Claim", &ClaimRewardPopup::Claim);
  t.Method("Close", &ClaimRewardPopup::Close);
}

// ---- ClaimRewardManager ----

void ClaimRewardManager::Initialize() {
  overlay_ = engine::Ref<PopupManagerBase>(PopupManagerRegister::Get(EPopupManagerType::Overlay));
  if (collectRewardEvent)
    subscription_ = collectRewardEvent->Listen([this](engine::Object* const& data) { OnClaimReward(data); });
}

// The listener captures this, so it has to be removed before the component goes away.
void ClaimRewardManager::CleanUp() { subscription_.Reset(); }

void ClaimRewardManager::OnClaimReward(engine::Object* payload) {
  // A null payload also fails the cast and is ignored with the warning.
  const auto* data = dynamic_cast<const ClaimRewardPopupData*>(payload);
  if (!data) {
    spdlog::warn("[ClaimRewardManager] a claim event without a ClaimRewardPopupData was ignored");
    return;
  }
  auto request = std::make_shared<ClaimRewardRequest>();
  // The request keeps its own copy, so later changes to the event's object do not alter a claim
  // that is waiting or shown.
  request->data.CopyFrom(*data);
  request->rewardManager = engine::Ref<RewardManager>(rewardManager.Get());
  // A claim already granted by its sender starts as granted, so no path below can grant it again.
  request->granted = data->granted;

  if (gotoHomeEvent) gotoHomeEvent->Raise();

  PopupManagerBase* overlay = overlay_.Get();
  // The overlay manager may not have been registered yet at Initialize, so it is looked up once
  // more.
  if (!overlay) overlay = PopupManagerRegister::Get(EPopupManagerType::Overlay);
  if (!overlay) {
    spdlog::error("[ClaimRewardManager] no \"Overlay\" popup manager; the claim is granted without the popup");
    request->Grant(nullptr);
    return;
  }
  PopupTask shown = overlay->Show<ClaimRewardPopup>(true, true, request, PopupShowOption::DoNothing);
  // A finished task is settled right away; otherwise a routine waits for it first, because shown
  // is not final until then.
  if (shown.IsSet()) SettleUnshown(*request);
  else StartRoutine(this, WaitShown(std::move(shown), request));
}

// A popup that could not be made never takes the claim over; it is granted here instead.
void ClaimRewardManager::SettleUnshown(ClaimRewardRequest& request) {
  if (request.shown || request.granted) return;
  spdlog::error("[ClaimRewardManager] the claim popup could not be shown; the claim is granted without it");
  request.Grant(nullptr);
}

engine::Routine ClaimRewardManager::WaitShown(PopupTask shown, std::shared_ptr<ClaimRewardRequest> request) {
  co_await shown;
  // The routine holds the request by shared pointer, so it is still valid here after the wait.
  SettleUnshown(*request);
}

void ClaimRewardManager::Reflect(engine::TypeBuilder<ClaimRewardManager>& t) {
  t.Base<SceneEntity>();
  t.Field("gotoHomeEvent", &ClaimRewardManager::gotoHomeEvent)
      .Field("collectRewardEvent", &ClaimRewardManager::collectRewardEvent)
      .Field("rewardManager", &ClaimRewardManager::rewardManager);
}

}  // namespace game
