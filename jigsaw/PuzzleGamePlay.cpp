/*
 * Runs the popup in which a jigsaw board is played: it ties the board, tray and reward bar to the
 * data handler it receives, serves the tool buttons and saves progress. BeforeShow needs a handler
 * whose current board is playable; otherwise no board is set, and the guards on showing_ and
 * CurrentBoard keep saving and the tool buttons off. A tool button uses stock or opens a popup,
 * and added tools arrive through an event. Saving happens on focus loss, on quit and in Close,
 * only while the handler still has this popup's board.
 */
#include "jigsaw/PuzzleGamePlay.h"

#include <spdlog/spdlog.h>

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/runner/App.h"
#include "framework/variables/Variables.h"
#include "services/analytics/FeatureManager.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shell/popups/PopupManager.h"
#include "shell/localization/Localization.h"
#include "jigsaw/BoardController.h"
#include "jigsaw/BoardSlotSpawner.h"
#include "jigsaw/JigsawCounters.h"
#include "jigsaw/JigsawDataHandler.h"
#include "jigsaw/JigsawToolPopups.h"
#include "jigsaw/PuzzleBoardData.h"
#include "jigsaw/PuzzleBoardDataEvent.h"
#include "jigsaw/PuzzleGamePlayReward.h"
#include "jigsaw/ScrollViewSpawner.h"

