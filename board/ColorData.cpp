/*
 * Finds a colour's picture and break effect by scanning the colour list for its type and asking
 * the matching entry's skin config.
 */
#include "board/ColorData.h"

#include "board/elements/ElementPiece.h"
#include "engine/reflect/Registry.h"
#include "shop/skins/SkinConfigs.h"

namespace game {

std::vector<int> ColorData::GetColorTypes() const {
  std::vector<int> out;
  out.reserve(datas.size());
  for (const ColorSprite& d : datas) out.push_back(d.color);
  return out;
}

engine::Sprite* ColorData::GetSprite(int type) const {
  for (const ColorSprite& d : datas) {
    if (d.color != type) continue;
    const SpritesSkinConfig* config = d.config.Get();
    if (!config) return nullptr;
    // The skin in use wins only if it has a picture; otherwise the default skin is asked, which
    // may also give none.
    if (const SpritesSkinConfigData* entry = config->Current(); entry && entry->SkinSprite()) return entry->SkinSprite();
    const SpritesSkinConfigData* fallback = config->Default();
    return fallback ? fallback->SkinSprite() : nullptr;
  }
  return nullptr;
}

std::string ColorData::GetBreakFx(int type) const {
  // An entry without fxConfig is passed over, so a later entry of the same colour can still supply
  // the effect.
  for (const ColorSprite& d : datas)
    if (d.color == type && d.fxConfig) return d.fxConfig->Current().Go();
  return {};
}

void ColorData::Reflect(engine::TypeBuilder<ColorData>& t) {
  t.Base<EntityAsset>();
  t.Field("datas", &ColorData::datas);
}

}  // namespace game
