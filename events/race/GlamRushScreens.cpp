/*
 * Drives the screens of a step race: a main popup where avatars hop from point to point, the
 * start, loading, complete and losing popups around it, and the button that picks which one to
 * open. Progress lives in shared variables and data assets; when the main popup is shown it
 * compares the displayed step with a cached newer one, plays the move between them and then leads
 * on to the complete or failed popup. Tween and delay callbacks hold an engine::Ref to their owner
 * and check it before use. Event subscriptions that capture a raw this are dropped again when
 * their owner is disabled, dismissed or cleaned up.
 */
#include "events/race/GlamRushScreens.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "events/clock/EventRandom.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "events/clock/EventClock.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"
#include "shell/localization/TextFormat.h"

namespace game {
namespace {
// Sent with the open, close and first-show events, so the three are grouped under one feature
// name.
constexpr const char* kFeature = "blossom";

// An unset or dead reference is skipped quietly, so screens can leave optional buttons and groups
// unassigned.
void SetShown(const engine::ObjectRef<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.Get()) g->SetActive(on);
}
void SetText(const engine::ObjectRef<engine::Text>& t, const std::string& format, const std::vector<std::string>& args) {
  if (engine::Text* text = t.Get()) text->SetText(FormatText(format, args));
}
// A missing variable reads as 0, and as false in BoolOf, so the comparisons in the popups need no
// null checks. With neither step variable assigned, Refresh compares 0 with 0 and plays no move.
int32_t IntOf(const engine::AssetRef<IntVariable>& v) { return v ? v->GetValue() : 0; }
bool BoolOf(const engine::AssetRef<BoolVariable>& v) { return v && v->GetValue(); }
}  // namespace

// Raises the open counter before reporting, so the first opening is sent as 1: a stored 4 becomes
// 5 and 5 is tracked. Without a counter variable the index sent is 0.
void RaceAnalytics::Opened() const {
  int32_t index = 0;
  if (IntVariable* open = featureOpenIndex.Get()) {
    index = open->GetValue() + 1;
    open->SetValue(index);
  }
  if (auto* a = trackingFeatureOpenAnalytics.Get()) a->TrackEvent(std::string(kFeature), std::string("menu"), double(index));
  // The duration variable itself travels with the event, not its value; Closed later reads the
  // same variable to report how long the feature was open.
  if (FeatureOpenEvent* e = featureOpenEvent.Get()) e->Raise(FeatureOpenInfo{kFeature, featureDurationPlay.Get()});
}

void RaceAnalytics::Closed() const {
  // The value is scaled by 1000 and cut to a whole number, so 2.3456 is reported as 2345. The open
  // index is read here without being raised, which pairs the close with the opening before it.
  const double duration = featureDurationPlay ? double(int64_t(double(featureDurationPlay->GetValue()) * 1000.0)) : 0.0;
  if (auto* a = trackingFeatureCloseAnalytics.Get())
    a->TrackEvent(std::string(kFeature), double(IntOf(featureOpenIndex)), std::string("none"), duration);
  if (FeatureCloseEvent* e = featureCloseEvent.Get()) e->Raise(FeatureCloseInfo{kFeature});
}

// Only the exact name "gameplay" selects the gameplay manager; another name, or no scene variable
// at all, falls back to the menu one.
EPopupManagerType RacePopupManagerType(const engine::AssetRef<StringVariable>& sceneName) {
  const bool gameplay = sceneName && sceneName->GetValue() == "gameplay";
  return gameplay ? EPopupManagerType::GamePlay : EPopupManagerType::Menu;
}

// Asks Has before Get, so a scene whose manager is not registered yields nullptr. Callers must
// test the result before showing a popup.
PopupManagerBase* RacePopupManager(const engine::AssetRef<StringVariable>& sceneName) {
  const EPopupManagerType type = RacePopupManagerType(sceneName);
  return PopupManagerRegister::Has(PopupManagerName(type)) ? PopupManagerRegister::Get(type) : nullptr;
}

// ---- GlamRushPlayerUI ----

void GlamRushPlayerUI::SetUp(GlamRushPlayerData* data) {
  // Stored ahead of the early return, so Drop still reaches the record when the image or the icon
  // is missing; the image then keeps the sprite it already had.
  data_ = data;
  engine::Image* image = icon.Get();
  if (!image || !data || !data->icon) return;
  image->sprite = data->icon.Get();
}

void GlamRushPlayerUI::SetScale(float s) { gameObject()->transform().SetLocalScale({s, s}); }
void GlamRushPlayerUI::SetPosition(engine::Vec2 p) { gameObject()->transform().SetLocalPosition(p); }

// Moves the avatar by tweening a progress value from 0 to 1 and computing the position from it.
// The start is read when the call is made, so call it only once the avatar stands where the hop
// should begin. The returned handle is the caller's to keep and kill.
engine::TweenHandle GlamRushPlayerUI::JumpTo(engine::Vec2 to, float arc, float duration) {
  const engine::Vec2 from = gameObject()->transform().localPosition();
  // Shared between the getter and the setter below, and has to outlive this function because the
  // tween keeps calling both after it returns.
  auto t = std::make_shared<float>(0.f);
  engine::Ref<GlamRushPlayerUI> self(this);
  return engine::Tween::To<float>(
             this, [t] { return *t; },
             [t, self, from, to, arc](float v) {
               *t = v;
               GlamRushPlayerUI* p = self.Get();
               if (!p) return;
               const engine::Vec2 line = from + (to - from) * v;
               // A straight line plus a parabola that is 0 at both ends and peaks halfway. With
               // arc 100, progress 0.25 lifts by 100 * 4 * 0.25 * 0.75 = 75 and progress 0.5 by
               // the full 100.
               p->gameObject()->transform().SetLocalPosition({line.x, line.y + arc * 4.f * v * (1.f - v)});
             },
             1.f, duration)
      .SetUpdate(true);
}
// Marks the record as out and moves nothing. Refresh relies on this split: it drops avatars first,
// leaves them standing while the others hop on, and EndStep plays Lose for them afterwards.
void GlamRushPlayerUI::Drop() {
  if (data_) data_->SetIsPlaying(false);
}

void GlamRushPlayerUI::Jump(engine::Vec2 position) {
  // Both the waiting hop and the running one are stopped, otherwise an earlier Jump could still
  // pull the avatar to its old target after this one has begun.
  tweenDelayJump_.Kill();
  tweenJump_.Kill();
  engine::Ref<GlamRushPlayerUI> self(this);
  // Each avatar draws its own delay, so a group told to jump together leaves in a loose scatter.
  const float delay = EventRandom::Range(timeDelayJumpMin, timeDelayJumpMax);
  tweenDelayJump_ = engine::Tween::DelayedCall(this, delay, [self, position] {
                      GlamRushPlayerUI* p = self.Get();
                      if (!p) return;
                      // JumpTo reads the start position here, after the delay, so the hop begins
                      // from where the avatar is now and not from where it was when Jump was
                      // called.
                      p->tweenJump_ = p->JumpTo(position, p->height, p->timeJump);
                    }).SetUpdate(true);
}

