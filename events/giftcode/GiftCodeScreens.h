#pragma once
// The gift-code entry and its popup. The entry takes letters and digits only, upper-cased as they
// are typed, and checks a code in order: empty, unknown, used up. A code that passes is handed to
// the popup, which grants its rewards through the claim-reward event and counts the redemption
// then; without the claim event it refuses and counts nothing.
#include <cstdint>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "events/giftcode/GiftCodeData.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/CallbackList.h"
#include "services/analytics/TrackingEnum.h"
#include "shell/popups/PopupBase.h"

namespace game {

class GiftCodeUI : public SceneEntity {
 public:
  engine::AssetRef<GiftCodeSource> source;
  engine::ObjectRef<engine::InputField> inputCodeField;
  bool isShowWarring = true;
  engine::AssetRef<StringGameEvent> onShowMessage;
  engine::ObjectRef<engine::Text> txtError;
  std::string codeEmptyWarring = "code is empty";
  std::string codeWrongWarring = "code is wrong";
  std::string codeReceivedWarring = "code is received";
  bool isLimitCode = true;
  int32_t characterLimitCount = 12;
  EPlacement placement = EPlacement::gift_code_popup;

  /// Told with a code that passed every check.
  CallbackList<void(GiftCodeData*)> onGiftCodeSuccessEvent;

  void Initialize() override;
  void DoEnable() override;
  void OnInputChanged();
  /// The confirm button.
  void EnterCode();
  void ShowError(const std::string& text);
  std::string Text() const;

  static void Reflect(engine::TypeBuilder<GiftCodeUI>& t);
};

class GiftCodePopup : public PopupUI {
 public:
  engine::ObjectRef<GiftCodeUI> giftCodeUI;
  engine::AssetRef<ObjectGameEventCustom> onClaimRewardEvent;
  /// Shown when the rewards cannot be handed out now.
  std::string codeNotGrantedWarring = "gift_code_not_granted";

  /// Grants the code's rewards through the claim event, counts the redemption, closes.
  void ReviveRewards(GiftCodeData* code);

  void Initialize() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<GiftCodePopup>& t);

 private:
  Subscription successSubscription_;
};

}  // namespace game
