#pragma once
// The full-screen ad as the player sees it in the window: the screen dimmed, an "Ad" card with the
// network, the countdown, and a close button once the ad may be closed. It mirrors the mediation's
// overlay each frame; a tap on the card is a click on the ad. In a window it asks the local
// mediation for the overlay presentation; headless, ads complete by themselves and it stays hidden.
#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class AdOverlayScreen : public engine::Component {
 public:
  int sortingOrder = 1000;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  /// Called by the close button; closes the ad when the mediation allows it.
  void OnClose();
  /// Called by a tap on the ad card.
  void OnAdTapped();
  bool IsShowing() const;

  static void Reflect(engine::TypeBuilder<AdOverlayScreen>& t);

 private:
  void Build();
  void HoldGameTime(bool adUp);
  engine::GameObject* root_ = nullptr;
  engine::GameObject* close_ = nullptr;
  engine::Text* info_ = nullptr;
  engine::Text* countdown_ = nullptr;
  bool shown_ = false;
  int lastSeconds_ = -1;
  bool lastCanClose_ = false;
  bool holding_ = false;
};

}  // namespace game