namespace game {

namespace {
PuzzleGamePlay* gShowing = nullptr;  // set while a popup shows a board, cleared when it stops listening
}

// Close drops showing_ while gShowing may still point here, so both are tested and a popup that is
// closing is not reported.
PuzzleGamePlay* PuzzleGamePlay::Showing() { return gShowing && gShowing->showing_ && gShowing->CurrentBoard() ? gShowing : nullptr; }

JigsawDataHandler* PuzzleGamePlay::jigsawDataHandler() const { return handler_.Get(); }
PuzzleBoardData* PuzzleGamePlay::CurrentBoard() const { return currentBoard_.Get(); }

void PuzzleGamePlay::Initialize() {
  // The counters are loaded before the labels are written, because the labels show the counters'
  // current values.
  RequestLoadInt(piece.Get());
  RequestLoadInt(morePieces.Get());
  RequestLoadInt(hint.Get());
  RequestLoadInt(totalPiece.Get());
  UpdateTextQuantity();
}

// The callbacks capture `this`, so the subscriptions are kept in members and must be released by
// StopListenEvents before the popup goes away.
void PuzzleGamePlay::ListenEvents() {
  if (auto* e = ClosePuzzleGamePopup.Get()) closeSub_ = e->Listen([this] { Close(); });
  if (auto* e = onAddQuantityTool.Get()) toolSub_ = e->Listen([this](const int32_t& n) { HandleAddToolReward(n); });
  // Losing focus is a save point as well as quitting, because a mobile system can end a background
  // app without a quit event.
  focusSub_ = App::OnFocusEvent([this](bool focused) {
    if (!focused) SaveIfShowing();
  });
  quitSub_ = App::OnQuitEvent([this] { SaveIfShowing(); });
}

void PuzzleGamePlay::StopListenEvents() {
  // Cleared only if it still points here, so another popup that has since shown a board keeps its
  // entry.
  if (gShowing == this) gShowing = nullptr;
  closeSub_.Reset();
  toolSub_.Reset();
  focusSub_.Reset();
  quitSub_.Reset();
}

void PuzzleGamePlay::SaveIfShowing() {
  // Only the board this popup shows is saved, and only while it shows it: the handler's board may
  // have moved on, and a hidden popup's table no longer holds that board's pieces.
  JigsawDataHandler* h = handler_.Get();
  if (!showing_ || !h || !CurrentBoard() || h->GetCurrentBoardData() != CurrentBoard() || h->IsRestoring()) return;
  h->SaveNow();
}

void PuzzleGamePlay::RequestLoadInt(IntVariable* v) { jigsaw_counters::Load(v); }

void PuzzleGamePlay::UpdateTextQuantity() {
  if (auto* t = hintQuantity.Get()) t->SetText(std::to_string(jigsaw_counters::Value(hint.Get())));
  if (auto* t = morePiecesQuantity.Get()) t->SetText(std::to_string(jigsaw_counters::Value(morePieces.Get())));
}

// Reads the digits between the prefix and "_Board": "ChapterSprite12_Board3" becomes "12_Board3"
// and gives 12. A name of any other form gives 1.
int PuzzleGamePlay::ChapterNumberOf(const std::string& name) {
  if (name.rfind("ChapterSprite", 0) != 0 || name.find("_Board") == std::string::npos) return 1;
  std::string rest = name;
  for (size_t at; (at = rest.find("ChapterSprite")) != std::string::npos;) rest.erase(at, 13);
  const std::string head = rest.substr(0, rest.find("_Board"));
  // Nine digits always fit a 32-bit int, while ten may not, and std::stoi throws when the value is
  // out of range.
  if (head.empty() || head.size() > 9) return 1;
  // std::isdigit is undefined for a negative char, hence the cast. Signs and spaces are refused
  // too, so std::stoi sees digits only.
  for (char c : head)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 1;
  return std::stoi(head);
}

void PuzzleGamePlay::SetChapterTitle(const PuzzleBoardData* board) {
  LocalizedText* title = titleChapter.Get();
  if (!title || !board) return;
  const std::string& key = board->key();
  // Takes what follows the last slash of the key; a key without a slash is used whole.
  const std::string name = key.substr(key.find_last_of('/') == std::string::npos ? 0 : key.find_last_of('/') + 1);
  title->SetText("key_chapter", {std::to_string(ChapterNumberOf(name))});
}

void PuzzleGamePlay::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // What the previous showing left is dropped before any early return, so a refused board cannot
  // leave the old one in place. closing_ must be false again, or Close would return at once.
  closing_ = false;
  currentBoard_ = nullptr;
  handler_.Reset();
  // any_cast matches the exact type, so the sender must pack a JigsawDataHandler*. Another type
  // gives null here, and the second test below catches a packed null pointer.
  JigsawDataHandler* const* h = std::any_cast<JigsawDataHandler*>(&data);
  if (!h || !*h) return;
  handler_ = engine::Ref<JigsawDataHandler>(*h);
  PuzzleBoardData* board = (*h)->GetCurrentBoardData();
  if (!board) {
    spdlog::warn("JigSawDataHandler received but BoardData is NULL. Cannot setup board.");
    return;
  }
  if (!board->IsPlayable()) {
    spdlog::error("[PuzzleGamePlay] {} did not pass its load check; it cannot be played", board->key());
    return;
  }
  currentBoard_ = board;
  showing_ = true;
  // From here on Showing() returns this popup, even while the rest of the setup is still running.
  gShowing = this;
  JigsawDataHandler* handler = *h;
  if (auto* bar = puzzleGamePlayReward.Get()) {
    bar->jigsawDataHandler.Set(handler);
    handler->puzzleGamePlayReward = puzzleGamePlayReward;
  }
  SetChapterTitle(board);
  // The handler gets its references and the slots are spawned before ApplyLoadedSaveVisuals is
  // called, so that call works on this popup's table and tray.
  handler->boardController = boardController;
  handler->Inventory = scrollViewSpawner;
  handler->scroll = scroll;
  if (BoardController* bc = boardController.Get())
    if (BoardSlotSpawner* spawner = bc->boardSlotSpawner.Get()) {
      // SpawnSlots takes no argument, so the board has to be set on the spawner first.
      spawner->Board = board;
      spawner->SpawnSlots();
    }
  if (ScrollViewSpawner* tray = scrollViewSpawner.Get()) tray->Jigdata = handler;
  if (auto* e = onResetCorrectCount.Get()) e->Raise(JigsawDataHandler::GetSavedPieceQuantity(board->persistentId));
  if (auto* e = onBoardSelectedEvent.Get()) e->Raise(board);
  if (auto* bar = puzzleGamePlayReward.Get()) bar->ConfigureForNewBoard(board);
  handler->ApplyLoadedSaveVisuals();
  UpdateTextQuantity();
}

// Tool 2 adds stock and uses one unit at once: from a stock of 0 with morePuzzleAmount 3, it
// leaves 2 and gives 8 pieces. Tool 1 only adds hints, and other values just refresh the labels.
void PuzzleGamePlay::HandleAddToolReward(int tool) {
  if (tool == 2) {
    jigsaw_counters::Add(morePieces.Get(), morePuzzleAmount);
    AddPieceToUser();
  } else if (tool == 1) {
    jigsaw_counters::Add(hint.Get(), hintAmount);
  }
  UpdateTextQuantity();
}

