#pragma once
// The registry of live features that run across levels and are lost when the player gives a level
// up (the daily race, the diamond hunt ...). The level driver asks whether one runs and breaks them
// all; FeatureInGameUI lists the running ones inside the continue and quit offers.
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "shell/services/RecordCodec.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class FeatureInGameData : public EntityAsset {
 public:
  virtual bool IsStarted() const { return false; }
  virtual bool IsRunning() const { return false; }
  /// Must be harmless when the feature does not run.
  virtual void Break() {}
  virtual std::string Description() const { return {}; }
};

/// A live feature whose end the level driver reports: the daily race counts finished levels. The
/// win screen introduces it once and shows its pending steps.
class LevelRaceData : public FeatureInGameData {
 public:
  virtual void AddCountCache(int32_t count) { (void)count; }
  virtual void Finished() {}
  /// The introduction is due after a win on `levelShowed`: the feature is on, never introduced and
  /// not joined, and the next level reaches its level.
  virtual bool IsIntroductionDue(int32_t levelShowed) const {
    (void)levelShowed;
    return false;
  }
  /// Records that the introduction was shown.
  virtual void Showed() {}
  /// Joined and not over, with steps earned but not shown yet.
  virtual bool IsStepPending() const { return false; }
};

/// The race's introduction screen tells the win screen whether the player chose to join.
class IRaceIntroduction {
 public:
  virtual ~IRaceIntroduction() = default;
  virtual bool IsJoining() const = 0;
};

class FeatureInGameIconUITemplate : public SceneEntity {
 public:
  engine::ObjectRef<engine::Text> txtDesc;
  void Setup(const std::string& text);
  static void Reflect(engine::TypeBuilder<FeatureInGameIconUITemplate>& t);
};

struct FeatureInGameConfig {
  /// Prefab key of the row template.
  std::string template_;
  engine::AssetRef<FeatureInGameData> data;
};

class FeatureInGameSource : public EntityAsset {
 public:
  std::vector<FeatureInGameConfig> listFeatureInGameData;

  bool IsHaveFeatureRunning() const;
  std::vector<FeatureInGameConfig> GetFeatureRunning() const;
  void BreakAllFeature();

  static void Reflect(engine::TypeBuilder<FeatureInGameSource>& t);
};

class FeatureInGameUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> content;
  void Setup(const FeatureInGameSource& source);
  static void Reflect(engine::TypeBuilder<FeatureInGameUI>& t);
};

}  // namespace game

template <>
struct engine::Codec<game::FeatureInGameConfig>
    : game::RecordCodec<game::FeatureInGameConfig, engine::Codec<game::FeatureInGameConfig>> {
  static constexpr auto Fields() {
    return std::make_tuple(game::F("template", &game::FeatureInGameConfig::template_),
                           game::F("data", &game::FeatureInGameConfig::data));
  }
};
