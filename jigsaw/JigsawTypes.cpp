// Registers the jigsaw's types: the board data, the play screen's components and the reward kinds.
#include "engine/reflect/Registry.h"
#include "jigsaw/BoardController.h"
#include "jigsaw/BoardSlot.h"
#include "jigsaw/BoardSlotSpawner.h"
#include "jigsaw/ChestMilestone.h"
#include "jigsaw/InfiniteLoop.h"
#include "jigsaw/JigsawCodecs.h"
#include "jigsaw/JigsawDataHandler.h"
#include "jigsaw/JigsawEarn.h"
#include "jigsaw/JigsawRewardKinds.h"
#include "jigsaw/JigsawPickers.h"
#include "jigsaw/PuzzleView.h"
#include "jigsaw/ScrollClampEnds.h"
#include "jigsaw/JigsawToolPopups.h"
#include "jigsaw/JigsawTools.h"
#include "jigsaw/PiecePuzzle.h"
#include "jigsaw/PuzzleBoardData.h"
#include "jigsaw/PuzzleBoardDataEvent.h"
#include "jigsaw/PuzzleContainer.h"
#include "jigsaw/PuzzleData.h"
#include "jigsaw/PuzzleGamePlay.h"
#include "jigsaw/PuzzleGamePlayReward.h"
#include "jigsaw/ScrollViewController.h"
#include "jigsaw/ScrollViewSlot.h"
#include "jigsaw/ScrollViewSpawner.h"

namespace game {

// Declared here by hand instead of through a header, so the signature has to match the definition;
// a difference would surface only at link time.
void RegisterPuzzleRewards(engine::Registry& r);

// Each call ties a C++ type to a string name, with assets, enums and components going through
// separate calls. The name is a plain literal that the compiler does not compare with the type, so
// renaming a class leaves the string as it was, and a copied line needs both halves changed.
void RegisterJigsawTypes(engine::Registry& r) {
  r.Asset<PuzzleData>("PuzzleData");
  r.Asset<PuzzleBoardData>("PuzzleBoardData");
  r.Asset<PuzzleChapterData>("PuzzleChapterData");
  r.Asset<PuzzleContainer>("PuzzleContainer");
  r.Asset<PuzzleBoardDataEvent>("PuzzleBoardDataEvent");
  // C++ cannot list an enum's members by itself, so the name and value pairs are spelled out. A
  // member added to one of these enums also needs a pair here before the registry can know it by
  // name.
  r.Enum<RewardType>({{"Reward_1", RewardType::Reward_1}, {"Reward_2", RewardType::Reward_2}, {"Reward_3", RewardType::Reward_3}});
  r.Enum<ClampMode>({{"Manual", ClampMode::Manual}, {"BuiltIn", ClampMode::BuiltIn}});
  r.Enum<SwitchPageDirection>({{"RightToLeft", SwitchPageDirection::RightToLeft}, {"LeftToRight", SwitchPageDirection::LeftToRight}});
  r.Enum<CompactMode>({{"RemoveHoles", CompactMode::RemoveHoles}});
  r.Component<BoardSlot>("BoardSlot");
  r.Component<BoardSlotSpawner>("BoardSlotSpawner");
  r.Component<BoardController>("BoardController");
  r.Component<PiecePuzzle>("PiecePuzzle");
  r.Component<ScrollViewSlot>("ScrollViewSlot");
  r.Component<ScrollViewController>("ScrollViewController");
  r.Component<ScrollViewSpawner>("ScrollViewSpawner");
  r.Component<JigsawDataHandler>("JigsawDataHandler");
  r.Asset<RewardPerMilestone>("RewardPerMilestone");
  r.Component<ChestMilestone>("ChestMilestone");
  r.Component<RewardPuzzlePopUp>("RewardPuzzlePopUp");
  r.Component<PuzzleUI>("PuzzleUI");
  r.Component<JigsawToast>("JigsawToast");
  r.Component<EarnPieceButton>("EarnPieceButton");
  r.Component<EarnPiecePopup>("EarnPiecePopup");
  r.Component<PuzzleGamePlayReward>("PuzzleGamePlayReward");
  r.Component<PuzzleGamePlay>("PuzzleGamePlay");
  r.Component<IL_ItemKey>("IL_ItemKey");
  r.Component<IL_BufferMarker>("IL_BufferMarker");
  r.Component<InfiniteLoop>("InfiniteLoop");
  r.Component<RewardAware>("RewardAware");
  r.Component<PuzzleChapterPage>("PuzzleChapterPage");
  r.Component<PuzzleView>("PuzzleView");
  r.Component<JigSawChapterUI>("JigSawChapterUI");
  r.Component<JigsawChapterSelectController>("JigsawChapterSelectController");
  r.Component<PartSequenceDropdown>("PartSequenceDropdown");
  r.Component<ChapterDropdown>("ChapterDropdown");
  r.Component<ScrollClampEnds>("ScrollClampEnds");
  // The base is registered beside the five tools derived from it. Each tool declares a static
  // Reflect of its own that hides ToolPuzzle's, so a new tool needs both its own Reflect and its
  // own line here.
  r.Component<ToolPuzzle>("ToolPuzzle");
  r.Component<ToolShowBackGround>("ToolShowBackGround");
  r.Component<ToolHint>("ToolHint");
  r.Component<ToolMorePieces>("ToolMorePieces");
  r.Component<ToolDisplayNumber>("ToolDisplayNumber");
  r.Component<ToolResetPieces>("ToolResetPieces");
  r.Component<OutOfToolPopup>("OutOfToolPopup");
  r.Component<ResetPuzzlePopup>("ResetPuzzlePopup");
  r.Component<PuzzleCompletePopup>("PuzzleCompletePopup");
  r.Asset<PuzzleRewad>("PuzzleRewad");
  r.Asset<ToolHintData>("ToolHintData");
  r.Asset<ToolGetPuzzleData>("ToolGetPuzzleData");
  r.Asset<ToolDisplayNumberData>("ToolDisplayNumberData");
  r.Asset<ToolShowBackGroundData>("ToolShowBackGroundData");
  r.Asset<PuzzleRewardData>("PuzzleRewardData");
  // The reward kinds go into the same registry, so a caller of this function gets them without a
  // second call.
  RegisterPuzzleRewards(r);
}

// A separate entry point: RegisterJigsawTypes does not call it, so a program that needs these two
// components has to call both functions with its registry.
void RegisterJigsawEffectTypes(engine::Registry& r) {
  r.Component<PiecePuzzleGenerationBase>("PiecePuzzleGenerationBase");
  r.Component<ImmortalHeartGenerationBase>("ImmortalHeartGenerationBase");
}

}  // namespace game