void PuzzleGamePlay::AddPieceToUser() {
  // The events raised below run listeners, and one that led back here would spend a second unit
  // within the same call.
  if (addingPieces_) return;
  addingPieces_ = true;
  // The destructor resets the flag on every way out, including the early return for an empty
  // stock; a flag left set would disable the tool.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{addingPieces_};
  // The stock is spent and stored before the pieces are given, so a restart cannot pay them twice.
  if (jigsaw_counters::Value(morePieces.Get()) <= 0) return;
  jigsaw_counters::Add(morePieces.Get(), -1);
  jigsaw_counters::Add(totalPiece.Get(), 8);
  if (auto* e = onActiveMorePiecesTool.Get()) e->Raise();
  if (auto* e = onUpdateTotalPieceNumber.Get()) e->Raise();
  UpdateTextQuantity();
}

// The template is defined in this source file, so a popup type can only be opened through it from
// here. A popup that is hidden or closing opens nothing.
template <typename P>
void PuzzleGamePlay::ShowToolPopup(std::any data) {
  if (!showing_ || closing_) return;
  PopupManagerBase* menu = PopupManagerRegister::Get(EPopupManagerType::Menu);
  if (!menu) {
    spdlog::warn("[PuzzleGamePlay] no \"Menu\" popup manager; the tool popup cannot open");
    return;
  }
  menu->Show<P>(true, true, std::move(data), PopupShowOption::DoNothing);
}

// The packed int tells the popup which button asked: 0 background, 1 hint, 2 more pieces, 3
// display number. 1 and 2 are the same codes HandleAddToolReward takes.
void PuzzleGamePlay::OnBackgroundBtnClicked() { ShowToolPopup<OutOfToolPopup>(std::any(0)); }
void PuzzleGamePlay::OnDisplayNumberBtnClicked() { ShowToolPopup<OutOfToolPopup>(std::any(3)); }
void PuzzleGamePlay::OnResetPieceBtnClicked() { ShowToolPopup<ResetPuzzlePopup>(std::any()); }

void PuzzleGamePlay::OnHintBtnClicked() {
  if (!showing_ || closing_) return;
  if (jigsaw_counters::Value(hint.Get()) > 0) {
    // No hint is spent here. The labels are refreshed after the raise, so they show a change a
    // listener made during it.
    if (auto* e = onActiveHintTool.Get()) e->Raise();
    UpdateTextQuantity();
    return;
  }
  ShowToolPopup<OutOfToolPopup>(std::any(1));
}

void PuzzleGamePlay::OnMorePieceBtnClicked() {
  if (!showing_ || closing_) return;
  if (jigsaw_counters::Value(morePieces.Get()) > 0) {
    // AddPieceToUser tests the stock again, because HandleAddToolReward calls it without this
    // check.
    AddPieceToUser();
    return;
  }
  ShowToolPopup<OutOfToolPopup>(std::any(2));
}

void PuzzleGamePlay::Close() {
  // Close can come from the event or be called by name, so a second call does nothing and the
  // save, events and tracking happen once per showing. BeforeShow makes it work again.
  if (closing_) return;
  closing_ = true;
  PuzzleBoardData* board = CurrentBoard();
  // Saved before showing_ drops and before the events go out, while the handler is known to have
  // this board.
  if (JigsawDataHandler* h = handler_.Get(); h && board && h->GetCurrentBoardData() == board) h->SaveNow();
  showing_ = false;
  if (auto* e = onUpdateTotalPiece.Get()) e->Raise(0);
  if (auto* bar = puzzleGamePlayReward.Get()) bar->ConfigureForNewBoard(board);
  // The feature timer writes the open time into its variable when it stops, so it stops first.
  if (auto* e = featureCloseEvent.Get()) e->Raise(FeatureCloseInfo{"jigsaw"});
  if (auto* a = trackingFeatureCloseAnalytics.Get()) {
    const double index = featureOpenIndex ? double(featureOpenIndex->GetValue()) : 0.0;
    // The play time is multiplied by 1000 and cut to a whole number: 12.3456 is sent as 12345. An
    // unset variable is sent as 0.
    const double ms = featureDurationPlay ? double(int64_t(double(featureDurationPlay->GetValue()) * 1000.0)) : 0.0;
    a->TrackEvent(std::string("jigsaw"), index, std::string("none"), ms);
  }
  if (auto* e = onHideBannerAdEvent.Get()) e->Raise();
  if (auto* e = UpdateUIChapterPage.Get()) e->Raise();
  // The base close comes last, after the save and the events that need the board.
  PopupUI::Close();
}

