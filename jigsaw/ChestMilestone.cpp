/*
 * Pays milestone chests, draws their state and runs the popup that opens the last one. A click on
 * a ready chest goes through ClaimOf, chest_claims::Claim and AfterPayment; the Reward_3 chest
 * instead hands its board id to RewardPuzzlePopUp, which claims by itself and raises
 * onTakeThirdReward so that the chest redraws. Both paths meet in the stored claim flag, which
 * outranks the IsClaimed copy each chest keeps. A chest needs its board from
 * SetBoardContextAndLoadState before its piece count, because only the latter redraws it. PuzzleUI
 * shows the piece total again whenever its update event arrives.
 */
#include "jigsaw/ChestMilestone.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/data/Data.h"
#include "framework/variables/Variables.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/localization/TextFormat.h"
#include "shell/popups/PopupManager.h"
#include "ui/effects/GenerationData.h"
#include "ui/rewards/RewardData.h"
#include "ui/rewards/RewardManager.h"
#include "jigsaw/JigsawCounters.h"
#include "jigsaw/PuzzleBoardData.h"
#include "jigsaw/PuzzleData.h"

namespace game {

namespace {
// The number of copies is independent of the reward's amount; the callers here pass 10 for any
// count.
GenerationData Fly(engine::GameObject* from, engine::GameObject* to, int copies) {
  GenerationData d;
  d.from = engine::Ref<engine::GameObject>(from);
  d.to = engine::Ref<engine::GameObject>(to);
  d.number = copies;
  return d;
}
}  // namespace

// ---- the reward table ----

const std::vector<engine::AssetRef<RewardData>>* RewardPerMilestone::Get(int milestone) const {
  // Only the exact milestones match: 49 or 51 gives null, and Claim then refuses to pay.
  switch (milestone) {
    case RewardMilestone::firstReward: return &rewardsAt5;
    case RewardMilestone::SecReward: return &rewardsAt50;
    case RewardMilestone::FinalReward: return &rewardsAt105;
    default: return nullptr;
  }
}

void RewardPerMilestone::Reflect(engine::TypeBuilder<RewardPerMilestone>& t) {
  t.Base<EntityAsset>();
  t.Field("rewardsAt5", &RewardPerMilestone::rewardsAt5)
      .Field("rewardsAt50", &RewardPerMilestone::rewardsAt50)
      .Field("rewardsAt105", &RewardPerMilestone::rewardsAt105);
}

// ---- claims ----

namespace chest_claims {

// These strings are part of the stored claim key. Changing one would hide claims stored under the
// old text, and those chests would count as unclaimed again.
const char* RewardTypeName(RewardType t) {
  switch (t) {
    case RewardType::Reward_1: return "Reward_1";
    case RewardType::Reward_2: return "Reward_2";
    case RewardType::Reward_3: return "Reward_3";
  }
  return "Reward_1";
}

// Board "b1" with Reward_2 at 50 gives "CHEST:b1:Reward_2:50:CLAIMED". Boards without an id share
// one claim per slot and milestone.
std::string Key(const std::string& boardId, RewardType slot, int atPoint) {
  const std::string tail = std::string(RewardTypeName(slot)) + ":" + std::to_string(atPoint) + ":CLAIMED";
  return "CHEST:" + (boardId.empty() ? std::string("GLOBAL_FALLBACK") : boardId) + ":" + tail;
}

// Without an initialized store a chest reads as unclaimed, but Claim refuses to pay it then.
bool IsClaimed(const std::string& boardId, RewardType slot, int atPoint) {
  return Data::IsInitialized() && Data::Get<bool>(Key(boardId, slot, atPoint), false);
}

// Every test that can refuse the claim stands before the reward loop, so a false result means that
// nothing was granted. Keep new refusals above the loop as well. The manager is required even when
// the list holds only pieces.
bool Claim(const ChestClaim& c) {
  const std::string key = Key(c.boardId, c.slot, c.atPoint);
  if (!Data::IsInitialized()) {
    spdlog::warn("[ChestMilestone] no store; chest {} is not paid", key);
    return false;
  }
  if (Data::Get<bool>(key, false)) {
    spdlog::info("[ChestMilestone] {} is claimed already; nothing paid", key);
    return false;
  }
  const auto* list = c.table ? c.table->Get(c.atPoint) : nullptr;
  if (!list) {
    spdlog::warn("[ChestMilestone] Invalid AtPoint={}. Must be 5/50/105.", c.atPoint);
    return false;
  }
  if (!c.manager) {
    spdlog::warn("[ChestMilestone] no reward manager; chest {} stays ready", key);
    return false;
  }
  for (const auto& ref : *list) {
    const RewardData* r = ref.Get();
    if (!r) continue;
    // Pieces go straight to the piece counters and must not reach Collect as well, hence the
    // continue.
    if (r->Type() == ERewardType::Piece) {
      if (c.pieces) c.pieces->AddPiece(r->Count());
      else spdlog::warn("[ChestMilestone] no piece counters; {} pieces of {} not granted", r->Count(), key);
      continue;
    }
    c.manager->Collect(r, c.reason, c.placement, c.source);
  }
  // From here on a second claim with the same key stops at the test above. An empty reward list
  // also gets this far and is stored as claimed.
  Data::Set(key, true);
  spdlog::info("[ChestMilestone] {} paid", key);
  return true;
}

}  // namespace chest_claims

// ---- the chest ----

void ChestMilestone::Initialize() {
  UpdateChestMilestone();
  // IsClaimed is still false if no board has been loaded, so the big chest starts with its frame
  // hidden.
  if (SelectedReward == RewardType::Reward_3)
    if (engine::Image* f = FrameGift.Get(); f && !IsClaimed) f->gameObject()->SetActive(false);
}

void ChestMilestone::ListenEvents() {
  // Each chest with this event set subscribes, whatever its slot; CollectThirdReward filters out
  // the others.
  if (auto* e = onTakeThirdReward.Get()) thirdSub_ = e->Listen([this] { CollectThirdReward(); });
}

void ChestMilestone::StopListenEvents() { thirdSub_.Reset(); }

// Loads state without drawing it and leaves correctPiece as it was, so follow it with
// SetCorrectPieceCount, which does the redraw. A null board gives an empty id and thus the
// fallback key.
void ChestMilestone::SetBoardContextAndLoadState(const PuzzleBoardData* board) {
  boardStableId = board ? board->persistentId : std::string();
  IsClaimed = chest_claims::IsClaimed(boardStableId, SelectedReward, AtPoint);
  showPreview_ = false;
}

// The glow comes first because it relies on the cached IsClaimed; UpdateChestVisual then reads the
// store and puts the glow out if the chest turns out to be claimed.
void ChestMilestone::UpdateChestMilestone() {
  SetGlow(IsReady());
  UpdateChestVisual();
}

void ChestMilestone::UpdateChestVisual() {
  const bool claimed = chest_claims::IsClaimed(boardStableId, SelectedReward, AtPoint);
  engine::Image* frame = FrameGift.Get();
  // Including showPreview_ keeps an opened preview visible across redraws. For the other two slots
  // an unclaimed chest leaves the frame's active state untouched.
  if (SelectedReward == RewardType::Reward_3 && frame) frame->gameObject()->SetActive(claimed || showPreview_);
  if (claimed) {
    ChangeStatusColor();
    SetGlow(false);
    if (auto* m = Mark_Claim.Get()) m->SetActive(true);
    if (frame) frame->gameObject()->SetActive(true);
    if (ButtonBase* b = ButtonMilestone.Get()) b->SetInteractable(false);
  } else {
    RestoreStatusColor();
    // RestoreStatusColor brings back only the alpha, so the grey that dimming put into the frame's
    // red, green and blue has to be replaced here.
    if (frame) frame->color = engine::Color::White();
    if (auto* m = Mark_Claim.Get()) m->SetActive(false);
    // The button stays usable below the milestone because a click there shows the goal or the
    // preview.
    if (ButtonBase* b = ButtonMilestone.Get()) b->SetInteractable(true);
  }
}

void ChestMilestone::ChangeStatusColor() {
  // dimmed_ makes repeated calls harmless and tells RestoreStatusColor whether there is anything
  // to undo. The frame turns grey at about 0.31 per channel, while icons keep their colour and
  // drop to an alpha of about 0.39.
  if (dimmed_) return;
  dimmed_ = true;
  if (engine::Image* f = FrameGift.Get()) f->color = {79 / 255.f, 79 / 255.f, 79 / 255.f, 1};
  for (auto& icon : ItemIcon)
    if (engine::GameObject* o = icon.Get()) {
      if (auto* i = o->GetComponent<engine::Image>()) i->color.a = 100 / 255.f;
      if (auto* t = o->GetComponent<engine::Text>()) t->color.a = 100 / 255.f;
    }
}

void ChestMilestone::RestoreStatusColor() {
  if (!dimmed_) return;
  dimmed_ = false;
  // Alpha goes back to 1, not to a remembered value, so an icon designed half transparent would
  // come back opaque.
  if (engine::Image* f = FrameGift.Get()) f->color.a = 1;
  for (auto& icon : ItemIcon)
    if (engine::GameObject* o = icon.Get()) {
      if (auto* i = o->GetComponent<engine::Image>()) i->color.a = 1;
      if (auto* t = o->GetComponent<engine::Text>()) t->color.a = 1;
    }
}

ChestClaim ChestMilestone::ClaimOf() const {
  ChestClaim c;
  c.boardId = boardStableId;
  c.slot = SelectedReward;
  c.atPoint = AtPoint;
  c.table = RewardsSO.Get();
  c.manager = rewardManager.Get();
  c.pieces = puzzleData.Get();
  c.reason = resourceReason;
  c.placement = placement;
  // The chest itself stands in as the source when no itemUI is set.
  c.source = itemUI.Get() ? itemUI.Get() : gameObject();
  return c;
}

void ChestMilestone::SetCorrectPieceCount(int n) {
  correctPiece = n;
  UpdateChestMilestone();
}

void ChestMilestone::SetGlow(bool on) {
  if (auto* g = Light_chest.Get()) g->SetActive(on);
}

void ChestMilestone::OnShowReward() {
  // For the big chest each click flips the preview: the first shows the frame, the next hides it.
  // A claimed chest of any slot does nothing here.
  if (SelectedReward == RewardType::Reward_3 && !IsClaimed) {
    showPreview_ = !showPreview_;
    if (engine::Image* f = FrameGift.Get()) f->gameObject()->SetActive(showPreview_);
    return;
  }
  if (!IsClaimed) OnShowToastReward();
}

void ChestMilestone::OnShowToastReward() {
  // The text follows the slot, not AtPoint, so a changed milestone needs its message changed too.
  if (SelectedReward == RewardType::Reward_1) {
    if (auto* e = onShowMessageReward1Event.Get()) e->Raise(std::string("Complete 5 pieces!"));
  } else if (SelectedReward == RewardType::Reward_2) {
    if (auto* e = onShowMessageReward2Event.Get()) e->Raise(std::string("Complete 50 pieces!"));
  }
}

void ChestMilestone::OnClickReward() {
  // The stored flag is read again because the claim may have been made elsewhere, for example by
  // the popup.
  IsClaimed = chest_claims::IsClaimed(boardStableId, SelectedReward, AtPoint);
  // Reaching the milestone exactly is enough: with AtPoint 50, a count of 49 shows the goal and 50
  // goes on to the payment.
  if (correctPiece < AtPoint || IsClaimed) {
    OnShowReward();
    return;
  }
  if (SelectedReward == RewardType::Reward_3) {
    // The manager is looked up before the close event is raised, so a missing one leaves the game
    // popup open.
    PopupManagerBase* menu = PopupManagerRegister::Get(EPopupManagerType::Menu);
    if (!menu) {
      spdlog::warn("[ChestMilestone] no \"Menu\" popup manager; the chest popup cannot open");
      return;
    }
    if (auto* e = ClosePuzzleGamePopup.Get()) e->Raise();
    // BeforeShow casts the data to exactly ChestPopupData; another type in the std::any would
    // arrive there as no board.
    menu->Show<RewardPuzzlePopUp>(true, true, std::any(ChestPopupData{boardStableId}), PopupShowOption::DoNothing);
    return;
  }
  CollectReward();
}

// Does not test the piece count; OnClickReward has done that. A refused claim leaves the chest's
// look and IsClaimed unchanged.
bool ChestMilestone::CollectReward() {
  const ChestClaim c = ClaimOf();
  if (!chest_claims::Claim(c)) return false;
  AfterPayment(c);
  return true;
}

void ChestMilestone::CollectThirdReward() {
  // The chest popup has paid against the stored key; this chest only shows that state.
  if (SelectedReward != RewardType::Reward_3) return;
  // Read from the store, not simply set to true, because the popup raises its event even when its
  // claim paid nothing.
  IsClaimed = chest_claims::IsClaimed(boardStableId, SelectedReward, AtPoint);
  UpdateChestMilestone();
}

// Grants nothing: Claim has already paid, and this walks the same list again only to raise
// messages and icon flights and to redraw.
void ChestMilestone::AfterPayment(const ChestClaim& c) {
  IsClaimed = true;
  const auto* list = c.table ? c.table->Get(AtPoint) : nullptr;
  // The conditional yields a temporary vector that the loop keeps alive, so a null table or list
  // simply means no rounds.
  for (const auto& ref : list ? *list : std::vector<engine::AssetRef<RewardData>>{}) {
    const RewardData* r = ref.Get();
    if (!r) continue;
    const std::string amount = FormatText(stringClaimReward, {std::to_string(r->Count())});
    switch (r->Type()) {
      case ERewardType::Coin:
        if (auto* e = onSetMoveToEvent.Get(); e && homeButtonePos) e->Raise(homeButtonePos.Get());
        if (auto* e = onShowMessageCoinEvent.Get()) e->Raise(amount);
        break;
      case ERewardType::Heart_Immortal:
        if (auto* e = onShowMessageHeartEvent.Get()) e->Raise(FormatText(stringClaimReward, {r->CountString()}));
        if (auto* e = immortalHeartGenerationEvent.Get())
          e->Raise(Fly(itemUI.Get(), homeButtonePos.Get(), 10));
        break;
      case ERewardType::Piece:
        // Must come after the payment, since PuzzleUI ignores the number sent and reads its
        // counter.
        if (auto* e = onUpdateTotalPiece.Get()) e->Raise(r->Count());
        if (auto* e = piecePuzzleGenerationEvent.Get())
          e->Raise(Fly(gameObject(), puzzlePos.Get(), 10));
        if (auto* e = onShowMessagePieceEvent.Get()) e->Raise(amount);
        break;
      // Other reward types were still handed to the manager by Claim; they just get no message or
      // flight here.
      default:
        break;
    }
  }
  if (auto* m = Mark_Claim.Get()) m->SetActive(true);
  if (auto* g = Light_chest.Get()) g->SetActive(false);
  if (engine::Image* f = FrameGift.Get()) f->gameObject()->SetActive(true);
  UpdateChestVisual();
  // Does nothing if UpdateChestVisual has already dimmed the chest.
  ChangeStatusColor();
}

void ChestMilestone::Reflect(engine::TypeBuilder<ChestMilestone>& t) {
  // The board id, piece count and claim flag are not registered; they are filled in at run time.
  t.Base<SceneEntity>();
  t.Field("SelectedReward", &ChestMilestone::SelectedReward)
      .Field("AtPoint", &ChestMilestone::AtPoint)
      .Field("onTakeThirdReward", &ChestMilestone::onTakeThirdReward)
      .Field("ClosePuzzleGamePopup", &ChestMilestone::ClosePuzzleGamePopup)
      .Field("ButtonMilestone", &ChestMilestone::ButtonMilestone)
      .Field("Light_chest", &ChestMilestone::Light_chest)
      .Field("Mark_Claim", &ChestMilestone::Mark_Claim)
      .Field("FrameGift", &ChestMilestone::FrameGift)
      .Field("ItemIcon", &ChestMilestone::ItemIcon)
      .Field("itemUI", &ChestMilestone::itemUI)
      .Field("puzzlePos", &ChestMilestone::puzzlePos)
      .Field("homeButtonePos", &ChestMilestone::homeButtonePos)
      .Field("onShowMessageCoinEvent", &ChestMilestone::onShowMessageCoinEvent)
      .Field("onShowMessagePieceEvent", &ChestMilestone::onShowMessagePieceEvent)
      .Field("onShowMessageHeartEvent", &ChestMilestone::onShowMessageHeartEvent)
      .Field("onShowMessageReward1Event", &ChestMilestone::onShowMessageReward1Event)
      .Field("onShowMessageReward2Event", &ChestMilestone::onShowMessageReward2Event)
      .Field("onSetMoveToEvent", &ChestMilestone::onSetMoveToEvent)
      .Field("stringClaimReward", &ChestMilestone::stringClaimReward)
      .Field("RewardsSO", &ChestMilestone::RewardsSO)
      .Field("resourceReason", &ChestMilestone::resourceReason)
      .Field("placement", &ChestMilestone::placement)
      .Field("rewardManager", &ChestMilestone::rewardManager)
      .Field("puzzleData", &ChestMilestone::puzzleData)
      .Field("onUpdateTotalPiece", &ChestMilestone::onUpdateTotalPiece)
      .Field("piecePuzzleGenerationEvent", &ChestMilestone::piecePuzzleGenerationEvent)
      .Field("immortalHeartGenerationEvent", &ChestMilestone::immortalHeartGenerationEvent);
  t.Method("OnClickReward", &ChestMilestone::OnClickReward);
}

// ---- the chest popup ----

void RewardPuzzlePopUp::DoEnable() {
  // Undoes what an earlier showing left behind: OnClaimReward hides the icons, and FinishFlight
  // swaps the tap button for the button group.
  PopupUI::DoEnable();
  if (auto* g = groupButton.Get()) g->SetActive(false);
  if (auto* r = rewardUI.Get()) r->SetActive(false);
  if (auto* b = tapToOpenButton.Get()) b->SetActive(true);
  for (auto& i : iconItem)
    if (engine::GameObject* o = i.Get()) {
      o->transform().SetLocalScale({0.5f, 0.5f});
      o->SetActive(true);
    }
}

void RewardPuzzlePopUp::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // Clearing both guards lets a popup that is shown again be opened and claimed for its new board.
  claimed_ = false;
  opened_ = false;
  flights_.clear();
  // The pointer form of any_cast returns null for a wrong type instead of throwing.
  const ChestPopupData* d = std::any_cast<ChestPopupData>(&data);
  boardId_ = d ? d->boardId : std::string();
  if (!d) spdlog::warn("[RewardPuzzlePopUp] shown without its board; the claim pays nothing");
}

