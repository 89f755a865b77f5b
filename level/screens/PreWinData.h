#pragma once
// The content of the pre-win screen: a pre-win level holds it (read from the level's data) and the
// level driver hands a copy to the screen. One definition for both sides.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"

namespace game {

enum class LevelPreWinSequencePopupType : int32_t { Key = 0 };

struct LevelPreWinSequencePopupData {
  LevelPreWinSequencePopupType type = LevelPreWinSequencePopupType::Key;
  /// The level's progress-bar picture.
  engine::AssetRef<engine::Sprite> sprite;
  std::string desc;
  engine::AssetRef<engine::Sprite> popupSprite;
  /// Where the screen's icon flies in from and out to (objects of the level's scene).
  engine::ObjectRef<engine::GameObject> startPoint;
  engine::ObjectRef<engine::GameObject> endPoint;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::LevelPreWinSequencePopupData>
    : game::RecordCodec<game::LevelPreWinSequencePopupData, Codec<game::LevelPreWinSequencePopupData>> {
  using R = game::LevelPreWinSequencePopupData;
  static auto Fields() {
    return std::make_tuple(game::F("type", &R::type), game::F("sprite", &R::sprite), game::F("desc", &R::desc),
                           game::F("popupSprite", &R::popupSprite), game::F("startPoint", &R::startPoint),
                           game::F("endPoint", &R::endPoint));
  }
};
}  // namespace engine
