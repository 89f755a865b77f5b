#pragma once
// The kinds of timed match level: the bonus level (cannot be lost; its points become a coin bonus),
// the boss level (the ammunition and shooting live beside it), the pre-win level (a progress bar and
// the content of the pre-win screen); and LevelController, which lets a level scene attach calls to
// the level's start and loss.
#include <vector>
#include <any>
#include <cstdint>
#include <string>

#include "level/kinds/LevelNormal.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "level/screens/PreWinData.h"

namespace game {

class LevelBonus : public LevelNormal {
 public:
  int32_t coinBonusMin = 20;
  /// Receives the coin bonus when the level ends; the bonus screen pays it.
  engine::AssetRef<IntVariable> coinBonus;

  /// coinBonus = max(coinBonusMin, min(points, target)).
  void OnComplete();
  /// The coin bonus for these points.
  int32_t CoinBonusFor(int32_t points) const;
  void Win() override;
  /// The countdown of a bonus level ends in a win too.
  void Lose() override;
  bool IsBonusLevel() const override { return true; }

  static void Reflect(engine::TypeBuilder<LevelBonus>& t);
};

class LevelBoss : public LevelNormal {
 public:
  static void Reflect(engine::TypeBuilder<LevelBoss>& t) { t.Base<LevelNormal>(); }
};

class LevelPreWinSequence : public LevelNormal {
 public:
  LevelPreWinSequencePopupData type;
  engine::ObjectRef<engine::Image> progressBar;
  engine::ObjectRef<engine::GameObject> gruopProgress;

  LevelPreWinSequencePopupData Type() const { return type; }
  void Awake() override;
  void OnPointCountChanged(const int32_t& points) override;
  bool IsPreWinLevel() const override { return true; }
  std::any PreWinData() const override { return type; }

  static void Reflect(engine::TypeBuilder<LevelPreWinSequence>& t);
};

class LevelController : public SceneEntity {
 public:
  engine::AssetRef<LevelStartEvent> onLevelStart;
  engine::AssetRef<GameEvent> onLevelLose;
  engine::CallList onLevelStartCallbacks;
  engine::CallList onLevelLoseCallbacks;

  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<LevelController>& t);

 private:
  void OnLevelStart(LevelBase* const& level);
  void OnLevelLose();
};

}  // namespace game
