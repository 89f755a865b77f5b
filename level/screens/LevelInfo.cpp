/*
 * Finds a level's entry by walking the table in order, so the entries need not be sorted or
 * gapless, and counts hard and very_hard alike as hard.
 */
#include "engine/reflect/Registry.h"
#include "level/screens/LevelInfo.h"

namespace game {

const LevelInfo* LevelInfoData::GetData(int32_t level) const {
  for (const LevelInfo& info : listLevelInfo)
    if (info.level == level) return &info;
  return nullptr;
}

bool LevelInfoData::IsHard(int32_t level) const {
  const LevelInfo* info = GetData(level);
  return info && info->type != ELevelType::normal;
}

void LevelInfoData::Reflect(engine::TypeBuilder<LevelInfoData>& t) {
  t.Base<EntityAsset>();
  t.Field("levelMax", &LevelInfoData::levelMax).Field("listLevelInfo", &LevelInfoData::listLevelInfo);
}

}  // namespace game
