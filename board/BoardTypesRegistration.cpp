// The match board's component types and enums.
#include "board/ColorData.h"
#include "board/GameGrid.h"
#include "board/GamePiece.h"
#include "board/ammo/BossAmmo.h"
#include "board/boosters/BoosterData.h"
#include "board/bricks/BrickObstacle.h"
#include "board/elements/ElementPiece.h"
#include "board/tutorials/BoosterLessons.h"
#include "board/tutorials/LevelTutorial.h"
#include "board/tutorials/TutorialPopup.h"
#include "board/boosters/BoosterManager.h"
#include "board/boosters/BoosterPopupBuy.h"
#include "board/boosters/BoosterUI.h"
#include "engine/reflect/Registry.h"
#include "framework/entity/EntityAsset.h"

namespace game {

// Fills the registry with the board's enums, then its assets and components, each paired with the
// string name it is registered under. The names are plain strings, so renaming a C++ type does not
// change them. Fields and methods are not given here; GameGrid and ColorData, for instance, list
// theirs in their own Reflect.
void RegisterBoardTypes(engine::Registry& r) {
  // Empty and Count are named beside the kinds that have pieces. GameGrid makes no object for an
  // Empty piece, and it sizes its per-kind tables by kPieceTypeSlots, not by Count.
  r.Enum<PieceType>({{"Empty", PieceType::Empty},
                     {"Normal", PieceType::Normal},
                     {"Bubble", PieceType::Bubble},
                     {"RowClear", PieceType::RowClear},
                     {"ColumnClear", PieceType::ColumnClear},
                     {"Rainbow", PieceType::Rainbow},
                     {"Count", PieceType::Count},
                     {"ItemBase", PieceType::ItemBase},
                     {"Item", PieceType::Item},
                     {"Block", PieceType::Block}});
  // Any is also what GameGridSetting::ToLayout writes for a cell its colour matrix does not reach.
  r.Enum<ColorType>({{"Blue", ColorType::Blue},
                     {"Green", ColorType::Green},
                     {"Orange", ColorType::Orange},
                     {"Red", ColorType::Red},
                     {"Violet", ColorType::Violet},
                     {"Yellow", ColorType::Yellow},
                     {"Any", ColorType::Any},
                     {"Count", ColorType::Count},
                     {"Item", ColorType::Item},
                     {"None", ColorType::None},
                     {"Block", ColorType::Block}});
  // The board model keeps a piece's element as a number and GameGrid casts it back to this enum;
  // the marker kNoElement has no name here.
  r.Enum<ElementType>({{"Freeze", ElementType::Freeze},
                       {"Hidden", ElementType::Hidden},
                       {"Lock", ElementType::Lock},
                       {"Sticky", ElementType::Sticky}});
  r.Asset<PieceSelectEvent>("PieceSelectEvent").Base<EntityAsset>();
  r.Asset<MatchPieceEvent>("MatchPieceEvent").Base<EntityAsset>();
  r.Asset<OnPieceClearableEvent>("OnPieceClearableEvent").Base<EntityAsset>();
  r.Asset<BoosterUsingEvent>("BoosterUsingEvent").Base<EntityAsset>();
  // No base is chained here; ColorData::Reflect names EntityAsset itself.
  r.Asset<ColorData>("ColorData");
  r.Asset<BombBoosterData>("BombBoosterData");
  r.Asset<SwapBoosterData>("SwapBoosterData");
  r.Asset<DelayBoosterData>("DelayBoosterData");
  r.Component<BoosterUI>("BoosterUI");
  r.Component<BoosterGroupUI>("BoosterGroupUI");
  r.Component<BoosterPopupBuy>("BoosterPopupBuy");
  r.Component<BoosterManager>("BoosterManager");
  r.Component<BoosterRemoteManager>("BoosterRemoteManager");
  r.Component<Bullet>("Bullet");
  r.Component<BulletVirtual>("BulletVirtual");
  r.Component<BulletBarIcon>("BulletBarIcon");
  r.Component<BulletBar>("BulletBar");
  r.Component<MatchLevelBossManager>("MatchLevelBossManager");
  r.Component<BotShootController>("BotShootController");
  r.Asset<ElementPieceShowEvent>("ElementPieceShowEvent").Base<EntityAsset>();
  r.Asset<ElementPieceClickEvent>("ElementPieceClickEvent").Base<EntityAsset>();
  r.Asset<SceneObjectSkinConfig>("SceneObjectSkinConfig");
  r.Asset<ElementData>("ElementData");
  // GameGrid looks for an ElementPiece on an element's template; when there is none it logs an
  // error and the piece plays on without an element.
  r.Component<ElementPiece>("ElementPiece");
  r.Component<HiddenElementPiece>("HiddenElementPiece");
  r.Component<StickyElementPiece>("StickyElementPiece");
  r.Component<ElementPieceManager>("ElementPieceManager");
  // Registered as Vector2DGameEvent, which differs from the class name, so a lookup by registered
  // name must use that string.
  r.Asset<BoardPositionGameEvent>("Vector2DGameEvent").Base<EntityAsset>();
  r.Asset<BoosterTutorialStartEvent>("BoosterTutorialStartEvent").Base<EntityAsset>();
  r.Component<LevelTutorial>("LevelTutorial");
  r.Component<LevelTutorialUIManager>("LevelTutorialUIManager");
  r.Component<BoosterTutorialManager>("BoosterTutorialManager");
  r.Component<TutorialPopup>("TutorialPopup");
  r.Component<NewElementTutorial>("NewElementTutorial");
  r.Component<BoosterLevelTutorial>("BoosterLevelTutorial");
  r.Component<BombLevelTutorial>("BombLevelTutorial");
  r.Component<SwapLevelTutorial>("SwapLevelTutorial");
  r.Component<TimeLevelTutorial>("TimeLevelTutorial");
  r.Component<SwapLevelTool>("SwapLevelTool");
  r.Component<BrickObstacle>("BrickObstacle");
  r.Component<BrickObstacleManager>("BrickObstacleManager");
  r.Component<GameGrid>("GameGrid");
  r.Component<GameGridSetting>("GameGridSetting");
  // GameGrid derives a piece kind's traits from the parts its template carries: MovablePiece makes
  // it movable, ColorPiece coloured and ClearablePiece clearable.
  r.Component<GamePiece>("GamePiece");
  r.Component<MovablePiece>("MovablePiece");
  r.Component<ColorPiece>("ColorPiece");
  r.Component<ClearablePiece>("ClearablePiece");
  // GroupPiece gives an item its size in cells. With a MovableGroupPiece the item is moved over a
  // given time; without one it is placed at once.
  r.Component<GroupPiece>("GroupPiece");
  r.Component<MovableGroupPiece>("MovableGroupPiece");
}

}  // namespace game
