/*
 * Turns a count of correct pieces into the bar's fill, its label and the state of the chests. The
 * count arrives by event while a board is played, or from the board's save through
 * ConfigureForNewBoard, and both ways end in HandleUpdateProgressBar. The owned-piece counter runs
 * apart from this: it is read afresh from its variable on enable and on its own event.
 */
#include "jigsaw/PuzzleGamePlayReward.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/variables/Variables.h"
#include "jigsaw/ChestMilestone.h"
#include "jigsaw/JigsawCounters.h"
#include "jigsaw/JigsawDataHandler.h"
#include "jigsaw/PuzzleBoardData.h"

namespace game {

void PuzzleGamePlayReward::ListenEvents() {
  if (auto* e = onUpdateTotalPieceNumber.Get()) totalSub_ = e->Listen([this] { UpdateText(); });
  if (auto* e = onUpdateCorrectPiece.Get()) countSub_ = e->Listen([this](const int32_t& n) { HandleUpdateProgressBar(n); });
  if (auto* e = onConfigProgressBar.Get()) configSub_ = e->Listen([this](const bool& on) { HandleConfigProgressBar(on); });
}

void PuzzleGamePlayReward::StopListenEvents() {
  totalSub_.Reset();
  countSub_.Reset();
  configSub_.Reset();
}

void PuzzleGamePlayReward::DoEnable() {
  UpdateText();
  if (auto* o = OwnedPuzzleUI.Get()) o->SetActive(isGamePlay);
}

// The stored count, the label and the fill are all held within the board's range: 21 gives
// "21/105" and a fill of 0.2, while 120 gives "105/105" and a full bar. The chests get the limited
// count, not the raw one.
void PuzzleGamePlayReward::HandleUpdateProgressBar(int n) {
  correctPiece = std::clamp(n, 0, TOTAL_PIECES);
  if (auto* img = loadingProgress.Get()) img->fillAmount = std::clamp(float(n) / float(TOTAL_PIECES), 0.f, 1.f);
  if (auto* t = percentText.Get()) t->SetText(fmt::format("{}/{}", correctPiece, TOTAL_PIECES));
  for (auto& c : chests)
    if (ChestMilestone* chest = c.Get()) {
      chest->SetCorrectPieceCount(correctPiece);
    }
}

void PuzzleGamePlayReward::HandleConfigProgressBar(bool on) {
  if (auto* p = progressBar.Get()) p->SetActive(on);
}

void PuzzleGamePlayReward::UpdateText() {
  if (auto* t = puzzlePieceOwnedText.Get()) t->SetText(std::to_string(jigsaw_counters::Value(TotalPiece.Get())));
}

// Each chest must know its board and the saved count before UpdateChestMilestone works out its
// state, so the three steps keep this order. The bar comes last and passes the count, now limited
// to the range, to the chests once more. Without a handler, chests or a board nothing changes.
void PuzzleGamePlayReward::ConfigureForNewBoard(const PuzzleBoardData* board) {
  if (!jigsawDataHandler.Get() || chests.empty() || !board) {
    spdlog::debug("initialCorrectPiece return");
    return;
  }
  const int n = JigsawDataHandler::GetSavedPieceQuantity(board->persistentId);
  spdlog::debug("initialCorrectPiece {}", n);
  for (auto& c : chests)
    if (ChestMilestone* chest = c.Get()) {
      chest->SetBoardContextAndLoadState(board);
      chest->correctPiece = n;
      chest->UpdateChestMilestone();
    }
  HandleUpdateProgressBar(n);
}

// Empty slots in the list are skipped and the first match wins; callers must expect nullptr.
ChestMilestone* PuzzleGamePlayReward::ChestAt(int atPoint) const {
  for (auto& c : chests)
    if (ChestMilestone* chest = c.Get(); chest && chest->AtPoint == atPoint) return chest;
  return nullptr;
}

void PuzzleGamePlayReward::Reflect(engine::TypeBuilder<PuzzleGamePlayReward>& t) {
  t.Base<SceneEntity>();
  t.Field("progressBar", &PuzzleGamePlayReward::progressBar)
      .Field("loadingProgress", &PuzzleGamePlayReward::loadingProgress)
      .Field("percentText", &PuzzleGamePlayReward::percentText)
      .Field("puzzlePieceOwnedText", &PuzzleGamePlayReward::puzzlePieceOwnedText)
      .Field("TotalPiece", &PuzzleGamePlayReward::TotalPiece)
      .Field("OwnedPuzzleUI", &PuzzleGamePlayReward::OwnedPuzzleUI)
      .Field("JigsawDataHandler", &PuzzleGamePlayReward::jigsawDataHandler)
      .Field("chests", &PuzzleGamePlayReward::chests)
      .Field("onUpdateTotalPieceNumber", &PuzzleGamePlayReward::onUpdateTotalPieceNumber)
      .Field("onUpdateCorrectPiece", &PuzzleGamePlayReward::onUpdateCorrectPiece)
      .Field("onConfigProgressBar", &PuzzleGamePlayReward::onConfigProgressBar)
      .Field("isGamePlay", &PuzzleGamePlayReward::isGamePlay);
}

}  // namespace game