// Plays the drop-out: a random wait, then a hop sideways and down, after which the avatar is
// switched off. It does not touch the record; Drop has to have done that already.
void GlamRushPlayerUI::Lose() {
  tweenDelayLose_.Kill();
  engine::Ref<GlamRushPlayerUI> self(this);
  const float delay = EventRandom::Range(timeDelayLoseMin, timeDelayLoseMax);
  tweenDelayLose_ = engine::Tween::DelayedCall(this, delay, [self] {
                      GlamRushPlayerUI* p = self.Get();
                      if (!p) return;
                      float x = 2.5f + EventRandom::Range(0.f, 0.5f);
                      // The sideways part lies between 2.5 and 3 units, and half of the avatars go
                      // left. The minimum of 2.5 keeps the fall clearly away from the point.
                      if (EventRandom::Range(0.f, 1.f) < 0.5f) x = -x;
                      const float y = EventRandom::Range(-1.f, -0.5f);
                      // One unit of the drop-out offset is two jump heights, so the fall follows the avatar's size.
                      const float unit = p->height;
                      // With height 50, x = 2.75 and y = -0.8 the target lies 275 to the side and
                      // 80 below the present position.
                      const engine::Vec2 target =
                          p->gameObject()->transform().localPosition() + engine::Vec2{x * unit * 2, y * unit * 2};
                      p->tweenLose_ = p->JumpTo(target, p->height, p->timeLose)
                                          .SetEase(p->easeLose)
                                          .OnComplete([self] {
                                            // The object is only deactivated. It stays a child of
                                            // the popup's player parent until
                                            // GlamRushPopup::BeforeShow next rebuilds the avatars
                                            // and destroys the children there.
                                            if (GlamRushPlayerUI* q = self.Get()) q->gameObject()->SetActive(false);
                                          });
                    }).SetUpdate(true);
}

void GlamRushPlayerUI::DoDisable() {
  SceneEntity::DoDisable();
  tweenJump_.Kill();
  tweenDelayJump_.Kill();
  // The delayed call goes before tweenLose_ because its callback is what assigns tweenLose_. In
  // this order a fall started at the last moment is still caught by the line below.
  if (tweenDelayLose_.IsActive()) tweenDelayLose_.Kill(true);
  tweenLose_.Kill(true);
}

void GlamRushPlayerUI::Reflect(engine::TypeBuilder<GlamRushPlayerUI>& t) {
  t.Base<SceneEntity>();
  // Names and members are paired by hand: renaming a member leaves its registered name unchanged
  // unless the string is edited too, and a new member stays unregistered until it gets a line
  // here.
  t.Field("model", &GlamRushPlayerUI::model)
      .Field("icon", &GlamRushPlayerUI::icon)
      .Field("height", &GlamRushPlayerUI::height)
      .Field("timeJump", &GlamRushPlayerUI::timeJump)
      .Field("timeDelayJumpMin", &GlamRushPlayerUI::timeDelayJumpMin)
      .Field("timeDelayJumpMax", &GlamRushPlayerUI::timeDelayJumpMax)
      .Field("timeLose", &GlamRushPlayerUI::timeLose)
      .Field("timeDelayLoseMin", &GlamRushPlayerUI::timeDelayLoseMin)
      .Field("timeDelayLoseMax", &GlamRushPlayerUI::timeDelayLoseMax)
      .Field("easeLose", &GlamRushPlayerUI::easeLose);
}

// ---- GlamRushPlayerPointUI ----

engine::Vec2 GlamRushPlayerPointUI::GetPositionRandom() const {
  // sizeX and sizeY are half extents: sizeX 40 spreads avatars from 40 left to 40 right of the
  // point, a box 80 wide. Each call rolls anew, so avatars sent to the same point do not stack.
  return Position() + engine::Vec2{EventRandom::Range(-sizeX, sizeX), EventRandom::Range(-sizeY, sizeY)};
}

void GlamRushPlayerPointUI::UpdateText(const std::string& text, const std::vector<std::string>& arguments) {
  if (BroadMessage* b = broadMessage.Get()) b->UpdateText(text, arguments);
}

void GlamRushPlayerPointUI::Hide() {
  engine::GameObject* t = target.Get();
  if (!t) return;
  // Stops a shrink already under way, so two tweens never work on the same scale.
  tweenHide_.Kill();
  tweenHide_ = engine::Tween::Scale(t->transform(), 0.f, timeHide).SetEase(easeHide).SetUpdate(true);
}

void GlamRushPlayerPointUI::DoEnable() {
  SceneEntity::DoEnable();
  // Undoes Hide, which leaves the target at scale 0; without this a point enabled again for a
  // later showing would stay invisible.
  if (engine::GameObject* t = target.Get()) t->transform().SetLocalScale({1, 1});
}

void GlamRushPlayerPointUI::DoDisable() {
  SceneEntity::DoDisable();
  // A shrink left running could work against the full scale that DoEnable restores.
  tweenHide_.Kill();
}

void GlamRushPlayerPointUI::Reflect(engine::TypeBuilder<GlamRushPlayerPointUI>& t) {
  t.Base<SceneEntity>();
  t.Field("broadMessage", &GlamRushPlayerPointUI::broadMessage)
      .Field("playerScale", &GlamRushPlayerPointUI::playerScale)
      .Field("sizeX", &GlamRushPlayerPointUI::sizeX)
      .Field("sizeY", &GlamRushPlayerPointUI::sizeY)
      .Field("target", &GlamRushPlayerPointUI::target)
      .Field("timeHide", &GlamRushPlayerPointUI::timeHide)
      .Field("easeHide", &GlamRushPlayerPointUI::easeHide);
}

// ---- GlamRushPopup ----

bool GlamRushPopup::IsInGamePlay() const { return sceneName && sceneName->GetValue() == "gameplay"; }

// Gives nullptr for a negative index, an index past the list, or a slot whose reference is empty,
// so callers may pass a step that has no point.
GlamRushPlayerPointUI* GlamRushPopup::Point(int32_t index) const {
  if (index < 0 || size_t(index) >= listPlayerPoint.size()) return nullptr;
  return listPlayerPoint[size_t(index)].Get();
}

bool GlamRushPopup::IsFirstShowTutorial() const { return Data::Get<bool>(kFirstShowTutorialKey, false); }
void GlamRushPopup::SetFirstShowTutorial(bool value) { Data::Set(kFirstShowTutorialKey, value); }

