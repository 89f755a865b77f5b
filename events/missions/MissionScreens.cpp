/*
 * Builds a row for each mission as the popup is about to show, draws the rows, and carries a claim
 * from row to popup. A row first marks its mission claimed and then tells its listeners; the popup
 * answers by paying the rewards and checking whether the whole list is done. Setup only stores the
 * mission, so UpdateUI must follow it before the row shows anything new. The popup's links to its
 * rows and its source last from BeforeShow to BeforeDismiss.
 */
#include "events/missions/MissionScreens.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "events/clock/EventClock.h"
#include "shell/localization/TextFormat.h"

namespace game {
namespace {
std::string CountText(const std::string& format, int32_t count, int32_t max) {
  return FormatText(format, {std::to_string(count), std::to_string(max)});
}
}  // namespace

// ---- MissionElementUI ----

void MissionElementUI::UpdateUI() {
  MissionData* d = data_.Get();
  if (!d) return;
  if (engine::Image* img = iconUI.Get(); img && d->Icon()) {
    img->sprite = d->Icon();
    if (auto* rect = img->GetComponent<engine::RectTransform>()) {
      engine::Sprite* s = d->Icon();
      // A sprite without a positive pixels-per-unit value counts as 100. The size is scaled by 100
      // / ppu, so a 200x100 sprite at 50 pixels per unit gets a 400x200 rect.
      const float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100;
      rect->SetSizeDelta(s->size() * (100.0f / ppu));
    }
  }
  if (RewardGroupUI* group = rewardGroupUI.Get()) group->SetUp(d->Rewards(), nullptr);
  // The raw description goes in with its argument, not the text from Description(), so the
  // formatting is left to the label.
  if (LocalizedText* text = txtDescription.Get()) text->SetText(d->description, {std::to_string(d->Max())});
  RefreshUI();
  UpdateProcess();
}

void MissionElementUI::RefreshUI() {
  if (ButtonActiveUI* c = collectActiveUI.Get()) c->UpdateUI(IsCanClaim());
  if (ButtonActiveUI* c = completeActiveUI.Get()) c->UpdateUI(IsComplete());
}

void MissionElementUI::SetProcess(float fill) {
  if (engine::Image* bar = processValue.Get()) bar->fillAmount = fill;
}

// Moves the bar and its count text to the mission's progress. With 3 of 5 the target fill is 0.6;
// a `max` of 0 or less gives a full bar and avoids the division. A mission at zero or already
// claimed is drawn at once, without a tween.
void MissionElementUI::UpdateProcess() {
  MissionData* d = data_.Get();
  if (!d) return;
  const int32_t count = d->Count(), max = d->Max();
  const float target = max > 0 ? std::clamp(float(count) / float(max), 0.f, 1.f) : 1.f;
  if (count == 0 || d->IsClaimed()) {
    SetProcess(target);
    if (engine::Text* t = txtCount.Get()) t->SetText(CountText(stringFormatTextCount, count, max));
    return;
  }
  // The previous run is ended before the fill is read, so the new one starts from where that run
  // left the bar.
  tweenProcessRun_.Kill(true);
  engine::Image* bar = processValue.Get();
  const float from = bar ? bar->fillAmount : 0.f;
  // The getter and the setter are separate lambdas that need the same number, so it lives in
  // shared storage that outlasts this call.
  auto value = std::make_shared<float>(from);
  // The callbacks run after this method has returned, so they reach the row through a Ref and test
  // it each time.
  engine::Ref<MissionElementUI> self(this);
  tweenProcessRun_ =
      engine::Tween::To<float>(
          this, [value] { return *value; },
          [value, self, max](float v) {
            *value = v;
            MissionElementUI* row = self.Get();
            if (!row) return;
            row->SetProcess(v);
            // The running count is worked back from the fill, so text and bar move together. With
            // max 5, a fill of 0.6 shows 3; an exact half such as 0.5 * 5 = 2.5 goes to the even 2
            // in the default rounding mode.
            if (engine::Text* t = row->txtCount.Get())
              t->SetText(CountText(row->stringFormatTextCount, int32_t(std::nearbyint(v * float(max))), max));
          },
          target, timeProcessRun)
          .SetEase(easeProcessRun)
          .SetUpdate(true)
          .OnComplete([self] {
            MissionElementUI* row = self.Get();
            // The tween starts only for an unclaimed mission, so this holds when the claim came
            // while the bar was still running.
            if (row && row->IsComplete()) row->OnComplete();
          });
}

void MissionElementUI::OnComplete() { RefreshUI(); }

// The order matters: the claimed flag is set before the listeners run, so a second claim made
// while they pay out finds nothing to claim. Derived rows can use the result to tell a real claim
// from an ignored tap.
bool MissionElementUI::ClaimMission() {
  MissionData* d = data_.Get();
  if (!d || !d->IsCanClaim()) return false;
  d->Claim();
  RefreshUI();
  OnClaimedEvent.ForEach(false, [](const char* what) { spdlog::error("[MissionElementUI] claim listener: {}", what); }, d);
  return true;
}

void MissionElementUI::Claim() { ClaimMission(); }

void MissionElementUI::GoToLink() {
  MissionData* d = data_.Get();
  if (!d) return;
  if (GameEvent* link = d->OnLinkEvent()) {
    link->Raise();
    return;
  }
  if (StringGameEvent* message = onShowMessageEvent.Get()) message->Raise(d->Message());
}

void MissionElementUI::DoDisable() {
  SceneEntity::DoDisable();
  // Ends the run together with the row, so it does not go on driving a disabled bar.
  tweenProcessRun_.Kill(true);
}

void MissionElementUI::Reflect(engine::TypeBuilder<MissionElementUI>& t) {
  t.Base<SceneEntity>();
  t.Field("iconUI", &MissionElementUI::iconUI)
      .Field("rewardGroupUI", &MissionElementUI::rewardGroupUI)
      .Field("txtDescription", &MissionElementUI::txtDescription)
      .Field("txtCount", &MissionElementUI::txtCount)
      .Field("stringFormatTextCount", &MissionElementUI::stringFormatTextCount)
      .Field("processValue", &MissionElementUI::processValue)
      .Field("timeProcessRun", &MissionElementUI::timeProcessRun)
      .Field("easeProcessRun", &MissionElementUI::easeProcessRun)
      .Field("collectActiveUI", &MissionElementUI::collectActiveUI)
      .Field("completeActiveUI", &MissionElementUI::completeActiveUI)
      .Field("onShowMessageEvent", &MissionElementUI::onShowMessageEvent);
  // Claim is virtual, so the pointer registered here also reaches the override of a derived row.
  t.Method("Claim", &MissionElementUI::Claim).Method("GoToLink", &MissionElementUI::GoToLink);
}

// ---- MissionPopup ----

std::vector<MissionData*> MissionPopup::GetData() const {
  std::vector<MissionData*> out;
  // The configured list is used only when it is switched on and has entries; otherwise the
  // missions come from the source. Empty references in the list are skipped.
  if (isDataConfig && !listMissionDataConfigs.empty()) {
    for (const auto& m : listMissionDataConfigs)
      if (MissionData* d = m.Get()) out.push_back(d);
    return out;
  }
  if (MissionSource* s = source.Get()) out = s->GetMissionData();
  return out;
}

// One unclaimed mission is enough for false. An empty list gives true, because nothing in it fails
// the test.
bool MissionPopup::IsComplete() const {
  for (MissionData* m : GetData())
    if (m && !m->IsClaimed()) return false;
  return true;
}

int32_t MissionPopup::TimeRemained() const { return EventClock::SecondsToMidnight(); }

// Rows are rebuilt at every show, since the source may have drawn other missions since the last
// one. The old subscriptions and row references go first, before the old row objects are
// destroyed.
void MissionPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  rowSubscriptions_.clear();
  listItem_.clear();
  engine::GameObject* parent = content.Get();
  MissionElementUI* templ = rowTemplate.Get();
  if (parent) {
    for (const auto& child : parent->children())
      if (!templ || child.get() != templ->gameObject()) engine::Destroy(child.get());
  }
  if (parent && templ) {
    for (MissionData* m : GetData()) {
      engine::GameObject* row = engine::SceneLoader::Clone(*templ->gameObject(), parent);
      if (!row) continue;
      // The clone is switched on explicitly, so the template can be kept inactive in the scene.
      row->SetActive(true);
      MissionElementUI* ui = row->GetComponent<MissionElementUI>();
      if (!ui) continue;
      ui->Setup(m);
      rowSubscriptions_.push_back(ui->OnClaimedEvent.Connect(ui->Id(), [this](MissionData* d) { OnItemClaim(d); }));
      listItem_.emplace_back(ui);
    }
  } else {
    spdlog::error("[MissionPopup] {} has no row content or template", placement);
  }
  if (TimerUI* timer = timerUI.Get()) timer->SetUp(TimeRemained());
  // Draws all rows in one pass, now that each is bound to its mission.
  UpdateUI();
  resetSubscription_ = {};
  if (MissionSource* s = source.Get())
    resetSubscription_ = s->OnResetEvent.Connect(s->Id(), [this] { OnSourceResetEvent(); });
}

void MissionPopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
  rowSubscriptions_.clear();
  resetSubscription_ = {};
}

// Rebinds rows by position and stops at the shorter of the two lists; no row is created or removed
// here. The list is fetched once so that all rows are bound from the same draw.
void MissionPopup::OnSourceResetEvent() {
  const std::vector<MissionData*> data = GetData();
  for (size_t i = 0; i < listItem_.size() && i < data.size(); ++i)
    if (MissionElementUI* row = listItem_[i].Get()) row->Setup(data[i]);
  UpdateUI();
}

void MissionPopup::UpdateUI() {
  for (const auto& r : listItem_)
    if (MissionElementUI* row = r.Get()) row->UpdateUI();
  RefreshUI();
}

void MissionPopup::RefreshUI() {
  if (ButtonActiveUI* c = completeActiveUI.Get()) c->UpdateUI(IsComplete());
}

// Runs inside the row's claim, after the mission was marked claimed, so the IsComplete check at
// the end already counts this mission.
void MissionPopup::OnItemClaim(MissionData* mission) {
  if (!mission) return;
  if (RewardManager* m = rewardManager.Get())
    m->Collect(mission->Rewards(), EResourceReason::reward, placement, nullptr);
  else
    spdlog::error("[MissionPopup] {} has no reward manager; {} paid nothing", placement, mission->id);
  // A mission shown in two rows (two rules drew it) is claimed in both.
  for (const auto& r : listItem_)
    if (MissionElementUI* row = r.Get(); row && row->Data() == mission) row->RefreshUI();
  if (IsComplete()) OnComplete();
}

void MissionPopup::OnComplete() { RefreshUI(); }

void MissionPopup::Reflect(engine::TypeBuilder<MissionPopup>& t) {
  t.Base<PopupUI>();
  t.Field("rewardManager", &MissionPopup::rewardManager)
      .Field("source", &MissionPopup::source)
      .Field("content", &MissionPopup::content)
      .Field("rowTemplate", &MissionPopup::rowTemplate)
      .Field("completeActiveUI", &MissionPopup::completeActiveUI)
      .Field("timerUI", &MissionPopup::timerUI)
      .Field("isDataConfig", &MissionPopup::isDataConfig)
      .Field("listMissionDataConfigs", &MissionPopup::listMissionDataConfigs);
  t.Method("Close", &MissionPopup::Close);
}

}  // namespace game
