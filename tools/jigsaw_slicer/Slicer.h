#pragma once
// The jigsaw slicer: paints the game's board pictures from a seed and cuts each into the 105
// hexagon pieces of one shared grid (15 columns of 7 flat-topped cells). For every board it writes,
// under a content root:
//   jigsaw/art/<name>/full.png     the finished picture           (tableFullSprite)
//   jigsaw/art/<name>/table.png    the faded picture with the cells (tableSprite)
//   jigsaw/art/<name>/mosaic.png   one colour per cell            (mosaicSprite)
//   jigsaw/art/<name>/pieces.png   the cut pieces, one per atlas tile, and a Sprite asset for each
//   jigsaw/boards/<name>.json      the board asset (pieces, slots, hexRadius; its completion clip
//                                  "videos/<name>" is made by tools/jigsaw_video)
// plus the chapter lists and the container. A board's persistentId is made once and kept: a re-run
// reads it back from the board asset already there.
#include <cstdint>
#include <string>
#include <vector>

namespace slicer {

struct BoardSpec {
  std::string name;         // asset name, "ChapterSprite<c>_Board<b>"
  std::string displayName;  // chapterName of the asset
  int theme = 0;            // which picture is painted
  uint32_t seed = 1;
};

struct ChapterSpec {
  std::string name;  // asset name of the chapter list
  std::vector<BoardSpec> boards;
  bool comingSoon = false;  // announced, not playable yet
};

/// The shipped chapters and boards.
std::vector<ChapterSpec> ShippedChapters();

constexpr int kColumns = 15;
constexpr int kRows = 7;
constexpr float kHexRadius = 40;
constexpr int kMargin = 10;
int PictureWidth();
int PictureHeight();

/// An RGBA picture, rows from the top.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
};

/// Centre of a grid cell in picture pixels from the top-left.
void CellCentre(int col, int row, float& cx, float& cy);
/// Signed distance to a flat-topped hexagon of circumradius r centred at the origin.
float HexDistance(float x, float y, float r);

/// The finished picture of a board.
Picture Paint(const BoardSpec& spec);

/// Writes one board (pictures, pieces, asset) under `contentRoot`; false with `error` set on failure.
bool WriteBoard(const std::string& contentRoot, const BoardSpec& spec, std::string& error);
/// Writes every shipped board, chapter and the container.
bool WriteAll(const std::string& contentRoot, std::string& error);

}  // namespace slicer