void GlamRushPopup::BeforeShow(const std::any& data) {
  // Builds the picture of the old step: levelCurrent has not caught up with levelCurrentCache yet,
  // so points and avatars are set where the player last saw them. Refresh, called at the end, then
  // animates towards the new step.
  PopupUI::BeforeShow(data);
  popupManager_ = RacePopupManager(sceneName);
  analytics.Opened();
  const int32_t current = IntOf(levelCurrent), max = IntOf(levelMax);
  // Steps count from 0 up to and including max, so 5 steps need 6 points. Too few is only logged,
  // because Point returns nullptr for the missing ones.
  if (int32_t(listPlayerPoint.size()) < max + 1)
    spdlog::error("[GlamRushPopup] {} step points for {} steps; the missing steps show no point", listPlayerPoint.size(), max);
  // The race can be started from here only outside gameplay, with steps left and the race not
  // finished. The continue button starts hidden; UpdateUI brings it in later during gameplay.
  SetShown(btnStart, !IsInGamePlay() && current < max && !BoolOf(isFinished));
  SetShown(btnContinue, false);
  SetShown(btnClose, !IsInGamePlay());
  SetShown(titleGroup, true);
  // Close does nothing while this flag is set, so a value left over from a move that never reached
  // EndStep must not survive into a new showing.
  isNextLevel_ = false;
  for (size_t i = 0; i < listPlayerPoint.size(); ++i) {
    GlamRushPlayerPointUI* p = listPlayerPoint[i].Get();
    if (!p) continue;
    // Points already passed are hidden: at step 2, points 0 and 1 are off and point 2 onwards are
    // on.
    p->gameObject()->SetActive(int32_t(i) >= current);
    if (int32_t(i) >= current) p->UpdateText(pointTextNormal, {});
  }
  // Kept until EndStep, which needs the old point to shrink it before switching to the new one.
  pointCurrentCache_ = Point(current);
  // A roster not drawn yet is set up here with one less than playerCount, as the player's own
  // record comes separately from PlayerData(). The avatar list is cleared with it, which forces
  // the rebuild below so that no avatar keeps showing an earlier roster.
  if (GlamRushPlayerManagerData* m = managerData.Get(); m && !m->IsRosterDrawn()) {
    m->SetUp(playerCount - 1);
    listPlayer_.clear();
  }
  // Avatars that still exist are reused from the last showing; a rebuild happens only when none
  // are left.
  std::erase_if(listPlayer_, [](const engine::Ref<GlamRushPlayerUI>& p) { return !p.Get(); });
  if (listPlayer_.empty()) {
    engine::GameObject* parent = playerTransform.Get();
    if (parent) {
      // Also removes avatars that Lose has switched off: EndStep took them out of listPlayer_, but
      // their objects stayed under this parent.
      for (const auto& child : parent->children()) engine::Destroy(child.get());
      // Adds one avatar for a record. The clone is switched on explicitly, so the template may
      // stay inactive, and it is listed only if it carries a GlamRushPlayerUI.
      auto add = [&](GlamRushPlayerUI* templ, GlamRushPlayerData* record) {
        if (!templ || !record) return;
        engine::GameObject* o = engine::SceneLoader::Clone(*templ->gameObject(), parent);
        if (!o) return;
        o->SetActive(true);
        if (auto* ui = o->GetComponent<GlamRushPlayerUI>()) {
          ui->SetUp(record);
          listPlayer_.emplace_back(ui);
        }
      };
      // The player's own record is skipped here and added afterwards from its own template, so it
      // cannot appear twice or with the look of a rival.
      if (GlamRushPlayerPlaying* kept = playersPlaying.Get())
        for (const auto& r : kept->Data())
          if (r && r->IsPlaying() && !r->isMyPlayer) add(playerTemplate.Get(), r.Get());
      GlamRushPlayerData* me = managerData ? managerData->PlayerData() : nullptr;
      if (me && me->IsPlaying()) add(myPlayerTemplate.Get(), me);
    }
  }
  // The points are UI objects: their places are known once the popup has been laid out.
  if (engine::Engine* e = engine::Engine::Current()) e->ui().Layout();
  if (GlamRushPlayerPointUI* point = pointCurrentCache_.Get()) {
    for (const auto& r : listPlayer_) {
      GlamRushPlayerUI* p = r.Get();
      if (!p) continue;
      // A reused avatar may belong to a record that has dropped out in the meantime, so visibility
      // follows the record each time.
      p->gameObject()->SetActive(p->IsPlaying());
      p->SetScale(point->PlayerScale());
      p->SetPosition(point->GetPositionRandom());
    }
  }
  // Has to come last: it moves the avatars in listPlayer_ away from pointCurrentCache_, and both
  // must be in place by then.
  Refresh();
}

void GlamRushPopup::AfterShow() {
  PopupUI::AfterShow();
  // The timer is left alone while its object is hidden; otherwise it counts down to midnight.
  if (TimerUI* timer = timerUI.Get(); timer && timer->gameObject()->activeInHierarchy()) timer->SetUp(EventClock::SecondsToMidnight());
  if (!IsFirstShowTutorial()) {
    // Recorded before the tutorial opens, so it is offered on one showing only, even if it is
    // closed early or no tutorial is assigned.
    SetFirstShowTutorial(true);
    ShowTutorial();
  }
}

