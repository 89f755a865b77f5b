#pragma once
// The small popups around the jigsaw play popup: OutOfToolPopup sells one tool (its index is the
// popup data) for 300 coins or a rewarded ad; ResetPuzzlePopup asks before the reset tool runs;
// PuzzleCompletePopup shows a finished board's picture and offers home or the next part.
//
// A purchase needs a valid tool (0..3) and happens at most once per showing, whichever button is
// tapped and however often.
#include <any>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/events/GameEvents.h"
#include "shell/popups/PopupBase.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class ButtonBase;
class PuzzleBoardData;
class RewardAd;
class RewardData;
class RewardManager;
class TrackingResourceSpendAnalytics;

class OutOfToolPopup : public PopupUI {
 public:
  static constexpr int kPrice = 300;
  static constexpr int kToolCount = 4;

  std::vector<engine::ObjectRef<engine::GameObject>> toolIcons;
  std::vector<engine::AssetRef<RewardData>> rewardData;
  engine::ObjectRef<ButtonBase> claimButton;
  engine::ObjectRef<ButtonBase> coinButton;
  engine::AssetRef<RewardManager> rewardManager;
  engine::AssetRef<IntGameEvent> onAddQuantityTool;
  engine::AssetRef<BoolGameEvent> onActiveDisplayNumberTool;
  engine::AssetRef<GameEvent> onActiveShowBGTool;
  engine::AssetRef<RewardAd> rewardAd;
  engine::AssetRef<TrackingResourceSpendAnalytics> trackingResourceSpendAnalytics;

  int CurrentTool() const { return currentTool_; }
  void ResetVisual();
  void OnCoinClicked();
  void OnClaimClicked();
  void WatchAds(int tool);
  /// The tool's reward record: index 0 for an index outside the list, the first present one for
  /// a missing entry; none for an empty list.
  RewardData* SafeGetRewardDataForTool(int tool) const;
  /// The analytics placement of a tool: 26 + tool for 0..3, else 26.
  static int PlacementOf(int tool);
  static bool IsValidTool(int tool) { return tool >= 0 && tool < kToolCount; }

  static void Reflect(engine::TypeBuilder<OutOfToolPopup>& t);

 protected:
  void Initialize() override;
  void BeforeShow(const std::any& data) override;

 private:
  void GrantTool(int tool);
  /// Claims this showing's one purchase; false when there is nothing to buy or it was bought.
  bool BeginPurchase(const char* path);
  int currentTool_ = -1;
  bool acted_ = false;
  bool adPending_ = false;
  uint64_t showing_ = 0;
};

class ResetPuzzlePopup : public PopupUI {
 public:
  engine::AssetRef<GameEvent> onActiveResetPiecesTool;

  void AcceptReset();
  static void Reflect(engine::TypeBuilder<ResetPuzzlePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  bool accepted_ = false;
};

class PuzzleCompletePopup : public PopupUI {
 public:
  engine::ObjectRef<engine::Image> boardImage;
  engine::AssetRef<GameEvent> onNextChapter;
  engine::AssetRef<BoolGameEvent> activeButtonPlay;
  engine::AssetRef<PuzzleBoardData> currentBoardData;

  void OnClickedHomeButton();
  void OnClickedNextButton();
  static void Reflect(engine::TypeBuilder<PuzzleCompletePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  bool answered_ = false;
};

}  // namespace game
