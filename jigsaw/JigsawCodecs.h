/*
 * Maps grid positions, pieces and slots to JSON: GridPos is checked and written by hand, while the
 * two records only list their fields and leave the reading and writing to RecordCodec.
 */
#pragma once
// How the jigsaw's plain records read from and write to content files.
#include "engine/reflect/Codec.h"
#include "engine/render/Sprite.h"
#include "jigsaw/PuzzleBoardData.h"
#include "shell/services/RecordCodec.h"

namespace engine {

template <>
struct Codec<game::GridPos> {
  static void Read(game::GridPos& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    // Both entries must be stored as integers: [3, 5] is read as x = 3, y = 5, while [3, 5.0] or a
    // third entry is reported and leaves v unchanged.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
      return ctx.Expected(path, "[x, y] integers", j);
    v = {j[0].get<int>(), j[1].get<int>()};
  }
  static nlohmann::json Write(const game::GridPos& v, SaveContext&) { return nlohmann::json::array({v.x, v.y}); }
};

template <>
struct Codec<game::PieceData> : game::RecordCodec<game::PieceData, Codec<game::PieceData>> {
  using R = game::PieceData;
  static auto Fields() {
    return std::make_tuple(game::F("id", &R::id), game::F("sprite", &R::sprite), game::F("gridPos", &R::gridPos),
                           game::F("tablePos", &R::tablePos));
  }
};

template <>
struct Codec<game::SlotData> : game::RecordCodec<game::SlotData, Codec<game::SlotData>> {
  using R = game::SlotData;
  static auto Fields() {
    return std::make_tuple(game::F("gridPos", &R::gridPos), game::F("tablePos", &R::tablePos), game::F("id", &R::id));
  }
};

}  // namespace engine