// Compares the step on display, levelCurrent, with the step reached, levelCurrentCache. If nothing
// new was reached only the texts and buttons are updated; otherwise one move is played. A gap of
// several steps is still a single hop: from 1 to 3 it uses the entry and the point of step 3.
void GlamRushPopup::Refresh() {
  const int32_t max = IntOf(levelMax);
  // A step beyond the end is written back as the last one: with max 5, a cached 6 becomes 5, so
  // the lookups below stay within the race.
  if (IntOf(levelCurrentCache) > max && levelCurrentCache) levelCurrentCache->SetValue(max);
  if (IntOf(levelCurrent) >= IntOf(levelCurrentCache)) {
    UpdateUI();
    return;
  }
  // Blocks Close until EndStep clears it, so the player cannot close the popup halfway through the
  // move.
  isNextLevel_ = true;
  const int32_t step = IntOf(levelCurrentCache);
  // Advanced before the animation starts, so another Refresh finds both steps equal and does not
  // play the same move twice.
  if (levelCurrent) levelCurrent->SetValue(step);
  const GlamRushConfigData* entry = config ? config->GetData(step) : nullptr;
  if (!entry) spdlog::error("[GlamRushPopup] no step entry for step {}; nobody drops", step);
  // The number of players left after this step. It is read once and handed on to the counter and
  // to EndStep, so both finish on the same value. Without an entry the present count is kept and
  // the counter stands still.
  const int32_t randomValue = entry ? entry->RandomValue() : IntOf(playerCurrent);
  int32_t target = 0;
  // On the last step the drop count is worked out so that the avatars match the final number: 12
  // active records with 5 to remain gives 7 drops. Earlier steps use the configured count. The
  // total is taken before anyone is dropped below.
  if (entry) target = step == max ? (playersPlaying ? playersPlaying->TotalPlayerActive() : 0) - randomValue : entry->drop;

  std::vector<engine::Ref<GlamRushPlayerUI>> dropped;
  GlamRushPlayerUI* me = nullptr;
  for (const auto& r : listPlayer_)
    if (GlamRushPlayerUI* p = r.Get(); p && p->IsMyPlayer()) {
      me = p;
      break;
    }
  // In a finished race the player's own avatar drops first and counts towards target.
  if (BoolOf(isFinished) && me) {
    me->Drop();
    dropped.emplace_back(me);
  }
  if (entry)
    for (const auto& r : listPlayer_) {
      GlamRushPlayerUI* p = r.Get();
      if (!p || p == me || !p->IsPlaying()) continue;
      p->Drop();
      dropped.emplace_back(p);
      // Rivals drop in list order until the quota is full. With target 4 and the own avatar
      // already in the list, three rivals follow it.
      if (int32_t(dropped.size()) >= target) break;
    }

  GlamRushPlayerPointUI* next = Point(step);
  engine::Ref<GlamRushPopup> self(this);
  // The part of the move that may wait for the player's own hop. It can run after Refresh has
  // returned, so it captures copies and looks the point up again by step instead of keeping the
  // raw pointer.
  auto rest = [self, randomValue, dropped, step] {
    GlamRushPopup* popup = self.Get();
    if (!popup) return;
    GlamRushPlayerPointUI* nextPoint = popup->Point(step);
    for (const auto& r : popup->listPlayer_) {
      GlamRushPlayerUI* p = r.Get();
      // Dropped rivals are passed over because Drop has already cleared IsPlaying; they wait on
      // the old point until EndStep sends them off.
      if (!p || p->IsMyPlayer() || !p->IsPlaying() || !nextPoint) continue;
      p->Jump(nextPoint->GetPositionRandom());
      engine::Tween::Scale(p->gameObject()->transform(), nextPoint->PlayerScale(), popup->timeNextLevel).SetUpdate(true);
    }
    const float from = float(IntOf(popup->playerCurrent));
    auto value = std::make_shared<float>(from);
    // Rolls the player counter while the avatars hop. Each tick writes the rounded value into the
    // shared variable, since UpdatePlayerText reads from there: going from 80 to 62, a tween value
    // of 70.6 shows as 71.
    popup->tweenNextLevel_ = engine::Tween::To<float>(
                                 popup, [value] { return *value; },
                                 [value, self](float v) {
                                   *value = v;
                                   GlamRushPopup* p = self.Get();
                                   if (!p) return;
                                   if (p->playerCurrent) p->playerCurrent->SetValue(int32_t(std::lround(v)));
                                   p->UpdatePlayerText();
                                 },
                                 float(randomValue), popup->timeNextLevel)
                                 .SetEase(popup->easeNextLevel)
                                 .SetUpdate(true)
                                 .OnComplete([self, randomValue, dropped, step] {
                                   if (GlamRushPopup* p = self.Get()) p->EndStep(randomValue, dropped, step);
                                 });
  };
  // The player's avatar leads, landing on the point itself while rivals scatter around it after
  // timeDelayJump. If it has dropped out, or the step has no point, there is nobody to wait for
  // and the rest starts at once.
  if (me && me->IsPlaying() && next) {
    me->Jump(next->Position());
    engine::Tween::Scale(me->gameObject()->transform(), next->PlayerScale(), timeNextLevel).SetUpdate(true);
    tweenDelayJump_ = engine::Tween::DelayedCall(this, timeDelayJump, rest).SetUpdate(true);
  } else {
    rest();
  }
}

void GlamRushPopup::EndStep(int32_t randomValue, std::vector<engine::Ref<GlamRushPlayerUI>> dropped, int32_t nextIndex) {
  // Finishes the move. The counter is set to its exact end value first, so the texts written by
  // UpdateUI do not depend on where the last tween tick landed.
  if (playerCurrent) playerCurrent->SetValue(randomValue);
  // The old point has to be shrunk before the cache is overwritten, and the cache has to change
  // before UpdateUI, which writes the current-step text on whatever point it holds.
  if (GlamRushPlayerPointUI* old = pointCurrentCache_.Get()) old->Hide();
  pointCurrentCache_ = Point(nextIndex);
  UpdateUI();
  for (const auto& r : listPlayer_)
    if (GlamRushPlayerUI* p = r.Get(); p && !p->IsPlaying()) p->Lose();
  // Done after the Lose loop, which still needs the dropped avatars in the list. Taking them out
  // ends only the bookkeeping; their objects go on to play the fall.
  std::erase_if(listPlayer_, [&](const engine::Ref<GlamRushPlayerUI>& p) {
    return std::find(dropped.begin(), dropped.end(), p) != dropped.end();
  });
  // From here on Close works again, which the complete and failed popups depend on: their closing
  // closes this popup too.
  isNextLevel_ = false;
}

void GlamRushPopup::UpdateLevelText() {
  SetText(txtLevel, stringLevelFormat, {std::to_string(IntOf(levelCurrent)), std::to_string(IntOf(levelMax))});
}
void GlamRushPopup::UpdatePlayerText() {
  SetText(txtPlayer, stringPlayerFormat, {std::to_string(IntOf(playerCurrent)), std::to_string(IntOf(playerMax))});
}

void GlamRushPopup::UpdateUI() {
  // Writes the texts, then picks what follows: a lost race opens the failed popup, the last step
  // opens the complete popup, and a race still running in gameplay gets its continue button.
  UpdateLevelText();
  UpdatePlayerText();
  if (GlamRushPlayerPointUI* point = pointCurrentCache_.Get()) point->UpdateText(pointTextCurrent, {std::to_string(IntOf(playerCurrent))});
  engine::Ref<GlamRushPopup> self(this);
  // Finished alone is not a loss: with isDone also set, the race counts as completed and takes the
  // branch below.
  const bool lost = BoolOf(isFinished) && !BoolOf(isDone);
  if (!lost) {
    if (IntOf(levelCurrent) >= IntOf(levelMax)) {
      // UpdateUI can run more than once in a showing; dropping the earlier call keeps the complete
      // popup from being opened twice.
      tweenDelayComplete_.Kill();
      tweenDelayComplete_ = engine::Tween::DelayedCall(this, 0.5f, [self] {
                              GlamRushPopup* p = self.Get();
                              PopupManagerBase* m = p ? p->popupManager_.Get() : nullptr;
                              if (!m) return;
                              m->Show<GlamRushCompletePopup>(true, true, {}, PopupShowOption::DoNothing);
                              if (auto* c = m->GetPopup<GlamRushCompletePopup>())
                                p->childClosed_ = c->OnClosed.Listen([self] {
                                  if (GlamRushPopup* q = self.Get()) q->Close();
                                });
                            }).SetUpdate(true);
    }
    if (IsInGamePlay() && !BoolOf(isFinished)) {
      SetShown(btnContinue, false);
      // The button is hidden and its wait restarted, so it appears half a second after the latest
      // update and not after an earlier one.
      tweenDelayButton_.Kill();
      tweenDelayButton_ = engine::Tween::DelayedCall(this, 0.5f, [self] {
                            if (GlamRushPopup* p = self.Get()) SetShown(p->btnContinue, true);
                          }).SetUpdate(true);
    }
    return;
  }
  // A loss opens its popup at once, without the half-second pause of the complete popup, and takes
  // the title away first.
  SetShown(titleGroup, false);
  if (PopupManagerBase* m = popupManager_.Get()) {
    m->Show<GlamRushFailedPopup>(true, true, {}, PopupShowOption::DoNothing);
    if (auto* f = m->GetPopup<GlamRushFailedPopup>())
      childClosed_ = f->OnClosed.Listen([self] {
        if (GlamRushPopup* q = self.Get()) q->Close();
      });
  }
}

