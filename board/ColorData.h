#pragma once
// The board's colours: for each colour its brick picture per brick skin and, optionally, its
// break effect per skin. The pieces read their pictures here, through the skin in use.
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"

namespace engine {
class Sprite;
}

namespace game {

class SpritesSkinConfig;
class SceneObjectSkinConfig;

struct ColorSprite {
  int color = 0;  // the colour's type
  engine::AssetRef<SpritesSkinConfig> config;
  engine::AssetRef<SceneObjectSkinConfig> fxConfig;
};

class ColorData : public EntityAsset {
 public:
  std::vector<ColorSprite> datas;

  int NumColors() const { return int(datas.size()); }
  /// The entries' colours in list order.
  std::vector<int> GetColorTypes() const;
  /// The current brick skin's picture of the first entry of colour `type` (its default skin's
  /// when the skin has none); none without an entry or a config.
  engine::Sprite* GetSprite(int type) const;
  /// The current skin's break-effect template of the first entry of colour `type` whose
  /// `fxConfig` is set; empty when there is none.
  std::string GetBreakFx(int type) const;

  static void Reflect(engine::TypeBuilder<ColorData>& t);
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::ColorSprite> : game::RecordCodec<game::ColorSprite, Codec<game::ColorSprite>> {
  using R = game::ColorSprite;
  static auto Fields() {
    return std::make_tuple(game::F("color", &R::color), game::F("config", &R::config), game::F("fxConfig", &R::fxConfig));
  }
};
}  // namespace engine
