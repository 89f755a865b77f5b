#pragma once
// The claim-reward popup. A feature that pays a reward list outside its own screen (a bought pack,
// the end of the monthly pass, a gift code) raises the claim event with a ClaimRewardPopupData;
// ClaimRewardManager takes the player home and opens ClaimRewardPopup on the "Overlay" manager. The
// popup shows the rewards; its claim button plays the collect animations, grants the list and
// closes.
//
// The list is granted exactly once per claim: by the claim button, by any dismissal that comes
// first, by a new claim replacing one still shown, or when the popup is destroyed before either.
// When no popup can be shown, the manager grants the list itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "shell/popups/PopupBase.h"
#include "ui/rewards/EarnReport.h"
#include "ui/rewards/RewardData.h"

namespace game {

class RewardManager;
class RewardGroupUI;
class PopupManagerBase;

/// The claim event's payload; the raiser keeps it alive during the raise only.
class ClaimRewardPopupData : public engine::Object {
 public:
  std::vector<engine::Ref<RewardData>> rewards;
  EResourceReason reason = EResourceReason::reward;
  std::string placement;
  /// Where the claim comes from (a pack card, the pass popup ...).
  engine::Ref<engine::GameObject> go;
  std::string description;
  engine::Sprite* icon = nullptr;
  /// Granted already (a purchase is granted by its order): the popup only shows the rewards and
  /// plays their collect effects.
  bool granted = false;

  /// The rewards still alive, in order.
  std::vector<RewardData*> Rewards() const;
  void CopyFrom(const ClaimRewardPopupData& other);
};

/// One claim on its way to the player: granted at most once, by whoever holds it first.
struct ClaimRewardRequest {
  ClaimRewardPopupData data;
  engine::Ref<RewardManager> rewardManager;
  /// Set when a popup has taken the claim over.
  bool shown = false;
  bool granted = false;

  /// Grants the list unless it has been granted already; `go` is where the coin fly starts.
  void Grant(engine::GameObject* go);
};

class ClaimRewardPopup : public PopupUI {
 public:
  engine::AssetRef<RewardManager> rewardManager;
  engine::ObjectRef<RewardGroupUI> rewradGroup;
  engine::AssetRef<engine::Sprite> coinRewardOverride;
  engine::ObjectRef<engine::Text> txtDescription;
  engine::ObjectRef<engine::Image> icon;

  /// The claim shown (kept until the next show).
  const ClaimRewardPopupData* Data() const { return request_ ? &request_->data : nullptr; }
  bool IsGranted() const { return !request_ || request_->granted; }

  /// The claim button: collect animations, the grant, then close. Later presses do nothing.
  void Claim();

  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<ClaimRewardPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void BeforeDismiss() override;

 private:
  void GrantPending(engine::GameObject* go);
  std::shared_ptr<ClaimRewardRequest> request_;
};

class ClaimRewardManager : public SceneEntity {
 public:
  /// Raised before the popup opens (optional).
  engine::AssetRef<GameEvent> gotoHomeEvent;
  /// The claim event; its payload is a ClaimRewardPopupData.
  engine::AssetRef<ObjectGameEventCustom> collectRewardEvent;
  /// Grants a claim when no popup can show it.
  engine::AssetRef<RewardManager> rewardManager;

  void Initialize() override;
  void CleanUp() override;
  void OnClaimReward(engine::Object* data);

  static void Reflect(engine::TypeBuilder<ClaimRewardManager>& t);

 private:
  static void SettleUnshown(ClaimRewardRequest& request);
  engine::Routine WaitShown(engine::CompletionSource<void> shown, std::shared_ptr<ClaimRewardRequest> request);

  engine::Ref<PopupManagerBase> overlay_;
  Subscription subscription_;
};

}  // namespace game
