#pragma once
// Pending gains shown when a screen opens: for each configured resource whose cached amount is
// above 0, one labelled copy showing that amount flies from `from` to `to`, and the cached amount
// moves into the counted amount.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/entity/SceneEntity.h"
#include "framework/variables/Variables.h"
#include "ui/effects/GenerationData.h"

namespace game {

/// The label of a pending-gain copy.
class RewardCollectUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Text> txtValue;
  std::string stringFormatValue = "{0}";

  /// Writes `amount` through `stringFormatValue` ("{0}" when that is malformed).
  void UpdateUI(int32_t amount);

  static void Reflect(engine::TypeBuilder<RewardCollectUI>& t);
};

struct RewardCollectConfig {
  /// The counted amount.
  engine::AssetRef<IntVariable> amount;
  /// The amount still waiting to be shown.
  engine::AssetRef<IntVariable> amountCache;
  engine::ObjectRef<RewardCollectUI> template_;
  engine::ObjectRef<engine::GameObject> from;
  engine::ObjectRef<engine::GameObject> to;
};

class RewardCollectManager : public SceneEntity {
 public:
  engine::AssetRef<GenerationEvent> generationEvent;
  std::vector<RewardCollectConfig> configs;

  void DoEnable() override;
  void DoDisable() override;
  /// Flies every pending amount (the check that runs 0.5 s after the manager is enabled).
  void Check();

  static void Reflect(engine::TypeBuilder<RewardCollectManager>& t);

 private:
  struct Cached {
    engine::ObjectId templ;
    engine::Ref<RewardCollectUI> label;
  };
  RewardCollectUI* LabelFor(RewardCollectUI* templ, engine::GameObject* from);
  std::vector<Cached> cache_;
  engine::TweenHandle pending_;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::RewardCollectConfig> : game::RecordCodec<game::RewardCollectConfig, Codec<game::RewardCollectConfig>> {
  using R = game::RewardCollectConfig;
  static auto Fields() {
    return std::make_tuple(game::F("amount", &R::amount), game::F("amountCache", &R::amountCache),
                           game::F("template", &R::template_), game::F("from", &R::from), game::F("to", &R::to));
  }
};
}  // namespace engine
