#pragma once
// GameGrid: the match board in the scene. It owns the board model, advances it every frame, and
// keeps one scene object per piece, background and item, which animate toward the model. The
// pieces are children of the board object: one cell is one unit of the board's local space, so
// the board object's scale is the cell size. GameGridSetting carries the level's layout and
// builds the board from it when the scene starts.
#include <string>
#include <vector>

#include "board/BoardEvents.h"
#include "board/BoardModel.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "engine/render/Sprite.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"

namespace game {

class ElementData;
class SpritesSkinConfig;
class ColorData;
class ElementPiece;
class GamePiece;
class MissionVariable;

/// The template (prefab key) of one piece kind.
struct PieceTemplate {
  PieceType type = PieceType::Normal;
  std::string _template;
};

/// One row of colour codes.
struct MatchArray {
  std::vector<int> cells;
};
struct MatchMatrix {
  std::vector<MatchArray> arrays;
  int Get(int x, int y) const;
};
/// One row of element codes (-1 none).
struct MatchElementArray {
  std::vector<int> elements;
};
struct MatchElementMatrix {
  std::vector<MatchElementArray> arrays;
  /// -1 outside the matrix.
  int Get(int x, int y) const;
};
/// A multi-cell item of the layout: its head cell and its template (prefab key).
struct MatchItem {
  engine::Vec2 InitPosition{};
  std::string groupPieceTemplate;
};

class GameGrid : public SceneEntity, public BoardListener {
 public:
  GameGrid() { tick = true; }
  ~GameGrid() override;

  bool isCheckSquad = false;
  std::vector<PieceTemplate> pieceTemplates;
  std::string backgroundTemplate;
  /// The board's colours: each colour code's picture through the brick skin in use.
  engine::AssetRef<ColorData> colorData;
  /// Without `colorData` (hand-built boards): the sprite of each colour code and, optionally, its
  /// brick skin's (the current skin's entry, else the sprite).
  std::vector<engine::AssetRef<engine::Sprite>> colorSprites;
  std::vector<engine::AssetRef<SpritesSkinConfig>> colorSkins;
  /// The break effect of each colour (inactive templates of the board; the first stands in for a
  /// colour without one).
  std::vector<engine::ObjectRef<engine::GameObject>> breakFxTemplates;
  engine::AssetRef<IntVariable> matchTotal;
  engine::AssetRef<IntVariable> comboCount;
  engine::AssetRef<GameObjectGameEvent> onMatch5Event;
  engine::AssetRef<GameObjectGameEvent> onMatchMidEvent;
  engine::AssetRef<MatchPieceEvent> onMatchEvent;
  engine::AssetRef<MissionVariable> match3Mission;
  /// Raised once per board-wide clear with the number of pieces it removed (the level's points).
  engine::AssetRef<IntGameEvent> onPiecesClearedEvent;
  /// Raised whenever the board settles and takes input again.
  engine::AssetRef<GameEvent> onBoardIdleEvent;
  /// Sorting order of the "Highlight" layer.
  int highlightSortingOrder = 40;
  /// The element kinds the layout's element codes name (set by the layout holder).
  engine::AssetRef<ElementData> elementData;

  /// Builds the board (the previous one is cleared first) and keeps the layout's item templates.
  void Init(const BoardLayout& layout, const std::vector<std::string>& itemTemplates);
  /// Destroys every piece, background and item object.
  void Clear();
  void StartFill() { model_.StartFill(); }
  void StopAllAction() { model_.StopAllAction(); }
  /// Every piece moves to its own cell in 0.1 s.
  void UpdatePiecePosition();
  /// The pieces of a kind, columns outer and rows inner.
  std::vector<GamePiece*> GetPiecesOfType(PieceType type) const;

  BoardModel& model() { return model_; }
  const BoardModel& model() const { return model_; }
  GamePiece* GetPiece(int x, int y) const;
  GamePiece* PieceOf(PieceHandle h) const;
  /// The element object the piece carries, or null.
  ElementPiece* ElementOf(PieceHandle h) const;
  /// The board-local position of a cell (one unit per cell).
  engine::Vec2 LocalPosition(float x, float y) const;
  /// The world position of a cell.
  engine::Vec2 GetWorldPosition(int x, int y) const;
  /// A world point in the board's cell units (y up), as the drag thresholds read it.
  engine::Vec2 ToBoardUnits(engine::Vec2 world) const;
  int ColorCount() const;
  engine::Sprite* SpriteOf(int color) const;
  /// The break effect template of a colour, or null when the board has none.
  engine::GameObject* GetBreakFx(int color) const;