void GlamRushPopup::Close() {
  // A close during a move is dropped entirely: nothing is tracked and onCloseEvent is not raised,
  // so listeners hear only of real closings.
  if (isNextLevel_) return;
  PopupUI::Close();
  analytics.Closed();
  if (GameEvent* e = onCloseEvent.Get()) e->Raise();
}

void GlamRushPopup::OnClickStart() {
  Close();
  if (GameEvent* e = eventPlay.Get()) e->Raise();
}

void GlamRushPopup::ShowTutorial() {
  if (WeeklyRankTutorialUI* t = tutorial.Get()) t->Show();
}

void GlamRushPopup::AfterDismissed() {
  PopupUI::AfterDismissed();
  // Stops what may still be pending from this showing, so a late callback does not open a popup or
  // change buttons after the dismissal.
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
  tweenNextLevel_.Kill(true);
  tweenDelayButton_.Kill(true);
  tweenDelayComplete_.Kill();
  // Ends the listener on the child popup, whose closing would otherwise still call Close here.
  childClosed_ = {};
}

void GlamRushPopup::Reflect(engine::TypeBuilder<GlamRushPopup>& t) {
  t.Base<PopupUI>();
  t.Field("titleGroup", &GlamRushPopup::titleGroup)
      .Field("timerUI", &GlamRushPopup::timerUI)
      .Field("levelCurrent", &GlamRushPopup::levelCurrent)
      .Field("levelCurrentCache", &GlamRushPopup::levelCurrentCache)
      .Field("levelMax", &GlamRushPopup::levelMax)
      .Field("txtLevel", &GlamRushPopup::txtLevel)
      .Field("stringLevelFormat", &GlamRushPopup::stringLevelFormat)
      .Field("playerCurrent", &GlamRushPopup::playerCurrent)
      .Field("playerMax", &GlamRushPopup::playerMax)
      .Field("txtPlayer", &GlamRushPopup::txtPlayer)
      .Field("stringPlayerFormat", &GlamRushPopup::stringPlayerFormat)
      .Field("eventPlay", &GlamRushPopup::eventPlay)
      .Field("pointTextNormal", &GlamRushPopup::pointTextNormal)
      .Field("pointTextCurrent", &GlamRushPopup::pointTextCurrent)
      .Field("config", &GlamRushPopup::config)
      .Field("sceneName", &GlamRushPopup::sceneName)
      .Field("btnStart", &GlamRushPopup::btnStart)
      .Field("btnContinue", &GlamRushPopup::btnContinue)
      .Field("btnClose", &GlamRushPopup::btnClose)
      .Field("isFinished", &GlamRushPopup::isFinished)
      .Field("isDone", &GlamRushPopup::isDone)
      .Field("timeNextLevel", &GlamRushPopup::timeNextLevel)
      .Field("timeDelayJump", &GlamRushPopup::timeDelayJump)
      .Field("easeNextLevel", &GlamRushPopup::easeNextLevel)
      .Field("listPlayerPoint", &GlamRushPopup::listPlayerPoint)
      .Field("playerCount", &GlamRushPopup::playerCount)
      .Field("playerTransform", &GlamRushPopup::playerTransform)
      .Field("playerTemplate", &GlamRushPopup::playerTemplate)
      .Field("myPlayerTemplate", &GlamRushPopup::myPlayerTemplate)
      .Field("managerData", &GlamRushPopup::managerData)
      .Field("playersPlaying", &GlamRushPopup::playersPlaying)
      .Field("analytics", &GlamRushPopup::analytics)
      .Field("tutorial", &GlamRushPopup::tutorial)
      .Field("onCloseEvent", &GlamRushPopup::onCloseEvent);
  // These three are registered by name as well, so keep the strings in step with whatever calls
  // them that way.
  t.Method("Close", &GlamRushPopup::Close).Method("OnClickStart", &GlamRushPopup::OnClickStart).Method("ShowTutorial", &GlamRushPopup::ShowTutorial);
}

// ---- GlamRushCompletePopup ----

void GlamRushCompletePopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  GlamRushData* race = glamRushData.Get();
  const int32_t left = race ? race->PlayerCurrent() : 0;
  // The reward is split evenly among the players left, and the remainder is not paid: 10000 among
  // 7 gives 1428 each. With no race or nobody left the share is 0, which also avoids a division by
  // zero.
  coinReward_ = left <= 0 || !race ? 0 : race->Reward() / left;
  if (engine::Text* t = txtReward.Get()) t->SetText(std::to_string(coinReward_));
  // The description counts the other winners, so the player is taken off: 7 left reads as 6.
  if (LocalizedText* d = txtDesc.Get()) d->SetText(stringFormatDesc, {std::to_string(left - 1)});
  Refresh();
  engine::GameObject* group = playerGroup.Get();
  GlamRushPlayerUI* templ = playerTemplate.Get();
  // The reward and the buttons are already set by now, so a missing group or template costs only
  // the row of avatars.
  if (!group || !templ) return;
  for (const auto& child : group->children()) engine::Destroy(child.get());
  if (GlamRushPlayerPlaying* list = players.Get()) {
    const auto& all = list->Data();
    // Walks the records from last to first, so the newest record's avatar is placed first. The own
    // player is left out, in line with the count in the description.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      GlamRushPlayerData* r = it->Get();
      if (!r || !r->IsPlaying() || r->isMyPlayer) continue;
      engine::GameObject* o = engine::SceneLoader::Clone(*templ->gameObject(), group);
      if (!o) continue;
      o->SetActive(true);
      if (auto* ui = o->GetComponent<GlamRushPlayerUI>()) ui->SetUp(r);
    }
  }
}

void GlamRushCompletePopup::Refresh() {
  const bool claimed = glamRushData && glamRushData->IsClamed();
  // Exactly one of the two buttons is offered: claim until the reward is taken, continue
  // afterwards.
  SetShown(btnClaim, !claimed);
  SetShown(btnContinue, claimed);
}

void GlamRushCompletePopup::Claim() {
  GlamRushData* race = glamRushData.Get();
  if (!race || race->IsClamed()) return;  // a second tap, or a claim already made
  // Marks the race as done before anything is paid, so that the check above can turn a second tap
  // away while the reward is still being collected.
  race->Done();
  SetShown(btnClaim, false);
  // Pays the amount worked out in BeforeShow, the same number the player was shown. The popup
  // keeps ownership, since Collect receives only a raw pointer; the object lives until the next
  // claim or the end of the popup.
  coin_ = std::make_unique<RewardData>(ERewardType::Coin, coinReward_);
  if (RewardManager* m = rewardManager.Get())
    m->Collect(coin_.get(), EResourceReason::reward, placement, btnClaim.Get());
  else
    spdlog::error("[GlamRushCompletePopup] no reward manager; the race paid nothing");
  delayHide_.Cancel();
  engine::Ref<GlamRushCompletePopup> self(this);
  // Leaves the reward on screen for 1.5 seconds and then closes the popup.
  delayHide_ = App::Delay(1.5f, [self] {
    if (GlamRushCompletePopup* p = self.Get()) p->Close();
  });
}

