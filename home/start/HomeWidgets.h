#pragma once
// The home screen's small widgets: the start button's level text and difficulty look, the tab
// shortcuts, the home and placeholder tabs, and a scaler that keeps a group of blocks at one
// common scale (the largest at which every member fits its parent, within [minScale, maxScale]).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/ui/RectTransform.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/DelayHandle.h"
#include "framework/variables/Variables.h"
#include "level/screens/LevelInfo.h"
#include "ui/views/SwapLayout.h"

namespace game {

class CoinDisplay;
class LevelStorage;
class LocalizedText;

/// One look of the start button, for one level difficulty.
struct StartButtonConfig {
  ELevelType levelType = ELevelType::normal;
  engine::ObjectRef<engine::GameObject> view;
  engine::ObjectRef<LocalizedText> txtLevel;
};

class StartButton : public SceneEntity {
 public:
  engine::AssetRef<IntVariable> levelCurrent;
  engine::AssetRef<LevelStorage> levelStorage;
  engine::AssetRef<LevelInfoData> levelInforData;
  std::vector<StartButtonConfig> listConfig;

  /// The level text on every look, and the look of the current level's difficulty (normal when
  /// the level has no entry in the info table).
  void Initialize() override;
  /// The difficulty the button shows.
  ELevelType ShownType() const { return shownType_; }

  static void Reflect(engine::TypeBuilder<StartButton>& t);

 private:
  ELevelType shownType_ = ELevelType::normal;
};

class GameMenuUI : public SceneEntity {
 public:
  engine::ObjectRef<SwapLayout> swapLayout;
  int iapLayoutIndex = 0;
  int homeLayoutIndex = 2;

  void OnChangeIapView();
  void OnGotoHome();

  static void Reflect(engine::TypeBuilder<GameMenuUI>& t);
};

class HomeView : public SwapView {
 public:
  engine::ObjectRef<CoinDisplay> coinDisplay;

  void OnShow() override;
  void RefreshUI();

  static void Reflect(engine::TypeBuilder<HomeView>& t);
};

/// A tab that is not open yet: its page says so.
class ComingSoonView : public SwapView {
 public:
  static void Reflect(engine::TypeBuilder<ComingSoonView>& t);
};

class UIAutoScaler;

class UIGroupManager : public engine::Component {
 public:
  std::vector<engine::ObjectRef<UIAutoScaler>> scalers;
  float minScale = 0.5f;
  float maxScale = 1.f;
  bool updatePending = false;

  /// Schedules one recomputation 0.01 s later; requests meanwhile are absorbed.
  void RequestUpdate();
  void ExecuteSync();
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<UIGroupManager>& t);

 private:
  DelayHandle pending_;
};

class UIAutoScaler : public engine::Component {
 public:
  engine::ObjectRef<UIGroupManager> manager;

  engine::RectTransform* rectTransform() const { return rect_.Get(); }
  engine::RectTransform* parentRect() const { return parent_.Get(); }
  /// The scale at which this member fits its parent (1 without rectangles or with a zero side).
  float GetIdealScale() const;
  void ApplyScale(float finalScale);

  void Awake() override;
  /// Follows its rectangle's size: a change asks the manager for an update.
  void LateUpdate() override;

  static void Reflect(engine::TypeBuilder<UIAutoScaler>& t);

 private:
  engine::Ref<engine::RectTransform> rect_;
  engine::Ref<engine::RectTransform> parent_;
  engine::Vec2 lastSize_{-1, -1};
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::StartButtonConfig> : game::RecordCodec<game::StartButtonConfig, Codec<game::StartButtonConfig>> {
  using R = game::StartButtonConfig;
  static auto Fields() {
    return std::make_tuple(game::F("levelType", &R::levelType), game::F("view", &R::view),
                           game::F("txtLevel", &R::txtLevel));
  }
};
}  // namespace engine
