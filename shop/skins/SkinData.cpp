#include "shop/skins/SkinData.h"

#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"

namespace game {

bool SkinData::IsUnlocked() const { return Data::Get<bool>(id + "_unlocked", false); }

void SkinData::Unlock() {
  Data::Set(id + "_unlocked", true);
  if (OnUnlockEvent) OnUnlockEvent();
}

void SkinData::Reflect(engine::TypeBuilder<SkinData>& t) { t.Base<EntityAsset>(); }

SkinData* SkinSource::GetDataById(const std::string& skinId) const {
  for (const auto& s : listData)
    if (s && s->id == skinId) return s.Get();
  return nullptr;
}

void SkinSource::Reflect(engine::TypeBuilder<SkinSource>& t) {
  t.Base<EntityAsset>();
  t.Field("listData", &SkinSource::listData);
}

}  // namespace game