void RewardPuzzlePopUp::TaptoOpen() {
  if (opened_) return;
  opened_ = true;
  if (engine::GameObject* s = skeChest.Get()) s->transform().SetLocalScale({1.15f, 1.15f});
  if (auto* r = rewardUI.Get()) r->SetActive(true);
  StartIconFlight();
  if (auto* b = tapToOpenButton.Get()) b->SetActive(false);
}

void RewardPuzzlePopUp::StartIconFlight() {
  flights_.clear();
  elapsed_ = 0;
  // Icons and targets are paired by index, so both lists need the same length. If they differ, the
  // flight is skipped but the buttons still appear; otherwise the player could not claim.
  if (iconItem.empty() || iconItem.size() != iconPos.size()) {
    spdlog::error("[RewardPuzzlePopUp] iconItem hoặc iconPos null/không đồng bộ/rỗng. Không thể chạy animation.");
    FinishFlight();
    return;
  }
  for (size_t i = 0; i < iconItem.size(); ++i) {
    engine::GameObject* icon = iconItem[i].Get();
    engine::GameObject* target = iconPos[i].Get();
    if (!icon || !target) continue;
    icon->transform().SetLocalScale({0.1f, 0.1f});
    flights_.push_back({engine::Ref<engine::GameObject>(icon), icon->transform().position(), target->transform().position()});
  }
  // With no usable pair Tick returns at once and would never call FinishFlight, so it is called
  // here.
  if (flights_.empty()) FinishFlight();
}