  void ShufflePieces(float moveTime) { model_.ShufflePieces(moveTime); }
  void HighLightAllOn();
  void HighLightAllOff();
  void ActiveAll(bool active) { model_.ActiveAll(active); }
  /// Keeps the piece's blocked state current while its blocker lives.
  void TrackBlocker(PieceHandle h);
  void SetNotDrag() { model_.SetNotDrag(); }
  void SetCanDrag() { model_.SetCanDrag(); }
  void GameOver() { model_.GameOver(); }

  /// The live boards of the running scenes, oldest first.
  static const std::vector<GameGrid*>& Instances() { return instances_; }

  void Awake() override;
  void Tick() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<GameGrid>& t);

  // BoardListener
  void OnPieceSpawned(PieceHandle h, int fromX, int fromY) override;
  void OnPieceMove(PieceHandle h, int x, int y, float time) override;
  void OnPieceAlpha(PieceHandle h, float alpha) override;
  void OnPieceClearStarted(PieceHandle h) override;
  void OnPieceBroken(PieceHandle h) override;
  void OnPieceDestroyed(PieceHandle h) override;
  void OnElementCleared(PieceHandle h, int elementType) override;
  void OnElementsHandedOver(const std::vector<PieceHandle>& from, const std::vector<PieceHandle>& to) override;
  void OnBackgroundDestroyed(int x, int y) override;
  void OnBackgroundMoved(int fromX, int fromY, int toX, int toY) override;
  void OnMatch(const std::vector<PieceHandle>& pieces) override;
  void OnClearPass(int piecesCleared) override;
  void OnItemSpawned(int item) override;
  void OnItemMove(int item, float time) override;
  void OnItemLeft(int item) override;
  void OnIdle() override;

 private:
  int cascade_ = 0;  // clear passes since the board last took a move
  engine::GameObject* ViewOf(PieceHandle h) const;
  engine::GameObject* MakeObject(const std::string& key, const char* fallbackName);
  void ReadTraits(std::array<PieceKindTraits, kPieceTypeSlots>& traits);
  /// Which element kinds block their piece, from the element templates.
  void ReadElementBlocks();
  /// One element object per piece whose layout cell names an element kind with a template; a
  /// code without one places nothing and the piece carries no element.
  void SpawnElements();
  void SetElementView(PieceHandle h, ElementPiece* e);

  /// Piece views of one template kept for reuse, with the template's settings a kept view is
  /// reset to. Only templates made of the piece's own parts (sprites, colliders and the piece
  /// components) are kept; any other view is destroyed as it goes.
  struct SpareViews {
    struct Sprite {
      engine::AssetRef<engine::Sprite> sprite;
      engine::Color color;
      engine::Vec2 size;
      int sortingOrder = 0;
      bool flipX = false, flipY = false, enabled = true;
    };
    enum class Part : uint8_t { Sprite, Collider, Piece, Movable, Clearable, Color };
    bool poolable = false;
    std::vector<const engine::TypeInfo*> types;  // the template's parts, in order
    std::vector<Part> parts;
    int layer = 0;
    float rotation = 0;
    engine::Vec2 position{}, scale{1, 1};
    std::vector<Sprite> sprites;
    std::vector<char> colliders;  // enabled, in component order
    std::vector<engine::Ref<engine::GameObject>> free;
  };
  /// Learns a template's settings from a fresh copy of it.
  void LearnTemplate(SpareViews& spare, engine::GameObject* fresh);
  /// Lets a gone piece's view go as a destroyed one goes (at the same point of the frame's
  /// sweep), to be kept there when it can be, else destroyed.
  void RetireView(engine::GameObject* o, int templateIndex);
  static bool KeepRetired(void* board, engine::GameObject* o);
  /// Takes a gone piece's view for reuse: stopped, its body given back, given new ids (so nothing
  /// that referred to the gone piece finds it again), reset to its template. False when it
  /// cannot be kept.
  bool KeepView(engine::GameObject* o, int templateIndex);
  /// A kept view of the template, inactive under the board, or null.
  engine::GameObject* TakeView(int templateIndex);
  /// Destroys the kept views.
  void DropSpareViews();