void GlamRushCompletePopup::Close() {
  // If the player closes first, the pending close from Claim is cancelled; otherwise it could hit
  // the popup again in a later showing.
  delayHide_.Cancel();
  PopupUI::Close();
}

void GlamRushCompletePopup::Reflect(engine::TypeBuilder<GlamRushCompletePopup>& t) {
  t.Base<PopupUI>();
  t.Field("txtReward", &GlamRushCompletePopup::txtReward)
      .Field("txtDesc", &GlamRushCompletePopup::txtDesc)
      .Field("stringFormatDesc", &GlamRushCompletePopup::stringFormatDesc)
      .Field("btnClaim", &GlamRushCompletePopup::btnClaim)
      .Field("btnContinue", &GlamRushCompletePopup::btnContinue)
      .Field("glamRushData", &GlamRushCompletePopup::glamRushData)
      .Field("players", &GlamRushCompletePopup::players)
      .Field("playerTemplate", &GlamRushCompletePopup::playerTemplate)
      .Field("playerGroup", &GlamRushCompletePopup::playerGroup)
      .Field("rewardManager", &GlamRushCompletePopup::rewardManager);
  t.Method("Claim", &GlamRushCompletePopup::Claim).Method("Continue", &GlamRushCompletePopup::Continue).Method("Close", &GlamRushCompletePopup::Close);
}

void GlamRushFailedPopup::Reflect(engine::TypeBuilder<GlamRushFailedPopup>& t) {
  t.Base<PopupUI>();
  t.Method("Close", &GlamRushFailedPopup::Close);
}

// ---- GlamRushManager ----

void GlamRushManager::Initialize() {
  SceneEntity::Initialize();
  GlamRushData* race = glamRushData.Get();
  if (!race) {
    spdlog::error("[GlamRushManager] no race");
    return;
  }
  race->Initialize();
  // Set only once the race has been initialized; CleanUp checks it so that it does not tear down a
  // race this manager never set up.
  initialized_ = true;
  // Comes after the race is initialized, because the button's visibility is read from the race
  // state.
  if (GlamRushButton* b = glamRushButton.Get()) b->RefreshUI();
  // The handler captures a raw this, so the subscription must not outlive the manager; CleanUp
  // releases it.
  resetSubscription_ = race->OnResetEvent.Connect(race->Id(), [this] { OnReset(); });
}

void GlamRushManager::OnReset() {
  if (GlamRushButton* b = glamRushButton.Get()) {
    b->RefreshUI();
    // A hidden button skips the full update, as its own DoEnable calls UpdateUI when it comes back
    // and is available.
    if (b->gameObject()->activeInHierarchy()) b->UpdateUI();
  }
}

void GlamRushManager::CleanUp() {
  SceneEntity::CleanUp();
  // Released before the race is cleaned up, so an event raised during that cleanup no longer
  // reaches OnReset.
  resetSubscription_ = {};
  if (initialized_)
    if (GlamRushData* race = glamRushData.Get()) race->CleanUp();
  initialized_ = false;
}

void GlamRushManager::Reflect(engine::TypeBuilder<GlamRushManager>& t) {
  t.Base<SceneEntity>();
  t.Field("glamRushButton", &GlamRushManager::glamRushButton).Field("glamRushData", &GlamRushManager::glamRushData);
}

// ---- GlamRushButton ----

bool GlamRushButton::IsAvailable() const { return glamRushData && glamRushData->IsShow() && !glamRushData->IsDone(); }
// Narrows the base answer: even a button that is active in the scene counts as inactive when the
// race is not on offer.
bool GlamRushButton::IsActiveInHierachy() const { return ButtonFeatureUI::IsActiveInHierachy() && IsAvailable(); }

void GlamRushButton::RefreshUI() {
  ButtonFeatureUI::RefreshUI();
  SetShown(broad, IsAvailable());
}

void GlamRushButton::DoEnable() {
  ButtonFeatureUI::DoEnable();
  RefreshUI();
  // An unavailable button subscribes to nothing and opens nothing. Passing this check also proves
  // that glamRushData is set, which is why race is used below without a null test.
  if (!IsAvailable()) return;
  GlamRushData* race = glamRushData.Get();
  // Both handlers capture a raw this; DoDisable releases them, so a disabled button hears nothing
  // from the race.
  doneSubscription_ = race->OnDoneEvent.Connect(race->Id(), [this] { OnDone(); });
  startSubscription_ = race->OnStartEvent.Connect(race->Id(), [this] { UpdateUI(); });
  UpdateUI();
  UpdateNotice();
  // News from the race opens the main popup by itself after a pause. Button and manager are looked
  // up when the delay ends, and DoDisable cancels it if the button goes away first.
  if (race->IsHaveUpdate()) {
    delayHandle_.Cancel();
    engine::Ref<GlamRushButton> self(this);
    delayHandle_ = App::Delay(timeDelayShowPopupWhenHaveUpdate, [self] {
      GlamRushButton* b = self.Get();
      PopupManagerBase* m = b ? b->RequireManager() : nullptr;
      if (m) m->Show<GlamRushPopup>(true, true, {}, PopupShowOption::DoNothing);
    });
  }
}

void GlamRushButton::UpdateUI() {
  GlamRushData* race = glamRushData.Get();
  // The threshold itself is enough: level 10 unlocks at 10. If either variable is missing the
  // button stays locked.
  const bool unlocked = levelCurrent && levelShow && levelCurrent->GetValue() >= levelShow->GetValue();
  if (ButtonActiveUI* u = buttonActiveUI.Get()) u->UpdateUI(unlocked);
  if (engine::Text* t = txtUnlock.Get()) {
    const std::vector<std::string> args{std::to_string(levelShow ? levelShow->GetValue() : 0)};
    // A label with a LocalizedText component gets the format and its arguments through that
    // component; a plain label gets the finished string.
    if (auto* loc = t->GetComponent<LocalizedText>())
      loc->SetText(stringFormatTextUnlock, args);
    else
      t->SetText(FormatText(stringFormatTextUnlock, args));
  }
  const bool starting = race && race->IsStarting();
  if (TimerUI* timer = timerUI.Get()) {
    // The countdown and the start group exclude each other: while the race is running the timer
    // shows the time left, otherwise the start group is visible.
    timer->gameObject()->SetActive(starting);
    if (starting) timer->SetUp(race->TimeRemain());
  }
  SetShown(groupStart, !starting);
}

// Stays on until the race is done, and also when no race data is assigned.
void GlamRushButton::UpdateNotice() { SetShown(notice, !(glamRushData && glamRushData->IsDone())); }

void GlamRushButton::OnDone() {
  // Being done changes two things: the notice goes, and IsAvailable turns false, so RefreshUI
  // hides the button as well.
  UpdateNotice();
  RefreshUI();
}