void PuzzleGamePlay::CleanUp() {
  // gShowing is a raw pointer, so it is dropped here as well as in StopListenEvents; left set,
  // Showing() would read a destroyed popup.
  if (gShowing == this) gShowing = nullptr;
}

// Resets the state even when the dismissal did not go through Close. Afterwards CurrentBoard gives
// none until BeforeShow accepts a board.
void PuzzleGamePlay::AfterDismissed() {
  showing_ = false;
  currentBoard_ = nullptr;
  PopupUI::AfterDismissed();
}

void PuzzleGamePlay::Reflect(engine::TypeBuilder<PuzzleGamePlay>& t) {
  t.Base<PopupUI>();
  t.Field("scrollViewSpawner", &PuzzleGamePlay::scrollViewSpawner)
      .Field("boardController", &PuzzleGamePlay::boardController)
      .Field("scroll", &PuzzleGamePlay::scroll)
      .Field("puzzleGamePlayReward", &PuzzleGamePlay::puzzleGamePlayReward)
      .Field("piece", &PuzzleGamePlay::piece)
      .Field("totalPiece", &PuzzleGamePlay::totalPiece)
      .Field("morePieces", &PuzzleGamePlay::morePieces)
      .Field("hint", &PuzzleGamePlay::hint)
      .Field("hintQuantity", &PuzzleGamePlay::hintQuantity)
      .Field("morePiecesQuantity", &PuzzleGamePlay::morePiecesQuantity)
      .Field("titleChapter", &PuzzleGamePlay::titleChapter)
      .Field("onActiveMorePiecesTool", &PuzzleGamePlay::onActiveMorePiecesTool)
      .Field("onActiveHintTool", &PuzzleGamePlay::onActiveHintTool)
      .Field("onAddQuantityTool", &PuzzleGamePlay::onAddQuantityTool)
      .Field("onBoardSelectedEvent", &PuzzleGamePlay::onBoardSelectedEvent)
      .Field("onUpdateTotalPieceNumber", &PuzzleGamePlay::onUpdateTotalPieceNumber)
      .Field("ClosePuzzleGamePopup", &PuzzleGamePlay::ClosePuzzleGamePopup)
      .Field("onUpdateTotalPiece", &PuzzleGamePlay::onUpdateTotalPiece)
      .Field("onResetCorrectCount", &PuzzleGamePlay::onResetCorrectCount)
      .Field("UpdateUIChapterPage", &PuzzleGamePlay::UpdateUIChapterPage)
      .Field("trackingFeatureCloseAnalytics", &PuzzleGamePlay::trackingFeatureCloseAnalytics)
      .Field("featureOpenIndex", &PuzzleGamePlay::featureOpenIndex)
      .Field("featureDurationPlay", &PuzzleGamePlay::featureDurationPlay)
      .Field("featureCloseEvent", &PuzzleGamePlay::featureCloseEvent)
      .Field("onHideBannerAdEvent", &PuzzleGamePlay::onHideBannerAdEvent)
      .Field("hintAmount", &PuzzleGamePlay::hintAmount)
      .Field("morePuzzleAmount", &PuzzleGamePlay::morePuzzleAmount);
  // The strings are separate from the methods they name, so renaming a method in C++ leaves its
  // registered name unchanged.
  t.Method("Close", &PuzzleGamePlay::Close)
      .Method("OnBackgroundBtnClicked", &PuzzleGamePlay::OnBackgroundBtnClicked)
      .Method("OnHintBtnClicked", &PuzzleGamePlay::OnHintBtnClicked)
      .Method("OnMorePieceBtnClicked", &PuzzleGamePlay::OnMorePieceBtnClicked)
      .Method("OnDisplayNumberBtnClicked", &PuzzleGamePlay::OnDisplayNumberBtnClicked)
      .Method("OnResetPieceBtnClicked", &PuzzleGamePlay::OnResetPieceBtnClicked);
}

}  // namespace game