  BoardModel model_;
  std::vector<SpareViews> spare_;         // by piece template index
  engine::Ref<engine::GameObject> spareHolder_;  // inactive child of the board holding kept views
  struct Retiring {
    engine::GameObject* view;
    int templateIndex;
  };
  std::vector<Retiring> retiring_;  // views waiting for the sweep
  std::vector<int> viewTemplates_;        // by piece slot: the template index of its view
  std::vector<engine::Ref<engine::GameObject>> views_;   // by piece slot
  std::vector<uint32_t> viewGens_;
  std::vector<GamePiece*> pieces_;  // by piece slot: the view's GamePiece, valid while the view lives
  std::vector<engine::Ref<engine::GameObject>> backgrounds_;  // by cell
  std::vector<engine::Ref<engine::GameObject>> items_;        // by item slot
  std::vector<engine::Ref<ElementPiece>> elements_;           // by piece slot
  std::vector<engine::Ref<ElementPiece>> handover_;
  std::vector<std::string> itemTemplates_;
  std::vector<int> pieceKindTemplate_;  // PieceType -> index in pieceTemplates, -1 none
  std::vector<PieceHandle> blocked_;    // pieces with a blocker
  MatchPieceInfo matchInfo_;
  static inline std::vector<GameGrid*> instances_;
};

/// The layout holder of one board; builds its board when the scene starts.
class GameGridSetting : public SceneEntity {
 public:
  int xDim = 5, yDim = 5;
  std::vector<int> colorPercents;
  bool isModeNoFill = false;
  bool isCreateNewPieceWhenFill = true;
  bool isReverseGravity = false;
  MatchMatrix matrixCollors;
  MatchElementMatrix matrixElements;
  bool isMultiItem = false;
  int distanceItem = 5;
  std::vector<MatchItem> itemPieces;
  float fillTime = 0.1f;
  engine::ObjectRef<GameGrid> gameGrid;
  engine::AssetRef<ElementData> elementData;

  /// The layout as the board model reads it.
  BoardLayout ToLayout() const;
  /// Builds the board from the layout.
  void DrawGrid();
  void Initialize() override;
  static void Reflect(engine::TypeBuilder<GameGridSetting>& t);
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::PieceTemplate> : game::RecordCodec<game::PieceTemplate, Codec<game::PieceTemplate>> {
  using R = game::PieceTemplate;
  static auto Fields() { return std::make_tuple(game::F("type", &R::type), game::F("template", &R::_template)); }
};
template <>
struct Codec<game::MatchArray> : game::RecordCodec<game::MatchArray, Codec<game::MatchArray>> {
  using R = game::MatchArray;
  static auto Fields() { return std::make_tuple(game::F("cells", &R::cells)); }
};
template <>
struct Codec<game::MatchMatrix> : game::RecordCodec<game::MatchMatrix, Codec<game::MatchMatrix>> {
  using R = game::MatchMatrix;
  static auto Fields() { return std::make_tuple(game::F("arrays", &R::arrays)); }
};
template <>
struct Codec<game::MatchElementArray>
    : game::RecordCodec<game::MatchElementArray, Codec<game::MatchElementArray>> {
  using R = game::MatchElementArray;
  static auto Fields() { return std::make_tuple(game::F("elements", &R::elements)); }
};
template <>
struct Codec<game::MatchElementMatrix>
    : game::RecordCodec<game::MatchElementMatrix, Codec<game::MatchElementMatrix>> {
  using R = game::MatchElementMatrix;
  static auto Fields() { return std::make_tuple(game::F("arrays", &R::arrays)); }
};
template <>
struct Codec<game::MatchItem> : game::RecordCodec<game::MatchItem, Codec<game::MatchItem>> {
  using R = game::MatchItem;
  static auto Fields() {
    return std::make_tuple(game::F("InitPosition", &R::InitPosition),
                           game::F("groupPieceTemplate", &R::groupPieceTemplate));
  }
};
}  // namespace engine
