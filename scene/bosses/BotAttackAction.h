#pragma once
// The shooter bot's attack in a boss level: an animation action that the data-driven bot plays every
// `timePlayAction` seconds while its shooting clip is current; each play raises the attack event,
// which the ammunition's shooter answers with one shot at the boss.
#include "framework/events/GameEvents.h"
#include "scene/bots/BotAnimation.h"

namespace game {

class BotAttackAction : public AnimationAction {
 public:
  engine::AssetRef<GameEvent> onAttackEvent;

  /// One attack: raises `onAttackEvent` at once (nothing is left playing).
  void Play() override;
  int Attacks() const { return attacks_; }
  static void Reflect(engine::TypeBuilder<BotAttackAction>& t);

 private:
  int attacks_ = 0;
};

}  // namespace game
