/*
 * Loads leaderboard pages and draws them as rows, a podium, the player's own row and a reward
 * popup. A board owns one shared RankData record per table, fills it from the online service or
 * from the local league, and hands the same record to its view, which draws it and asks the board
 * for further pages through a callback. The view has to get its Setup before its Refresh, because
 * Refresh uses the keys, sources and callbacks stored there. Online answers arrive later, so
 * callbacks check that the board is still alive, and set-ups also check that the record is still
 * current and the token not cancelled. Ranks are zero-based in records and one-based in rows, with
 * -1 in a record meaning unranked.
 */
#include "home/rank/RankBoards.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Report.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/Text.h"
#include "framework/runner/App.h"
#include "framework/time/TimeUtils.h"
#include "home/profile/Login.h"
#include "home/profile/ProfileData.h"
#include "home/profile/ProfileScreens.h"
#include "home/rank/RankScreens.h"
#include "home/rank/WeeklyData.h"
#include "home/rank/WeeklyPlayers.h"
#include "shell/popups/PopupManager.h"
#include "shell/startup/OnlineServices.h"
#include "ui/timer/TimerUI.h"

namespace game {

namespace {

// Narrows the service's 64-bit rank to 32 bits by clamping, so a large value can't wrap into a
// wrong place. Anything below -1 becomes -1. The rank stays zero-based here; whoever fills a row
// adds one.
RankEntry ToRankEntry(const platform::LeaderboardEntry& e) {
  RankEntry r;
  r.playerId = e.playerId;
  r.playerName = e.playerName;
  r.rank = int32_t(std::clamp<int64_t>(e.rank, -1, INT32_MAX));
  r.score = e.score;
  r.metadata = e.metadata;
  return r;
}

// Formats whichever error came as "name: message" for the log. It doesn't test for cancellation
// itself; callers do that.
std::string CancelledOr(const platform::ServiceResult& r) {
  return fmt::format("{}: {}", platform::ServiceErrorName(r.error), r.message);
}

// A null token counts as not cancelled, so a load started without one runs to its end.
bool IsCancelled(const RankToken& token) { return token && token->IsCancelled(); }

ProfileData* CurrentOf(ProfileSource* source) { return source ? source->Current() : nullptr; }
// Gives an empty id when there is no source or nothing is selected, and that empty id goes into
// the score's metadata as it is.
std::string CurrentIdOf(ProfileSource* source) {
  ProfileData* p = CurrentOf(source);
  return p ? p->id : std::string();
}

}  // namespace

// ---- RankCancel ----

void RankCancel::Cancel() {
  // A second call does nothing. The flag goes up before the requests are cancelled, so a callback
  // that runs during the loop already sees the token as cancelled.
  if (cancelled_) return;
  cancelled_ = true;
  std::vector<platform::RequestId> live;
  // The loop walks a local copy of the list. A callback that calls Done in the meantime then
  // changes only the emptied member and can't disturb the iteration.
  live.swap(live_);
  for (platform::RequestId id : live) OnlineServices::Get().Cancel(id);
}

void RankCancel::Done(platform::RequestId request) {
  // An id that isn't in the list leaves it unchanged, so calling this after Cancel has emptied the
  // list has no effect.
  live_.erase(std::remove(live_.begin(), live_.end(), request), live_.end());
}

// ---- RankElementUI ----

engine::Sprite* RankElementUI::GetTopSprite(int32_t rank) const {
  // Takes the one-based rank. Null for the others goes with Init, which hides the badge outside 1
  // to 3.
  switch (rank) {
    case 1: return top1.Get();
    case 2: return top2.Get();
    case 3: return top3.Get();
    default: return nullptr;
  }
}

// `rank` is one-based and 0 stands for unranked. Scroll cells are reused for other entries, so the
// optional parts are switched off as well as on. Rank 2 shows badge and shine without the number,
// rank 4 shows the number alone, and rank 0 shows none of the three.
void RankElementUI::Init(int32_t rank, const std::string& rankText, const std::string& userName, int64_t score,
                         const RankElementConfig* config, bool self, engine::Sprite* countrySprite,
                         ProfileData* avatarData, ProfileData* frameData) {
  if (engine::Text* t = txtRank.Get()) t->SetText(rankText);
  if (engine::Text* t = txtUserName.Get()) {
    t->SetText(userName);
    // Without a config the text keeps the colour it already had; the background below follows the
    // same rule and also stays when the config has no sprite.
    if (config) t->color = config->colorText;
  }
  if (engine::Image* bg = imgForceGround.Get(); bg && config && config->spriteBackground)
    bg->sprite = config->spriteBackground;
  if (engine::Text* t = txtScore.Get()) t->SetText(std::to_string(score));
  if (engine::GameObject* y = you.Get()) y->SetActive(self);
  if (engine::Image* flag = country.Get()) {
    flag->sprite = engine::AssetRef<engine::Sprite>(countrySprite);
    // Hidden when the country has no flag, so a reused row doesn't show an empty image.
    flag->gameObject()->SetActive(countrySprite != nullptr);
  }
  if (engine::Text* t = txtRank.Get()) t->gameObject()->SetActive(rank > 3);
  if (engine::Image* badge = top.Get()) {
    badge->sprite = engine::AssetRef<engine::Sprite>(GetTopSprite(rank));
    badge->gameObject()->SetActive(rank >= 1 && rank < 4);
  }
  if (UserProfileViewUI* pic = userProfileViewUI.Get()) pic->UpdateUI(avatarData, frameData);
  if (engine::GameObject* s = shine.Get()) s->SetActive(rank >= 1 && rank <= 3);
}

void RankElementUI::Reflect(engine::TypeBuilder<RankElementUI>& t) {
  t.Base<SceneEntity>();
  t.Field("txtRank", &RankElementUI::txtRank)
      .Field("txtUserName", &RankElementUI::txtUserName)
      .Field("txtScore", &RankElementUI::txtScore)
      .Field("imgForceGround", &RankElementUI::imgForceGround)
      .Field("you", &RankElementUI::you)
      .Field("imgHeader", &RankElementUI::imgHeader)
      .Field("country", &RankElementUI::country)
      .Field("top", &RankElementUI::top)
      .Field("userProfileViewUI", &RankElementUI::userProfileViewUI)
      .Field("top1", &RankElementUI::top1)
      .Field("top2", &RankElementUI::top2)
      .Field("top3", &RankElementUI::top3)
      .Field("shine", &RankElementUI::shine);
}

// ---- RankUIViewBase ----

void RankUIViewBase::Setup(std::shared_ptr<RankData> data, ProfileSource* avatars, ProfileSource* frames,
                           CountryResources* countries, const std::string& countryKey, const std::string& avatarKey,
                           const std::string& frameKey, const std::vector<float>& curve, int32_t total,
                           LoadNext loadNext, RankConfigOf rankConfig) {
  // The record is shared with the board, not copied: pages the board appends later are visible
  // here without another Setup. The sources, keys and limits given here replace those the view
  // had. A null `loadNext` is allowed and turns paging off.
  data_ = std::move(data);
  avatarSource = engine::AssetRef<ProfileSource>(avatars);
  frameSource = engine::AssetRef<ProfileSource>(frames);
  countryResource = engine::AssetRef<CountryResources>(countries);
  countryCodeKey = countryKey;
  avatarIdKey = avatarKey;
  frameIdKey = frameKey;
  displayRankCurve = curve;
  totalCount = total;
  loadNextCallback_ = std::move(loadNext);
  getRankConfigCallback_ = std::move(rankConfig);
}

const RankElementConfig* RankUIViewBase::GetRankConfig(int32_t rank, const std::string& playerId) const {
  // Null when no callback was given; the row then keeps its own look.
  return getRankConfigCallback_ ? getRankConfigCallback_(rank, playerId) : nullptr;
}

RankEntryLooks RankUIViewBase::ParseMetadata(const std::string& metadata) const {
  return ParseRankMetadata(metadata, countryCodeKey, avatarIdKey, frameIdKey);
}

std::string RankUIViewBase::RankText(int32_t rank) const {
  // Places past the board's limit are shown as the limit with a plus. With totalCount 100, rank
  // 100 gives "100" and rank 101 gives "100+".
  return totalCount < rank ? fmt::format("{}+", totalCount) : std::to_string(rank);
}

// Turns a stored entry into a visible row. The looks come from the entry's metadata, and the place
// is raised by one, so an entry with rank 0 is drawn as 1.
void RankUIViewBase::FillRow(RankElementUI& row, const RankEntry& entry) {
  const RankEntryLooks looks = ParseMetadata(entry.metadata);
  const int32_t rank = entry.rank + 1;
  // The empty test matters: an entry without an id would otherwise count as the player's own
  // whenever the service has no player id either.
  const bool self = !entry.playerId.empty() && entry.playerId == OnlineServices::Get().PlayerId();
  ProfileSource* avatars = avatarSource.Get();
  ProfileSource* frames = frameSource.Get();
  row.Init(rank, RankText(rank), DisplayRankName(entry.playerName), int64_t(entry.score),
           GetRankConfig(rank, entry.playerId), self, countryResource ? countryResource->GetFlag(looks.country) : nullptr,
           avatars ? avatars->GetDataById(looks.avatarId) : nullptr,
           frames ? frames->GetDataById(looks.frameId) : nullptr);
}

// Reads the curve as evenly spaced samples with straight lines between them. For {0.1, 0.2, 0.4}
// and t = 0.75, x is 1.5, so the result lies halfway between 0.2 and 0.4, at 0.3. Negative results
// become 0, because the value is used as a waiting time.
float RankUIViewBase::CurveAt(float t) const {
  if (displayRankCurve.empty()) return 0;
  if (displayRankCurve.size() == 1) return std::max(0.0f, displayRankCurve[0]);
  const float x = std::clamp(t, 0.0f, 1.0f) * float(displayRankCurve.size() - 1);
  // Capped at the last pair so that i + 1 stays inside the list. At t = 1 the fraction is then 1
  // and the last sample is returned.
  const size_t i = std::min(size_t(x), displayRankCurve.size() - 2);
  const float f = x - float(i);
  return std::max(0.0f, displayRankCurve[i] * (1 - f) + displayRankCurve[i + 1] * f);
}

// The timer and the chain go first, so no further row can start while the running sequences are
// being killed.
void RankUIViewBase::StopAnimation() {
  animationRoutine_.Cancel();
  chain_.reset();
  for (auto& s : sequences_) s.Kill(true);
  sequences_.clear();
}

// Pops the rows in one after another: each step animates one row, then schedules the next after a
// delay read from the curve. A running pass is stopped first, so two passes never work on the same
// rows. An empty list just stops the old one.
void RankUIViewBase::PopIn(std::vector<engine::GameObject*> rows) {
  StopAnimation();
  if (rows.empty()) return;
  // Held as references rather than pointers, because a row may be destroyed before its turn comes;
  // that row is then skipped and the chain goes on.
  std::vector<engine::Ref<engine::GameObject>> refs(rows.begin(), rows.end());
  // A row whose earlier pop was cut short may still be enlarged, so all start again from normal
  // size.
  for (engine::GameObject* r : rows) r->transform().SetLocalScale({1, 1});
  auto step = std::make_shared<std::function<void(size_t)>>();
  // The function captures itself weakly. A strong capture would make it own itself, and it would
  // never be freed; this way dropping chain_ ends it.
  std::weak_ptr<std::function<void(size_t)>> weak = step;
  engine::Ref<RankUIViewBase> self(this);
  *step = [self, refs, weak](size_t i) {
    RankUIViewBase* v = self.Get();
    // Also the normal end: after the last row one more step is scheduled, finds no row at its
    // index and stops.
    if (!v || i >= refs.size()) return;
    if (engine::GameObject* row = refs[i].Get()) {
      engine::Sequence s = engine::Tween::Sequence(row);
      s = s.Append(engine::Tween::Scale(row->transform(), engine::Vec2{1.04f, 1.06f}, 0.2f).SetEase(engine::Ease::OutQuad));
      s = s.Append(engine::Tween::Scale(row->transform(), engine::Vec2{1, 1}, 0.15f).SetEase(engine::Ease::OutQuad));
      s.SetUpdate(true);
      // Kept so that StopAnimation can reach sequences that are still running after the chain has
      // moved on to later rows.
      v->sequences_.push_back(s);
    }
    // The position is the row's index over the row count. Four rows read the curve at 0, 0.25, 0.5
    // and 0.75, so the wait after the last row isn't taken from the curve's end.
    const float wait = v->CurveAt(float(i) / float(refs.size()));
    v->animationRoutine_ = App::Delay(wait, [weak, i] {
      if (auto f = weak.lock()) (*f)(i + 1);
    }, true);
  };
  // The view holds the chain; a new pass or a disable drops it.
  chain_ = step;
  (*step)(0);
}

void RankUIViewBase::DoDisable() { StopAnimation(); }

void RankUIViewBase::Reflect(engine::TypeBuilder<RankUIViewBase>& t) {
  t.Base<SceneEntity>();
  t.Field("avatarSource", &RankUIViewBase::avatarSource)
      .Field("frameSource", &RankUIViewBase::frameSource)
      .Field("countryResource", &RankUIViewBase::countryResource)
      .Field("countryCodeKey", &RankUIViewBase::countryCodeKey)
      .Field("avatarIdKey", &RankUIViewBase::avatarIdKey)
      .Field("frameIdKey", &RankUIViewBase::frameIdKey)
      .Field("displayRankCurve", &RankUIViewBase::displayRankCurve)
      .Field("totalCount", &RankUIViewBase::totalCount);
}

// ---- RankUIScrollView ----

void RankUIScrollView::Initialize() {
  RankUIViewBase::Initialize();
  // A record may have come before the view started: bind now and show it.
  if (engine::RecycledList* list = Bind(); list && data_) list->SetCount(GetItemCount());
}

// Installs the cell callback once, whether Initialize or Refresh gets here first. While the list
// is missing bound_ stays false, so a later call tries again.
engine::RecycledList* RankUIScrollView::Bind() {
  engine::RecycledList* list = scrollView.Get();
  if (list && !bound_) {
    bound_ = true;
    // The list keeps this callback, so it holds a reference that can be tested instead of a bare
    // pointer to the view.
    engine::Ref<RankUIScrollView> self(this);
    list->fillCell = [self](int index, engine::GameObject& cell) {
      if (RankUIScrollView* v = self.Get()) v->SetCell(cell, index);
    };
  }
  return list;
}

// Called by the list whenever it needs a cell filled. An index outside the loaded entries is
// ignored, which covers a list whose count is briefly out of step with the record.
void RankUIScrollView::SetCell(engine::GameObject& cell, int index) {
  if (!data_ || index < 0 || index >= int(data_->entries.size())) return;
  if (RankElementUI* row = cell.GetComponent<RankElementUI>()) FillRow(*row, data_->entries[size_t(index)]);
  // Drawing a cell near the end is what triggers paging. With 50 entries and a threshold of 10,
  // cell 40 is the first to ask for more.
  if (!isLoadingNext_ && index >= int(data_->entries.size()) - kLoadMoreThreshold) LoadMoreAsync();
}

void RankUIScrollView::LoadMoreAsync() {
  if (isLoadingNext_ || !data_ || !loadNextCallback_) return;
  // Unscaled: a paused game (time scale 0) still pages.
  const double now = engine::Time::unscaledTime();
  // Every filled cell near the end comes through here, so requests are spaced by
  // timeBetweenLoadMore. Otherwise a failing service would be asked again on each scroll movement.
  if (now - lastLoadTime_ < double(timeBetweenLoadMore)) return;
  lastLoadTime_ = now;
  // The podium rows took their entries out of `entries`: both count as loaded.
  if (!(data_->LoadedCount() < totalCount && data_->lastPageFull)) return;
  // Set before the call, because the board may answer at once, as it does for a cancelled token.
  // Set afterwards, the flag would stay up and block paging for good.
  isLoadingNext_ = true;
  std::shared_ptr<RankData> data = data_;
  const size_t before = data->entries.size();
  std::weak_ptr<int> alive = life_;
  loadNextCallback_(data, [this, alive, data, before](bool) {
    // `this` may be dangling here, so the life token has to be tested before any member is
    // touched.
    if (!alive.lock()) return;
    // Cleared even when the answer belongs to a replaced record; otherwise the new record could
    // never load a page.
    isLoadingNext_ = false;
    // A last page that ends the list still brings rows: the list shows whatever came.
    if (data != data_ || data->entries.size() == before) return;
    relayout_.Cancel();
    // The resize is put off because an immediate answer would arrive inside SetCell, while the
    // list is still filling cells. A pending resize is cancelled first, since the later one reads
    // the full count anyway.
    relayout_ = App::Delay(int32_t(1), [this, alive, data] {
      // Checked again, because the view or its record may have gone during the wait.
      if (!alive.lock() || data != data_) return;
      if (engine::RecycledList* list = scrollView.Get()) list->SetCount(GetItemCount());
    });
  });
}

// Shows another record from its current state. The count is set before the visible cells are
// collected, so the rows that pop in already belong to the new record.
void RankUIScrollView::Refresh(std::shared_ptr<RankData> data) {
  data_ = std::move(data);
  engine::RecycledList* list = Bind();
  if (!list) return;
  list->SetCount(GetItemCount());
  std::vector<engine::GameObject*> rows;
  // Only cells on screen take part in the animation; missing or inactive ones are left out.
  for (int i = list->FirstShown(); i <= list->LastShown(); ++i)
    if (engine::GameObject* c = list->CellFor(i); c && c->activeSelf()) rows.push_back(c);
  PopIn(std::move(rows));
}

void RankUIScrollView::Reflect(engine::TypeBuilder<RankUIScrollView>& t) {
  t.Base<RankUIViewBase>();
  t.Field("scrollView", &RankUIScrollView::scrollView).Field("timeBetweenLoadMore", &RankUIScrollView::timeBetweenLoadMore);
}

// ---- RankUIPageView ----

void RankUIPageView::Initialize() {
  RankUIViewBase::Initialize();
  countInOnePage_ = int32_t(slots.size());
}

// Draws the current page and works out pageCount by rounding up. 25 entries in 10 slots give (25 +
// 9) / 10 = 3 pages, and an empty board still counts one. A null record is stored, but the widgets
// are left as they are.
void RankUIPageView::Refresh(std::shared_ptr<RankData> data) {
  data_ = std::move(data);
  if (!data_) return;
  // A board may show its first page before this view started.
  countInOnePage_ = int32_t(slots.size());
  // The pages the loaded entries fill (the next button shows while one follows).
  if (countInOnePage_ > 0)
    data_->pageCount = std::max<int32_t>(1, int32_t((data_->entries.size() + size_t(countInOnePage_) - 1) / size_t(countInOnePage_)));
  if (engine::GameObject* c = contentSlot.Get()) c->SetActive(true);
  // currentPage is zero-based, so the label adds one.
  if (engine::Text* t = textCurrentPage.Get()) t->SetText(std::to_string(data_->currentPage + 1));
  if (engine::GameObject* b = buttonPreviousPage.Get()) b->SetActive(data_->currentPage > 0);
  if (engine::GameObject* b = buttonNextPage.Get()) b->SetActive(data_->currentPage < data_->pageCount - 1);
  std::vector<engine::GameObject*> rows;
  // With 10 slots, page 2 starts at entry 20. A negative page is read as the first.
  const size_t first = size_t(countInOnePage_) * size_t(std::max(0, data_->currentPage));
  for (int32_t i = 0; i < countInOnePage_; ++i) {
    RankElementUI* slot = slots[size_t(i)].Get();
    if (!slot) continue;
    // The last page may be short: with 25 entries and 10 slots, its last five slots are hidden.
    const bool shown = first + size_t(i) < data_->entries.size();
    slot->gameObject()->SetActive(shown);
    if (!shown) continue;
    FillRow(*slot, data_->entries[first + size_t(i)]);
    rows.push_back(slot->gameObject());
  }
  PopIn(std::move(rows));
}

void RankUIPageView::OnButtonNextPagePressed() {
  // Presses during a load are ignored, so the page number can't run ahead of the loaded entries.
  if (!data_ || isLoadingNext_) return;
  data_->currentPage += 1;
  // Reaching the last loaded page fetches more before drawing, since the next button shows only
  // while a later page exists. With 3 pages, going to page 1 just redraws, while going to page 2
  // loads first. Without a loader it always just redraws.
  if (data_->currentPage < data_->pageCount - 1 || !loadNextCallback_) Refresh(data_);
  else LoadNextPageAsync();
}

void RankUIPageView::OnButtonPreviousPagePressed() {
  // Going back needs no load, because earlier pages stay in the record.
  if (!data_ || data_->currentPage <= 0) return;
  data_->currentPage -= 1;
  Refresh(data_);
}

void RankUIPageView::LoadNextPageAsync() {
  if (isLoadingNext_ || !loadNextCallback_ || !data_) return;
  isLoadingNext_ = true;
  std::weak_ptr<int> alive = life_;
  std::shared_ptr<RankData> data = data_;
  loadNextCallback_(data, [this, alive, data](bool) {
    if (!alive.lock()) return;
    isLoadingNext_ = false;
    // Redraws whatever the answer was: currentPage has already moved to a page whose entries are
    // loaded, and a failed load must still show it. An answer for a replaced record draws nothing.
    if (data == data_) Refresh(data_);
  });
}

void RankUIPageView::Reflect(engine::TypeBuilder<RankUIPageView>& t) {
  t.Base<RankUIViewBase>();
  t.Field("slots", &RankUIPageView::slots)
      .Field("contentSlot", &RankUIPageView::contentSlot)
      .Field("textCurrentPage", &RankUIPageView::textCurrentPage)
      .Field("buttonNextPage", &RankUIPageView::buttonNextPage)
      .Field("buttonPreviousPage", &RankUIPageView::buttonPreviousPage);
  t.Method("OnButtonNextPagePressed", &RankUIPageView::OnButtonNextPagePressed)
      .Method("OnButtonPreviousPagePressed", &RankUIPageView::OnButtonPreviousPagePressed);
}

// ---- RankBoardUIBase ----

void RankBoardUIBase::ShowLoading(bool loading) {
  // The content and the blocker are switched in opposition. LoadNextData uses the blocker alone,
  // so the rows stay visible while a further page loads.
  if (engine::GameObject* r = root.Get()) r->SetActive(!loading);
  if (engine::GameObject* b = block.Get()) b->SetActive(loading);
}

bool RankBoardUIBase::StillCurrent(const RankToken& token, const std::shared_ptr<RankData>& data) const {
  // Compares the record's identity, not its table. A fresh record for the same table therefore
  // makes older answers stale, and a null record is never current.
  return !IsCancelled(token) && data && data == data_;
}

// Loads the record, then draws view, podium and own row. The record is kept between calls, so
// opening the board again reuses the loaded pages. A failed load still comes back here and shows
// what the record holds. `done` is not called when the set-up is cancelled or its record was
// dropped.
void RankBoardUIBase::SetUp(RankToken token, Done done) {
  if (!data_) {
    // The podium flag belongs to the record, so a new record has to fill the podium again.
    isLoadTopElement_ = false;
    data_ = std::make_shared<RankData>(tableId);
  }
  // A local copy to compare with later: data_ may point to another record by the time the answer
  // comes.
  std::shared_ptr<RankData> data = data_;
  ShowLoading(true);
  std::weak_ptr<int> alive = life_;
  LoadLeaderboard(data, tableId, token, [this, alive, data, token, done] {
    if (!alive.lock()) return;
    // Cancelled (another tab, the screen left) or the record dropped while waiting: stop here.
    if (!StillCurrent(token, data)) {
      spdlog::info("[RankBoardUIBase] {}: set-up stopped ({})", tableId, IsCancelled(token) ? "cancelled" : "left");
      return;
    }
    ShowLoading(false);
    // Before Refresh, which makes the view draw with the keys, sources and callbacks passed in
    // here.
    SetUpView(token);
    Refresh(data_);
    UpdateMyRank();
    ReportPage();
    if (done) done();
  });
}

void RankBoardUIBase::SetUpView(RankToken token) {
  RankUIViewBase* view = viewUI.Get();
  if (!view) return;
  std::weak_ptr<int> alive = life_;
  // Further pages run under this set-up's token, so cancelling it stops paging too. If the board
  // is gone the answer is still given, as false, so the view can clear its loading flag.
  auto loadNext = [this, alive, token](std::shared_ptr<RankData> d, std::function<void(bool)> answer) {
    if (!alive.lock()) {
      if (answer) answer(false);
      return;
    }
    LoadNextData(d, tableId, token, [this, alive, d, answer](bool more) {
      // A page is reported only when it came for the current record and that record's last page
      // held rows.
      if (alive.lock() && d == data_ && d->lastCount > 0) ReportPage();
      if (answer) answer(more);
    });
  };
  // The pointer returned leads into the board's own fields, so a board that has gone must give
  // null instead.
  auto style = [this, alive](int32_t rank, const std::string& playerId) -> const RankElementConfig* {
    return alive.lock() ? GetRankColor(rank, playerId) : nullptr;
  };
  view->Setup(data_, avatarSource.Get(), frameSource.Get(), countryResource.Get(), countryCodeKey, avatarIdKey,
              frameIdKey, displayRankCurve, totalCount, loadNext, style);
}

// Runs up to three requests in sequence: rename the player if needed, then on a first load submit
// the score and read the first page, otherwise read only the player's own entry. `done` follows
// success and failure alike and carries no result; it is skipped only when the board no longer
// exists.
void RankBoardUIBase::LoadLeaderboard(std::shared_ptr<RankData> data, const std::string& table, RankToken token,
                                      Done done) {
  std::weak_ptr<int> alive = life_;
  // Leaves firstTime as it was, so after a refused submit the next set-up submits again.
  auto fail = [table, token, done](const std::string& why) {
    if (IsCancelled(token)) spdlog::info("[RankBoardUIBase] LoadLeaderboard : {} cancelled", table);
    else spdlog::warn("[RankBoardUIBase] LoadLeaderboard : {}", why);
    if (done) done();
  };
  auto finish = [data, done](int64_t rank) {
    data->firstTime = false;
    // A rank of -1 survives the clamp and later shows as unranked.
    data->myRank = int32_t(std::clamp<int64_t>(rank, -1, INT32_MAX));
    if (done) done();
  };
  // Shared by both paths below: called directly when the name is right, or from the rename's
  // answer. The token is tested again because it may have been cancelled during the rename.
  auto read = [this, alive, data, table, token, fail, finish] {
    if (!alive.lock()) return;
    if (IsCancelled(token)) return fail("cancelled");
    platform::IGameServices& gs = OnlineServices::Get();
    if (data->firstTime) {
      // The submit answers with the player's own entry, so a first load needs no separate request
      // for the rank.
      const platform::RequestId id = gs.SubmitScore(
          table, double(GetPlayerScore()), GetMetadata(),
          [this, alive, data, table, token, fail, finish](const platform::ServiceResult& r,
                                                          const platform::LeaderboardEntry& entry) {
            if (!alive.lock()) return;
            if (!r.ok()) return fail(CancelledOr(r));
            // Copied out because `entry` is only a reference into this answer, while the page
            // arrives later.
            const int64_t rank = entry.rank;
            LoadNextData(data, table, token, [token, fail, finish, rank](bool) {
              // A cancelled first page stays a first load: the next set-up submits and reads again.
              if (IsCancelled(token)) return fail("cancelled");
              finish(rank);
            });
          });
      // Registers the request with the token so that cancelling the token reaches it.
      if (token) token->Track(id);
    } else {
      // The pages are already in the record, so only the player's place is read again.
      const platform::RequestId id =
          gs.GetPlayerEntry(table, true, [alive, fail, finish](const platform::ServiceResult& r,
                                                               const platform::LeaderboardEntry& entry) {
            if (!alive.lock()) return;
            if (!r.ok()) return fail(CancelledOr(r));
            finish(entry.rank);
          });
      if (token) token->Track(id);
    }
  };
  if (IsCancelled(token)) return fail("cancelled");
  platform::IGameServices& gs = OnlineServices::Get();
  // An empty local name never replaces the stored one. With "Mia" here and "Mia#0421" stored no
  // rename is sent; with "Leo" here one is.
  const std::string user = GetUserName();
  const std::string stored = gs.PlayerName();
  // The backend adds "#" and four digits to the name: only the part before them is the player's.
  const bool rename = !user.empty() && (stored.empty() || stored.substr(0, stored.find('#')) != user);
  // A rename has to be answered before the score goes up, and a refused one ends the load there.
  if (!rename) return read();
  const platform::RequestId id =
      gs.UpdatePlayerName(user, [alive, fail, read](const platform::ServiceResult& r, const std::string&) {
        if (!alive.lock()) return;
        if (!r.ok()) return fail(CancelledOr(r));
        read();
      });
  if (token) token->Track(id);
}

// Appends the next page to the record and answers whether more can follow. A cancelled token is
// answered at once, inside this call, so callers must have their state ready beforehand.
void RankBoardUIBase::LoadNextData(std::shared_ptr<RankData> data, const std::string& table, RankToken token,
                                   std::function<void(bool)> done) {
  if (engine::GameObject* b = block.Get()) b->SetActive(true);
  // Podium entries count too. With 3 moved to the podium and 22 left in the list, the next page
  // starts at 25; counting the list alone would fetch three entries twice.
  data->offset = data->LoadedCount();
  std::weak_ptr<int> alive = life_;
  auto hideBlock = [this, alive] {
    if (!alive.lock()) return;
    if (engine::GameObject* b = block.Get()) b->SetActive(false);
  };
  if (IsCancelled(token)) {
    spdlog::info("[RankBoardUIBase] LoadNextData: {} cancelled", table);
    hideBlock();
    if (done) done(false);
    return;
  }
  // A limit of 0 or less becomes 1, and a larger one is cut to the service's maximum. The
  // full-page test below uses this cut value, so a page of the maximum size still counts as full.
  const int limit = std::clamp(data->limit, 1, platform::IGameServices::kMaxPageSize);
  const platform::RequestId id = OnlineServices::Get().GetScores(
      table, data->offset, limit, true,
      [this, alive, data, table, limit, hideBlock, done](const platform::ServiceResult& r,
                                                         const platform::LeaderboardPage& page) {
        if (!alive.lock()) return;
        // Before the error test, so the blocker also goes away after a failure.
        hideBlock();
        if (!r.ok()) {
          // Cancelling is ordinary here, as when the player leaves the screen, so it isn't logged
          // as an error.
          if (r.error == platform::ServiceError::Cancelled) spdlog::info("[RankBoardUIBase] LoadNextData: {} cancelled", table);
          else spdlog::error("[RankBoardUIBase] LoadNextData error: {}", CancelledOr(r));
          if (done) done(false);
          return;
        }
        data->total = page.total;
        data->lastCount = int32_t(page.entries.size());
        data->lastPageFull = int(page.entries.size()) >= limit;
        // lastPageFull is already false at this point, because the limit is at least 1; that stops
        // the scroll view from asking again.
        if (page.entries.empty()) {
          if (done) done(false);
          return;
        }
        for (const auto& e : page.entries) data->entries.push_back(ToRankEntry(e));
        // More can follow until the smaller of the service's total and the board's limit is
        // reached. With 5000 entries in total and totalCount 100, the answer turns false once 100
        // are loaded.
        if (done) done(int64_t(data->LoadedCount()) < std::min<int64_t>(page.total, totalCount));
      });
  if (token) token->Track(id);
}

// Sent with the score and later read back from each entry by ParseMetadata, so both sides have to
// use the same three keys. The country falls back to "US" without a variable.
platform::IGameServices::Metadata RankBoardUIBase::GetMetadata() const {
  return {{countryCodeKey, countryCode ? countryCode.Get()->Value() : std::string("US")},
          {avatarIdKey, CurrentIdOf(avatarSource.Get())},
          {frameIdKey, CurrentIdOf(frameSource.Get())}};
}

int32_t RankBoardUIBase::GetPlayerScore() const { return score ? score.Get()->Value() : 0; }

std::string RankBoardUIBase::GetPlayerId() const { return OnlineServices::Get().PlayerId(); }

std::string RankBoardUIBase::GetRankText(int32_t rank) const {
  // The same rule as the view's RankText, needed here because the board fills the podium and the
  // player's row itself.
  return totalCount < rank ? fmt::format("{}+", totalCount) : std::to_string(rank);
}

const RankElementConfig* RankBoardUIBase::GetRankColor(int32_t rank, const std::string& playerId) const {
  // The player's own style applies only below the podium; in the first three places the place's
  // colour wins. Ranks of 0 or less end up with outRank.
  if (rank > 3 && IsCurrentPlayer(playerId)) return &rankYou;
  switch (rank) {
    case 1: return &rank1;
    case 2: return &rank2;
    case 3: return &rank3;
    default: return &outRank;
  }
}

RankEntryLooks RankBoardUIBase::ParseMetadata(const std::string& metadata) const {
  return ParseRankMetadata(metadata, countryCodeKey, avatarIdKey, frameIdKey);
}

void RankBoardUIBase::UpdateRankItem(RankElementUI& item, int32_t rank, const std::string& playerId,
                                     const std::string& playerName, int64_t itemScore, const std::string& metadata,
                                     bool isMe) {
  RankEntryLooks looks;
  // The player's own row takes its looks from the current local choice, so a newly picked avatar
  // shows without waiting for the metadata to be sent again.
  if (isMe || metadata.empty()) {
    looks.country = countryCode ? countryCode.Get()->Value() : std::string("US");
    looks.avatarId = CurrentIdOf(avatarSource.Get());
    looks.frameId = CurrentIdOf(frameSource.Get());
  } else {
    looks = ParseMetadata(metadata);
  }
  // Follows GetRankColor, but also accepts the caller's `isMe`, so a row can be styled as the
  // player's without its id matching.
  const RankElementConfig* style = (rank > 3 && (isMe || IsCurrentPlayer(playerId))) ? &rankYou
                                   : rank == 1                                         ? &rank1
                                   : rank == 2                                         ? &rank2
                                   : rank == 3                                         ? &rank3
                                                                                       : &outRank;
  ProfileSource* avatars = avatarSource.Get();
  ProfileSource* frames = frameSource.Get();
  item.Init(rank, GetRankText(rank), DisplayRankName(playerName), itemScore, style, isMe,
            countryResource ? countryResource->GetFlag(looks.country) : nullptr,
            avatars ? avatars->GetDataById(looks.avatarId) : nullptr,
            frames ? frames->GetDataById(looks.frameId) : nullptr);
}

// Moves the first entries to the podium, then lets the view draw the rest. With 10 entries and 3
// podium rows, three go to topEntries and the list keeps seven, starting at rank 4. The flag
// prevents a second Refresh from taking three more.
void RankBoardUIBase::Refresh(std::shared_ptr<RankData> data) {
  if (!data) return;
  // The podium rows are filled once per record, from its first loaded entries.
  if (!isLoadTopElement_ && !data->entries.empty()) {
    isLoadTopElement_ = true;
    const size_t n = std::min(listTopElement.size(), data->entries.size());
    for (size_t i = 0; i < n; ++i) {
      const RankEntry& e = data->entries[i];
      if (RankElementUI* row = listTopElement[i].Get())
        UpdateRankItem(*row, e.rank + 1, e.playerId, e.playerName, int64_t(e.score), e.metadata,
                       e.playerId == GetPlayerId());
      // Moved even if its podium row is missing, so that the erase below and the loaded count
      // agree.
      data->topEntries.push_back(e);
    }
    // After the loop, because the loop's indexes refer to the list before it is shortened.
    data->entries.erase(data->entries.begin(), data->entries.begin() + std::ptrdiff_t(n));
  }
  if (RankUIViewBase* view = viewUI.Get()) view->Refresh(data);
}

void RankBoardUIBase::UpdateMyRank() {
  RankElementUI* row = myRank.Get();
  if (!data_ || !row) return;
  // Turns the stored place into the one shown: 0 becomes 1, and -1 becomes 0 for unranked.
  const int32_t rank = data_->myRank >= 0 ? data_->myRank + 1 : 0;
  const std::string& backend = OnlineServices::Get().PlayerName();
  std::string name = DisplayRankName(backend);
  // The service's name comes first; the local one fills in when that is empty.
  if (name.empty()) name = DisplayRankName(userName_);
  const RankElementConfig* style = rank == 1 ? &rank1 : rank == 2 ? &rank2 : rank == 3 ? &rank3 : rank > 3 ? &rankYou : &outRank;
  // The score is the local one, not the value stored on the board, and avatar and frame are the
  // current selections.
  row->Init(rank, GetRankText(rank), name, GetPlayerScore(), style, true,
            countryResource && countryCode ? countryResource->GetFlag(countryCode.Get()->Value()) : nullptr,
            CurrentOf(avatarSource.Get()), CurrentOf(frameSource.Get()));
}

void RankBoardUIBase::ReportPage() const {
  if (!data_) return;
  // The own place is written one-based, so an unranked player appears as "own 0".
  engine::Report::Line("rank", fmt::format("{} offset {} count {} total {} own {}", tableId, data_->offset,
                                           data_->lastCount, data_->total, data_->myRank + 1));
}

void RankBoardUIBase::Reflect(engine::TypeBuilder<RankBoardUIBase>& t) {
  t.Base<SceneEntity>();
  t.Field("root", &RankBoardUIBase::root)
      .Field("block", &RankBoardUIBase::block)
      .Field("avatarSource", &RankBoardUIBase::avatarSource)
      .Field("frameSource", &RankBoardUIBase::frameSource)
      .Field("score", &RankBoardUIBase::score)
      .Field("countryCode", &RankBoardUIBase::countryCode)
      .Field("countryResource", &RankBoardUIBase::countryResource)
      .Field("totalCount", &RankBoardUIBase::totalCount)
      .Field("tableId", &RankBoardUIBase::tableId)
      .Field("countryCodeKey", &RankBoardUIBase::countryCodeKey)
      .Field("avatarIdKey", &RankBoardUIBase::avatarIdKey)
      .Field("frameIdKey", &RankBoardUIBase::frameIdKey)
      .Field("viewUI", &RankBoardUIBase::viewUI)
      .Field("myRank", &RankBoardUIBase::myRank)
      .Field("popupType", &RankBoardUIBase::popupType)
      .Field("listTopElement", &RankBoardUIBase::listTopElement)
      .Field("listReward", &RankBoardUIBase::listReward)
      .Field("displayRankCurve", &RankBoardUIBase::displayRankCurve)
      .Field("rank1", &RankBoardUIBase::rank1)
      .Field("rank2", &RankBoardUIBase::rank2)
      .Field("rank3", &RankBoardUIBase::rank3)
      .Field("rankYou", &RankBoardUIBase::rankYou)
      .Field("outRank", &RankBoardUIBase::outRank);
}

void AllTimeRankBoardUI::Reflect(engine::TypeBuilder<AllTimeRankBoardUI>& t) { t.Base<RankBoardUIBase>(); }

// ---- WeeklyRankBoardUI ----

void WeeklyRankBoardUI::SetUp(RankToken token, Done done) {
  // The period first: an ended week's score never reaches the new week's board.
  CheckAndResetWeekly();
  std::weak_ptr<int> alive = life_;
  // Timer and reward wait until the board has been drawn. The caller's `done` is passed on to the
  // reward check, so it runs after that check and not straight after the load.
  RankBoardUIBase::SetUp(token, [this, alive, done] {
    if (!alive.lock()) return;
    UpdateWeeklyTimerUI();
    CheckTopPlayerReward(done);
  });
}

bool WeeklyRankBoardUI::CheckAndResetWeekly() {
  // The score variable keeps its own period, so it is rolled over even when there is no
  // weeklyData. The result tells only whether weeklyData found a new week.
  if (auto* weekly = dynamic_cast<WeeklyScoreVariable*>(score.Get())) weekly->RollOver();
  if (!weeklyData || !weeklyData->CheckAndResetWeekly()) return false;
  ResetWeeklyData();
  return true;
}

// An answer still on its way for the dropped record fails StillCurrent and is not drawn.
void WeeklyRankBoardUI::ResetWeeklyData() {
  // The whole record goes, podium rows included: the next load is a first load of the new week.
  data_.reset();
  isLoadTopElement_ = false;
  // A weekly score variable handles its own reset; only a plain one is set to zero here.
  if (auto* weekly = dynamic_cast<WeeklyScoreVariable*>(score.Get())) weekly->RollOver();
  else if (score) score->SetValue(0);
}

void WeeklyRankBoardUI::UpdateWeeklyTimerUI() {
  TimerUI* timer = timeWeeklyReset.Get();
  if (!timer || !weeklyData) return;
  // The timer takes an int, so the 64-bit number of seconds is capped first.
  timer->SetUp(int(std::min<int64_t>(weeklyData->SecondsToPeriodEnd(), INT32_MAX)));
}

// Asks the service for last period's places only when a check is due and there are rewards to
// give; otherwise it goes by the rank already stored. Either way the popup step runs once and then
// calls `done`, without waiting for the claim.
void WeeklyRankBoardUI::CheckTopPlayerReward(Done done) {
  WeeklyData* weekly = weeklyData.Get();
  if (!weekly) {
    if (done) done();
    return;
  }
  std::weak_ptr<int> alive = life_;
  auto show = [this, alive, done] {
    if (!alive.lock()) return;
    WeeklyData* w = weeklyData.Get();
    // The id is fixed now, so a later claim removes the reward of the player it was shown to.
    const std::string player = GetPlayerId();
    const int32_t rank = w ? w->RewardedRank(player) : 0;
    if (w && rank >= 1 && size_t(rank) <= listReward.size()) {
      engine::AssetRef<WeeklyData> data(w);
      // The stored reward is removed only by the claim. If the popup closes without one, the rank
      // remains and the next set-up offers it again.
      ShowRankReward(popupType, listReward, rank, [data, player] {
        if (WeeklyData* d = data.Get()) d->RemovePlayerReward(player);
      });
    }
    if (done) done();
  };
  if (weekly->IsCheckDue() && !listReward.empty())
    weekly->CheckTopPlayer(tableId, int32_t(listReward.size()), [show](bool) { show(); });
  else
    show();
}

void WeeklyRankBoardUI::Reflect(engine::TypeBuilder<WeeklyRankBoardUI>& t) {
  t.Base<RankBoardUIBase>();
  t.Field("timeWeeklyReset", &WeeklyRankBoardUI::timeWeeklyReset).Field("weeklyData", &WeeklyRankBoardUI::weeklyData);
}

// ---- the league's board ----

WeeklyPlayerEntryMetadata WeeklyPlayerEntryMetadata::Parse(const std::string& text) {
  // These keys are fixed, unlike the board's configurable ones, and the spelling "avaterId" has to
  // match the league's stored text exactly.
  const RankEntryLooks looks = ParseRankMetadata(text, "countryCode", "avaterId", "frameId");
  return {looks.country, looks.avatarId, looks.frameId};
}

// The league identifies the player by a constant, not by the online account; Refresh compares
// podium entries with it.
std::string WeeklyRankBoardLocalUI::GetPlayerId() const { return WeeklyPlayersData::kPlayerId; }

// Rewrites the league's fixed keys into the keys this board is set up with; without that step the
// view's parser would not find the values.
std::map<std::string, std::string> WeeklyRankBoardLocalUI::ConvertMetadata(const std::string& leagueMetadata) const {
  const WeeklyPlayerEntryMetadata m = WeeklyPlayerEntryMetadata::Parse(leagueMetadata);
  return {{countryCodeKey, m.countryCode}, {avatarIdKey, m.avaterId}, {frameIdKey, m.frameId}};
}

// Fills the record from the league in one go, in place of the online requests. Both lists are
// cleared, because an earlier Refresh moved some entries to the podium list and they would
// otherwise be counted twice. Without a league the board stays empty.
void WeeklyRankBoardLocalUI::BuildLocalLeaderboard() {
  data_->entries.clear();
  data_->topEntries.clear();
  WeeklyPlayersData* league = weeklyPlayersData.Get();
  if (!league) return;
  const std::vector<WeeklyPlayerEntry> rows = league->UpdatePlayerRank();
  for (const WeeklyPlayerEntry& row : rows) {
    const nlohmann::json meta(ConvertMetadata(row.metadata));
    // Invalid UTF-8 in the metadata is replaced; with the JSON library's default setting dump
    // would throw on it.
    data_->entries.push_back({row.playerId, row.playerName, row.rank, row.score,
                              meta.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
  }
  data_->myRank = league->GetPlayerCurrentRank();
  data_->firstTime = false;
  data_->offset = 0;
  data_->lastCount = int32_t(rows.size());
  data_->total = int64_t(rows.size());
  // Everything is already loaded, so there is no next page to ask for.
  data_->lastPageFull = false;
}

// Runs to its end within the call, so the token is unused: nothing is pending that could be
// cancelled.
void WeeklyRankBoardLocalUI::SetUp(RankToken, Done done) {
  // Cleared on each set-up, not just for a new record, because the entries are rebuilt in the same
  // record and the podium has to be taken from them again.
  isLoadTopElement_ = false;
  if (!data_) data_ = std::make_shared<RankData>(tableId);
  ShowLoading(true);
  // An ended week is closed first (normally at home start; here when it ended while the game ran).
  if (WeeklyPlayersData* league = weeklyPlayersData.Get()) league->RollOverWeek();
  BuildLocalLeaderboard();
  ShowLoading(false);
  if (RankUIViewBase* view = viewUI.Get()) {
    std::weak_ptr<int> alive = life_;
    // No loader is passed: the scroll view then never asks for more, and the page view only turns
    // pages.
    view->Setup(data_, avatarSource.Get(), frameSource.Get(), countryResource.Get(), countryCodeKey, avatarIdKey,
                frameIdKey, displayRankCurve, totalCount, nullptr,
                [this, alive](int32_t rank, const std::string& playerId) -> const RankElementConfig* {
                  return alive.lock() ? GetRankColor(rank, playerId) : nullptr;
                });
  }
  Refresh(data_);
  UpdateMyRank();
  UpdateWeeklyTimerUI();
  ReportPage();
  CheckTopPlayerReward(std::move(done));
}

void WeeklyRankBoardLocalUI::CheckTopPlayerReward(Done done) {
  // The league's pending reward is local, so nothing is awaited and `done` follows at once,
  // whether or not a popup was shown.
  ShowPendingLeagueReward(weeklyPlayersData.Get(), listReward, popupType);
  if (done) done();
}

void ShowPendingLeagueReward(WeeklyPlayersData* league, const std::vector<engine::AssetRef<RankRewardData>>& rewards,
                             EPopupManagerType popupType) {
  // Without a league the rank is 0, which the next test treats as nothing pending.
  const int32_t rank = league ? league->PendingRewardRank() : 0;
  if (rank < 1) return;
  if (size_t(rank) > rewards.size()) {
    league->ClearPendingReward();  // no reward for that rank: nothing to keep
    return;
  }
  engine::AssetRef<WeeklyPlayersData> data(league);
  // Pending until claimed: a popup closed without a claim, or one that couldn't be shown, leaves
  // the reward for the next time.
  ShowRankReward(popupType, rewards, rank, [data] {
    if (WeeklyPlayersData* d = data.Get()) d->ClearPendingReward();
  });
}

void WeeklyRankBoardLocalUI::UpdateWeeklyTimerUI() {
  TimerUI* timer = timeWeeklyReset.Get();
  WeeklyPlayersData* league = weeklyPlayersData.Get();
  if (!timer || !league) return;
  const DateTime now = TimeUtils::Now().ToLocal();
  const DateTime next = league->GetNextWeeklyReset();
  // Whole seconds, with the fraction dropped: 90.5 seconds left give 90. A reset time already past
  // gives 0, not a negative countdown.
  const int64_t seconds = std::max<int64_t>(0, (next.ticks - now.ticks) / DateTime::kTicksPerSecond);
  timer->SetUp(int(std::min<int64_t>(seconds, INT32_MAX)));
}

void WeeklyRankBoardLocalUI::Reflect(engine::TypeBuilder<WeeklyRankBoardLocalUI>& t) {
  t.Base<RankBoardUIBase>();
  t.Field("timeWeeklyReset", &WeeklyRankBoardLocalUI::timeWeeklyReset)
      .Field("weeklyPlayersData", &WeeklyRankBoardLocalUI::weeklyPlayersData);
}

// ---- the reward ----

bool ShowRankReward(EPopupManagerType popupType, const std::vector<engine::AssetRef<RankRewardData>>& rewards,
                    int32_t rank, std::function<void()> claimed) {
  // The one-based rank picks the entry before it, so rank 3 reads rewards[2]. An empty entry
  // counts as no reward.
  if (rank < 1 || size_t(rank) > rewards.size() || !rewards[size_t(rank - 1)]) return false;
  PopupManagerBase* m = PopupManagerRegister::Get(popupType);
  if (!m) {
    spdlog::warn("[RankRewardPopup] no popup manager {} for the rank {} reward", PopupManagerName(popupType), rank);
    return false;
  }
  (void)m->Show<RankRewardPopup>(true, true, RankRewardPopupData{rank, rewards[size_t(rank - 1)].Get()},
                                 PopupShowOption::DoNothing);
  // The claim action can be attached only after Show, once the manager has a popup to return. A
  // caller that passes no action adds nothing.
  if (RankRewardPopup* popup = m->GetPopup<RankRewardPopup>(); popup && claimed) popup->ActionClaim.push_back(std::move(claimed));
  return true;
}

}  // namespace game