void GlamRushButton::OnClick() {
  GlamRushData* race = glamRushData.Get();
  PopupManagerBase* m = RequireManager();
  if (!race || !m) return;
  // An automatic opening is queued, while a tap by the player is shown with DoNothing.
  const PopupShowOption option = isAutoOpen_ ? PopupShowOption::Enqueue : PopupShowOption::DoNothing;
  // The order of the checks matters: a finished race is sorted into won or lost before IsStarting
  // is asked, and only a race in none of these states gets the start popup.
  if (race->IsFinished() && race->IsDone()) {
    m->Show<GlamRushPopup>(true, true, {}, option);
  } else if (race->IsFinished()) {
    // The losing popup reads this with any_cast<GlamRushData*>, which matches the exact type only;
    // passing a const pointer or a base pointer would arrive as no race.
    m->Show<GlamRushLosingPopup>(true, true, std::any(race), option);
  } else if (race->IsStarting()) {
    m->Show<GlamRushPopup>(true, true, {}, option);
  } else {
    // Wrapped as a std::string on purpose: the start popup casts to exactly that type, and a bare
    // character pointer would not match.
    m->Show<GlamRushStartPopup>(true, true, std::any(std::string(ToName(placement))), option);
  }
}

void GlamRushButton::ShowMessage() {
  StringGameEvent* e = sendMessageEvent.Get();
  if (!e) return;
  e->Raise(FormatText(stringFormatTextNoti, {std::to_string(glamRushData ? glamRushData->LevelShow() : 0)}));
}

void GlamRushButton::DoDisable() {
  ButtonFeatureUI::DoDisable();
  // Mirrors DoEnable, which subscribes again the next time the button is enabled, so no handler is
  // registered twice.
  doneSubscription_ = {};
  startSubscription_ = {};
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
  delayHandle_.Cancel();
}

void GlamRushButton::Reflect(engine::TypeBuilder<GlamRushButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("glamRushData", &GlamRushButton::glamRushData)
      .Field("broad", &GlamRushButton::broad)
      .Field("timeDelayShowPopupWhenHaveUpdate", &GlamRushButton::timeDelayShowPopupWhenHaveUpdate)
      .Field("notice", &GlamRushButton::notice)
      .Field("timerUI", &GlamRushButton::timerUI)
      .Field("groupStart", &GlamRushButton::groupStart)
      .Field("buttonActiveUI", &GlamRushButton::buttonActiveUI)
      .Field("txtUnlock", &GlamRushButton::txtUnlock)
      .Field("stringFormatTextUnlock", &GlamRushButton::stringFormatTextUnlock)
      .Field("placement", &GlamRushButton::placement)
      .Field("sendMessageEvent", &GlamRushButton::sendMessageEvent)
      .Field("stringFormatTextNoti", &GlamRushButton::stringFormatTextNoti);
  t.Method("OnClick", &GlamRushButton::OnClick).Method("ShowMessage", &GlamRushButton::ShowMessage);
}

// ---- GlamRushStartPopup ----

bool GlamRushStartPopup::IsInGamePlay() const { return sceneName && sceneName->GetValue() == "gameplay"; }

void GlamRushStartPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The same popup can be shown again, so the answer from the previous showing is cleared.
  IsStart = false;
  if (TimerUI* timer = timerUI.Get()) timer->SetUp(EventClock::SecondsToMidnight());
  // The flag is raised before tracking, so the first showing is reported once and later ones are
  // silent.
  if (BoolVariable* first = isFirstShowFeature.Get(); first && !first->GetValue()) {
    first->SetValue(true);
    TrackText where;
    // The pointer form of any_cast gives null instead of throwing, so an opening without a
    // placement, such as the one after a lost race, is tracked with an empty text.
    if (const auto* s = std::any_cast<std::string>(&data)) where = *s;
    if (auto* a = trackingFeatureFirstShowAnalytics.Get()) a->TrackEvent(std::string(kFeature), where);
  }
}

void GlamRushStartPopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
}

void GlamRushStartPopup::OnStart() {
  // Set before Close, so code that reacts to the closing can tell a start from a plain dismissal.
  // The race itself does not begin here; that happens in the loading popup's OnContinue.
  IsStart = true;
  Close();
  if (PopupManagerBase* m = RacePopupManager(sceneName)) m->Show<GlamRushLoadingPopup>(true, true, {}, PopupShowOption::DoNothing);
}

void GlamRushStartPopup::Reflect(engine::TypeBuilder<GlamRushStartPopup>& t) {
  t.Base<PopupUI>();
  t.Field("sceneName", &GlamRushStartPopup::sceneName)
      .Field("timerUI", &GlamRushStartPopup::timerUI)
      .Field("trackingFeatureFirstShowAnalytics", &GlamRushStartPopup::trackingFeatureFirstShowAnalytics)
      .Field("isFirstShowFeature", &GlamRushStartPopup::isFirstShowFeature);
  t.Method("OnStart", &GlamRushStartPopup::OnStart).Method("Close", &GlamRushStartPopup::Close);
}

// ---- GlamRushPlayerJoinAnimation ----

void GlamRushPlayerJoinAnimation::DoEnable() {
  SceneEntity::DoEnable();
  // Animates the object this component sits on unless another target is assigned.
  target_ = target ? target.Get() : gameObject();
  if (isStartOnEnable) Action();
}

void GlamRushPlayerJoinAnimation::Action() {
  engine::GameObject* t = target_.Get();
  if (!t) return;
  tween_.Kill();
  // Put back to the start scale on each run, otherwise a replay would begin at the size the last
  // one ended with and show no movement.
  t->transform().SetLocalScale(scaleStart);
  tween_ = engine::Tween::Scale(t->transform(), scaleEnd, timeScale).SetEase(ease).SetUpdate(true);
}

void GlamRushPlayerJoinAnimation::DoDisable() {
  SceneEntity::DoDisable();
  tween_.Kill();
}

void GlamRushPlayerJoinAnimation::Reflect(engine::TypeBuilder<GlamRushPlayerJoinAnimation>& t) {
  t.Base<SceneEntity>();
  t.Field("isStartOnEnable", &GlamRushPlayerJoinAnimation::isStartOnEnable)
      .Field("target", &GlamRushPlayerJoinAnimation::target)
      .Field("scaleStart", &GlamRushPlayerJoinAnimation::scaleStart)
      .Field("scaleEnd", &GlamRushPlayerJoinAnimation::scaleEnd)
      .Field("timeScale", &GlamRushPlayerJoinAnimation::timeScale)
      .Field("ease", &GlamRushPlayerJoinAnimation::ease);
}

// ---- GlamRushLoadingPopup ----

bool GlamRushLoadingPopup::IsInGamePlay() const { return sceneName && sceneName->GetValue() == "gameplay"; }

void GlamRushLoadingPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  SetShown(btnContinue, false);
  // The icons are gathered on the first showing only and before the loop below switches them off;
  // later showings reuse the list.
  if (!collected_) {
    collected_ = true;
    if (engine::GameObject* group = playerGroup.Get()) {
      std::vector<GlamRushPlayerJoinAnimation*> found;
      group->GetComponentsInChildren(found, false);
      for (auto* a : found) listPlayerIcon_.emplace_back(a);
    }
  }
  // Hidden here so that switching them on during the count triggers their DoEnable, which plays
  // the join animation when isStartOnEnable is set.
  for (const auto& r : listPlayerIcon_)
    if (auto* a = r.Get()) a->gameObject()->SetActive(false);
  const int32_t max = glamRushData ? glamRushData->PlayerMax() : 0;
  auto value = std::make_shared<float>(0.f);
  engine::Ref<GlamRushLoadingPopup> self(this);
  tweenLoading_.Kill();
  tweenLoading_ = engine::Tween::To<float>(
                      this, [value] { return *value; },
                      [value, self, max](float v) {
                        *value = v;
                        GlamRushLoadingPopup* p = self.Get();
                        if (!p) return;
                        const int32_t shown = int32_t(std::floor(v));
                        SetText(p->txtLoading, p->stringFormat, {std::to_string(shown), std::to_string(max)});
                        const int32_t icons = int32_t(p->listPlayerIcon_.size());
                        // Without icons or players the division below would be by zero, so only
                        // the text is updated.
                        if (icons == 0 || shown <= 0 || max <= 0) return;
                        // Each icon stands for an equal share of the players and the list fills
                        // from its end. With 100 players and 20 icons a share is 5: at 37 c is 7,
                        // which shows index 13, and at 100 c is 20, which shows index 0.
                        const int32_t c = int32_t(std::floor(v / (float(max) / float(icons))));
                        if (c > 0 && c <= icons)
                          if (auto* a = p->listPlayerIcon_[size_t(icons - c)].Get()) a->gameObject()->SetActive(true);
                      },
                      float(max), timeLoading)
                      .SetEase(easeLoading)
                      .SetUpdate(true)
                      .OnComplete([self] {
                        GlamRushLoadingPopup* p = self.Get();
                        if (!p) return;
                        // The full count stays on screen for timeDelayComplete before the continue
                        // button appears. The handle is stored in the popup so that BeforeDismiss
                        // can stop it.
                        p->tweenDelayComplete_ = engine::Tween::DelayedCall(p, p->timeDelayComplete, [self] {
                                                   if (GlamRushLoadingPopup* q = self.Get()) q->OnLoadingComplete();
                                                 }).SetUpdate(true);
                      });
}

void GlamRushLoadingPopup::OnLoadingComplete() { SetShown(btnContinue, true); }

void GlamRushLoadingPopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  // Stops both the count and the pause after it, so a dismissed popup neither goes on counting nor
  // brings up its button.
  tweenLoading_.Kill();
  tweenDelayComplete_.Kill();
}

void GlamRushLoadingPopup::OnContinue() {
  // The race has to be started before the main popup opens, because that popup reads the race
  // state as soon as it is shown.
  if (GlamRushData* race = glamRushData.Get()) race->Start();
  Close();
  if (PopupManagerBase* m = RacePopupManager(sceneName)) m->Show<GlamRushPopup>(true, true, {}, PopupShowOption::DoNothing);
}

void GlamRushLoadingPopup::Reflect(engine::TypeBuilder<GlamRushLoadingPopup>& t) {
  t.Base<PopupUI>();
  t.Field("sceneName", &GlamRushLoadingPopup::sceneName)
      .Field("glamRushData", &GlamRushLoadingPopup::glamRushData)
      .Field("txtLoading", &GlamRushLoadingPopup::txtLoading)
      .Field("stringFormat", &GlamRushLoadingPopup::stringFormat)
      .Field("btnContinue", &GlamRushLoadingPopup::btnContinue)
      .Field("easeLoading", &GlamRushLoadingPopup::easeLoading)
      .Field("timeLoading", &GlamRushLoadingPopup::timeLoading)
      .Field("timeDelayComplete", &GlamRushLoadingPopup::timeDelayComplete)
      .Field("playerGroup", &GlamRushLoadingPopup::playerGroup);
  t.Method("OnContinue", &GlamRushLoadingPopup::OnContinue);
}

// ---- GlamRushLosingPopup ----

void GlamRushLosingPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  data_ = nullptr;
  // Data of another type, or none, leaves data_ null; the remaining time then counts as 0 and the
  // popup moves straight on.
  if (const auto* d = std::any_cast<GlamRushData*>(&data)) data_ = *d;
  if (TimerUI* timer = timerUI.Get()) {
    // Subscribed before the timer is set up, so a countdown that ends at once is still heard.
    timerSubscription_ = timer->OnTimerFinished.Connect(timer->Id(), [this] { OnTimerFinished(); });
    const int32_t remain = data_ ? data_->TimeLosingRemain() : 0;
    if (remain <= 0) {
      engine::Ref<GlamRushLosingPopup> self(this);
      // When the time is already over, the handler runs through a zero delay instead of directly,
      // so the popup is not closed from inside its own BeforeShow.
      engine::Tween::DelayedCall(this, 0.f, [self] {
        if (GlamRushLosingPopup* p = self.Get()) p->OnTimerFinished();
      }).SetUpdate(true);
    } else {
      timer->SetUp(remain);
    }
  }
  analytics.Opened();
}

void GlamRushLosingPopup::OnTimerFinished() {
  // The reset comes before the start popup opens, so that popup meets a fresh race. Clearing data_
  // afterwards keeps a second call from resetting it again.
  if (GlamRushData* race = data_.Get()) race->ResetAll();
  data_ = nullptr;
  Close();
  // Uses the menu manager by name whatever the scene is; if it is not registered, the popup just
  // closes.
  if (PopupManagerRegister::Has("Menu"))
    PopupManagerRegister::Get("Menu")->Show<GlamRushStartPopup>(true, true, {}, PopupShowOption::DoNothing);
}

void GlamRushLosingPopup::AfterDismissed() {
  PopupUI::AfterDismissed();
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
  // The handler captures a raw this, so it is released with each showing; BeforeShow connects it
  // again.
  timerSubscription_ = {};
  analytics.Closed();
}

void GlamRushLosingPopup::Reflect(engine::TypeBuilder<GlamRushLosingPopup>& t) {
  t.Base<PopupUI>();
  t.Field("timerUI", &GlamRushLosingPopup::timerUI).Field("analytics", &GlamRushLosingPopup::analytics);
  t.Method("Close", &GlamRushLosingPopup::Close);
}

// ---- GlamRushStopPopup ----

void GlamRushStopPopup::Stop() {
  // The callback runs before Close, which clears both actions; in the other order there would be
  // nothing left to call.
  if (ActionStop) ActionStop();
  Close();
}
void GlamRushStopPopup::Keep() {
  if (ActionKeep) ActionKeep();
  Close();
}
void GlamRushStopPopup::Close() {
  PopupUI::Close();
  // Both actions belong to a single showing. Clearing them keeps a later one from running old
  // callbacks and frees whatever they captured, so they must be assigned again each time.
  ActionStop = nullptr;
  ActionKeep = nullptr;
}

void GlamRushStopPopup::Reflect(engine::TypeBuilder<GlamRushStopPopup>& t) {
  t.Base<PopupUI>();
  t.Method("Stop", &GlamRushStopPopup::Stop).Method("Keep", &GlamRushStopPopup::Keep).Method("Close", &GlamRushStopPopup::Close);
}

}  // namespace game