void RewardPuzzlePopUp::Tick() {
  if (flights_.empty()) return;
  elapsed_ += engine::Time::deltaTime();
  // A duration of zero or less gives t = 1, which ends the flight on the first tick.
  const float t = movementDuration > 0 ? elapsed_ / movementDuration : 1.f;
  const float s = std::clamp(t * t * (3 - 2 * t), 0.f, 1.f);
  for (const Flight& f : flights_)
    if (engine::GameObject* o = f.icon.Get()) {
      o->transform().SetPosition(f.from + (f.to - f.from) * s);
      // Starts at the 0.1 scale set by StartIconFlight and grows with s: 0.8 at s = 0.5 and 1.5 at
      // s = 1.
      const float k = 0.1f + 1.4f * s;
      o->transform().SetLocalScale({k, k});
    }
  if (t >= 1) {
    // The empty list stops later ticks, so FinishFlight runs once per flight.
    flights_.clear();
    FinishFlight();
  }
}

void RewardPuzzlePopUp::FinishFlight() {
  if (auto* b = tapToOpenButton.Get()) b->SetActive(false);
  if (auto* g = groupButton.Get()) g->SetActive(true);
}

void RewardPuzzlePopUp::OnClaimReward() {
  if (claimed_) return;
  // Set before anything else so that a second tap cannot raise the event or close the popup again.
  claimed_ = true;
  for (auto& i : iconItem)
    if (engine::GameObject* o = i.Get()) o->SetActive(false);
  // Reason and placement keep the defaults of ChestClaim.
  ChestClaim c;
  c.boardId = boardId_;
  c.slot = RewardType::Reward_3;
  c.atPoint = RewardMilestone::FinalReward;
  c.table = RewardsSO.Get();
  c.manager = rewardManager.Get();
  c.pieces = puzzleData.Get();
  c.source = rewardUI.Get();
  // An empty id would become the fallback key shared by all boards without one, so no claim is
  // made for it.
  if (!boardId_.empty()) chest_claims::Claim(c);
  // Raised after the claim because the listening chest reads the stored flag.
  if (auto* e = onTakeThirdReward.Get()) e->Raise();
  Close();
}

