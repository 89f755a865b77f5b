#pragma once
// Earning pieces: EarnPieceButton opens EarnPiecePopup, whose play button starts the next level
// (a won level adds its pieces to the counters). The two fly effects carry pieces and unlimited
// hearts from a chest to their counters; both moves of a copy run on unscaled time.
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "shell/popups/PopupBase.h"
#include "ui/effects/GenerationBase.h"

namespace engine {
class Text;
}

namespace game {

/// A short message over the play screen (a chest's claim or its goal), shown for `seconds` of
/// unscaled time.
class JigsawToast : public SceneEntity {
 public:
  JigsawToast() { tick = true; }
  engine::ObjectRef<engine::Text> label;
  engine::AssetRef<StringGameEvent> message;
  float seconds = 1.6f;

  void Show(const std::string& text);
  bool IsShowing() const { return until_ > 0; }
  void Tick() override;
  static void Reflect(engine::TypeBuilder<JigsawToast>& t);

 protected:
  void ListenEvents() override;
  void StopListenEvents() override;

 private:
  double until_ = 0;
  Subscription sub_;
};

class EarnPieceButton : public SceneEntity {
 public:
  void OnOpenEarnPiecePopup();
  static void Reflect(engine::TypeBuilder<EarnPieceButton>& t);
};

class EarnPiecePopup : public PopupUI {
 public:
  engine::AssetRef<GameEvent> onStartLevelEvent;

  /// Starts the next level (once per showing; the popup stays until the level screen replaces it).
  void PlayLevel();
  static void Reflect(engine::TypeBuilder<EarnPiecePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  bool started_ = false;
};

/// The scatter radius is in canvas pixels here (the canvas world unit is a pixel).
class PiecePuzzleGenerationBase : public CoinGeneration {
 public:
  PiecePuzzleGenerationBase() { moveNearRadius = 80; }
  static void Reflect(engine::TypeBuilder<PiecePuzzleGenerationBase>& t);
};

class ImmortalHeartGenerationBase : public CoinGeneration {
 public:
  ImmortalHeartGenerationBase() { moveNearRadius = 80; }
  static void Reflect(engine::TypeBuilder<ImmortalHeartGenerationBase>& t);
};

}  // namespace game
