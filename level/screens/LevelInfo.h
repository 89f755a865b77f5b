#pragma once
// The level info table: difficulty, icon and description of some level ids. The win screen pays
// more for hard levels.
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/render/Sprite.h"
#include "framework/entity/EntityAsset.h"

namespace game {

enum class ELevelType { normal = 0, hard = 1, very_hard = 2 };

struct LevelInfo {
  std::string name;
  int32_t level = 0;
  ELevelType type = ELevelType::normal;
  engine::AssetRef<engine::Sprite> icon;
  std::string desc;
};

class LevelInfoData : public EntityAsset {
 public:
  int32_t levelMax = 200;
  std::vector<LevelInfo> listLevelInfo;

  const std::vector<LevelInfo>& ListLevelInfo() const { return listLevelInfo; }
  /// The first entry of `level`, or nullptr.
  const LevelInfo* GetData(int32_t level) const;
  /// An entry exists and its type is not normal.
  bool IsHard(int32_t level) const;

  static void Reflect(engine::TypeBuilder<LevelInfoData>& t);
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::LevelInfo> : game::RecordCodec<game::LevelInfo, Codec<game::LevelInfo>> {
  using R = game::LevelInfo;
  static auto Fields() {
    return std::make_tuple(game::F("name", &R::name), game::F("level", &R::level), game::F("type", &R::type),
                           game::F("icon", &R::icon), game::F("desc", &R::desc));
  }
};
}  // namespace engine