void RewardPuzzlePopUp::Reflect(engine::TypeBuilder<RewardPuzzlePopUp>& t) {
  t.Base<PopupUI>();
  t.Field("skeChest", &RewardPuzzlePopUp::skeChest)
      .Field("animOpen", &RewardPuzzlePopUp::animOpen)
      .Field("rewardUI", &RewardPuzzlePopUp::rewardUI)
      .Field("iconItem", &RewardPuzzlePopUp::iconItem)
      .Field("iconPos", &RewardPuzzlePopUp::iconPos)
      .Field("movementDuration", &RewardPuzzlePopUp::movementDuration)
      .Field("onTakeThirdReward", &RewardPuzzlePopUp::onTakeThirdReward)
      .Field("tapToOpenButton", &RewardPuzzlePopUp::tapToOpenButton)
      .Field("groupButton", &RewardPuzzlePopUp::groupButton)
      .Field("RewardsSO", &RewardPuzzlePopUp::RewardsSO)
      .Field("rewardManager", &RewardPuzzlePopUp::rewardManager)
      .Field("puzzleData", &RewardPuzzlePopUp::puzzleData);
  t.Method("TaptoOpen", &RewardPuzzlePopUp::TaptoOpen).Method("OnClaimReward", &RewardPuzzlePopUp::OnClaimReward);
}

// ---- the piece counter ----

void PuzzleUI::ListenEvents() {
  // The number passed along only triggers a redraw; UpdateTotalPiece does not use it.
  if (auto* e = onUpdateTotalPiece.Get()) sub_ = e->Listen([this](const int32_t& n) { UpdateTotalPiece(n); });
}
void PuzzleUI::StopListenEvents() { sub_.Reset(); }
// Draws the current total on enabling, without waiting for the next event; the 0 has no effect.
void PuzzleUI::DoEnable() { UpdateTotalPiece(0); }

void PuzzleUI::UpdateTotalPiece(int) {
  if (engine::Text* t = totalPieceText.Get()) t->SetText(std::to_string(jigsaw_counters::Value(totalPiece.Get())));
}

void PuzzleUI::Reflect(engine::TypeBuilder<PuzzleUI>& t) {
  t.Base<SceneEntity>();
  t.Field("totalPiece", &PuzzleUI::totalPiece)
      .Field("totalPieceText", &PuzzleUI::totalPieceText)
      .Field("onUpdateTotalPiece", &PuzzleUI::onUpdateTotalPiece);
}

}  // namespace game
