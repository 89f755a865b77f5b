/*
 * Shows the monthly pass and moves it forward from the screen: season looks, reward and bank
 * cells, the ladder popup, the premium offer, the home button and the start and finish popups.
 * BattlePassPopup copies a template cell per level and then runs a cycle: scroll to the focus
 * level, let the data move pool points into it, run the bars, and let the level's cell open its
 * lock and mark the level done, which starts the next cycle. Lasting state lives in the shared
 * BattlePassData and its levels; the cells keep what they last showed and read the data again on
 * refresh. Cells must be set up with their data before they are updated. Delayed and animated
 * callbacks hold an engine::Ref to their target and check it, because the target may be gone when
 * they run.
 */
#include "shop/pass/BattlePassScreens.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"
#include "shell/debug/DebugObjects.h"
#include "shell/localization/Localization.h"
#include "shell/services/RecordCodec.h"
#include "shop/ShopFormat.h"
#include "shop/iap/IAPPackUI.h"
#include "ui/characters/SkinComponent.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/rewards/RewardManager.h"
#include "ui/timer/TimerUI.h"

namespace engine {
template <>
struct Codec<game::BattlePassSpineConfigData> : game::RecordCodec<game::BattlePassSpineConfigData, Codec<game::BattlePassSpineConfigData>> {
  using R = game::BattlePassSpineConfigData;
  // Pairs a record name with its member; `type` is the value SeasonRecord compares to choose the
  // record.
  static auto Fields() { return std::make_tuple(game::F("type", &R::type), game::F("skinName", &R::skinName)); }
};
template <>
struct Codec<game::BattlePassSpritesConfigData>
    : game::RecordCodec<game::BattlePassSpritesConfigData, Codec<game::BattlePassSpritesConfigData>> {
  using R = game::BattlePassSpritesConfigData;
  static auto Fields() {
    // `localPosition` has an effect only when the component's isChangePosition is set.
    return std::make_tuple(game::F("type", &R::type), game::F("sprite", &R::sprite), game::F("localPosition", &R::localPosition));
  }
};
template <>
struct Codec<game::BattlePassTextConfigData> : game::RecordCodec<game::BattlePassTextConfigData, Codec<game::BattlePassTextConfigData>> {
  using R = game::BattlePassTextConfigData;
  static auto Fields() {
    return std::make_tuple(game::F("type", &R::type), game::F("text", &R::text), game::F("localPosition", &R::localPosition));
  }
};
}  // namespace engine

namespace game {

namespace {

// Takes null because callers pass an optional scene reference straight from Get().
void ShowObject(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// Switches the whole object that carries the component, not the component alone; null is ignored.
template <class C>
void ShowOf(C* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// What "on" means depends on the caller: a reward cell turns its collect look on when there is
// nothing to collect, while a bank cell turns it on when there is.
void SetActiveUI(ButtonActiveUI* b, bool on) {
  if (b) b->UpdateUI(on);
}

// Clamped because Ratio can exceed 1 when a value is larger than its total.
void SetFill(engine::Image* image, float value) {
  if (image) image->fillAmount = std::clamp(value, 0.f, 1.f);
}

// A total of 0 or less counts as full, so it never divides by zero. The casts come before the
// division: 3 of 4 gives 0.75, where whole numbers would give 0. The result is not clamped here: 5
// of 4 gives 1.25.
float Ratio(int32_t value, int32_t total) { return total <= 0 ? 1.f : float(value) / float(total); }

// The first record of the season wins. The pointer leads into `configs`, so it holds only while
// that vector is unchanged; null means the season has no record and callers then leave the look as
// it is.
template <class Rec>
const Rec* SeasonRecord(const std::vector<Rec>& configs, EBattlePassSeason season) {
  for (const Rec& r : configs)
    if (r.type == season) return &r;
  return nullptr;
}

}  // namespace

// ---- season looks ----

EBattlePassSeason BattlePassConfig::GetSeason() const {
  // Falls back in steps: the data's season, then the data's seasonDefault, then kingdom_pass when
  // no data is linked.
  const BattlePassSeason* s = data ? data->GetSeason() : nullptr;
  return s ? s->type : (data ? data->seasonDefault : EBattlePassSeason::kingdom_pass);
}

void BattlePassConfig::Reflect(engine::TypeBuilder<BattlePassConfig>& t) {
  t.Base<SceneEntity>();
  t.Field("data", &BattlePassConfig::data);
}

void BattlePassSpineConfig::DoEnable() {
  BattlePassConfig::DoEnable();
  SkinComponent* skin = skinComponent.Get();
  if (!skin) return;
  // Init runs before UpdateSkin, and also when the season has no record or an empty skin name; in
  // those cases no skin is chosen here.
  skin->Init();
  if (const auto* rec = SeasonRecord(configs, GetSeason()); rec && !rec->skinName.empty()) skin->UpdateSkin(rec->skinName);
}

void BattlePassSpineConfig::Reflect(engine::TypeBuilder<BattlePassSpineConfig>& t) {
  t.Base<BattlePassConfig>();
  t.Field("skinComponent", &BattlePassSpineConfig::skinComponent).Field("configs", &BattlePassSpineConfig::configs);
}

void BattlePassSpritesConfig::DoEnable() {
  BattlePassConfig::DoEnable();
  engine::Image* image = model.Get();
  const auto* rec = SeasonRecord(configs, GetSeason());
  // A missing record and an empty sprite differ: without a record the image keeps what it shows,
  // while a record without a sprite hides it.
  if (!image || !rec) return;
  if (!rec->sprite) {
    image->gameObject()->SetActive(false);
    return;
  }
  image->sprite = rec->sprite;
  auto* rt = image->GetComponent<engine::RectTransform>();
  if (rt && isSetNativeSize) {
    if (engine::Sprite* s = rec->sprite.Get()) rt->SetSizeDelta(s->size());
  }
  // The record's position is used only on request, as it would otherwise replace the place the
  // image has in the scene.
  if (rt && isChangePosition) rt->SetAnchoredPosition(rec->localPosition);
}

void BattlePassSpritesConfig::Reflect(engine::TypeBuilder<BattlePassSpritesConfig>& t) {
  t.Base<BattlePassConfig>();
  t.Field("model", &BattlePassSpritesConfig::model)
      .Field("isSetNativeSize", &BattlePassSpritesConfig::isSetNativeSize)
      .Field("isChangePosition", &BattlePassSpritesConfig::isChangePosition)
      .Field("configs", &BattlePassSpritesConfig::configs);
}

void BattlePassTextConfig::DoEnable() {
  BattlePassConfig::DoEnable();
  LocalizedText* label = text.Get();
  const auto* rec = SeasonRecord(configs, GetSeason());
  // The same rule as for sprites: no record leaves the label alone, a record with an empty text
  // hides it.
  if (!label || !rec) return;
  if (rec->text.empty()) {
    label->gameObject()->SetActive(false);
    return;
  }
  label->SetText(rec->text);
  if (isChangePosition)
    if (auto* rt = label->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(rec->localPosition);
}

void BattlePassTextConfig::Reflect(engine::TypeBuilder<BattlePassTextConfig>& t) {
  t.Base<BattlePassConfig>();
  t.Field("text", &BattlePassTextConfig::text)
      .Field("isChangePosition", &BattlePassTextConfig::isChangePosition)
      .Field("configs", &BattlePassTextConfig::configs);
}

// ---- lock ----

void LockUI::Play(const std::vector<AnimationData>& list, std::function<void()> onComplete) {
  CharacterBase* c = character.Get();
  // Without a character or animations the completion runs at once, inside this call. Callers that
  // wait for the lock, such as BattlePassLevelUI::CheckDone, then go on instead of waiting for an
  // animation that never starts.
  if (!c || list.empty()) {
    if (onComplete) onComplete();
    return;
  }
  c->PlayAnimation(list, 0, nullptr, std::move(onComplete));
}

void LockUI::PlayIdle() { Play(idleAnimations, {}); }
void LockUI::PlayOpen(std::function<void()> onComplete) { Play(OpenAnimations, std::move(onComplete)); }
void LockUI::PlayClose(std::function<void()> onComplete) { Play(CloseAnimations, std::move(onComplete)); }

// Only PlayIdle is registered by name; PlayOpen and PlayClose take a callback and are called from
// code.
void LockUI::Reflect(engine::TypeBuilder<LockUI>& t) {
  t.Base<SceneEntity>();
  t.Field("character", &LockUI::character)
      .Field("idleAnimations", &LockUI::idleAnimations)
      .Field("OpenAnimations", &LockUI::OpenAnimations)
      .Field("CloseAnimations", &LockUI::CloseAnimations);
  t.Method("PlayIdle", &LockUI::PlayIdle);
}

// ---- reward cells ----

std::string BattlePassRewardConfig::GetTemplate(const BattlePassLevelRewardData& reward) const {
  // A plain reward uses the common row and a chest the row of its own look. An empty result means
  // there is no row to build, which BattlePassElementUI::UpdateUI checks before it instantiates.
  if (!reward.IsChest()) return rewardGroupTemplate;
  const ChestRewardConfigData* d = chestRewardConfig ? chestRewardConfig->GetData(reward.ChestRewardType()) : nullptr;
  if (!d || d->template_.empty()) {
    spdlog::warn("[BattlePassRewardConfig] no chest template for look {} of {}; the reward shows no row",
                 int(reward.ChestRewardType()), reward.GetId());
    return {};
  }
  return d->template_;
}

void BattlePassRewardConfig::Reflect(engine::TypeBuilder<BattlePassRewardConfig>& t) {
  t.Base<EntityAsset>();
  t.Field("rewardGroupTemplate", &BattlePassRewardConfig::rewardGroupTemplate)
      .Field("chestRewardConfig", &BattlePassRewardConfig::chestRewardConfig);
}

// A cell without a reward is never complete, so it cannot be collected. The premium cell has a
// version of its own that also asks for premium.
bool BattlePassElementUI::IsComplete() const {
  BattlePassLevelRewardData* d = data_.Get();
  return d && d->IsComplete();
}

bool BattlePassElementUI::IsCanCollect() const {
  BattlePassLevelRewardData* d = data_.Get();
  return d && !d->IsClaimed() && IsComplete();
}

void BattlePassElementUI::Setup(BattlePassLevelRewardData* data) { data_ = data; }

RewardGroupUI* BattlePassElementUI::Row() const { return rewardGroupUI_.Get(); }

// Builds the reward row on the first call that succeeds and keeps it in rewardGroupUI_; later
// calls only refresh the marks.
void BattlePassElementUI::UpdateUI() {
  BattlePassLevelRewardData* d = data_.Get();
  if (!d) return;
  // Tells a row made in this call from one kept from an earlier call, so that SetUp does not fill
  // the same row twice.
  bool built = false;
  if (!rewardGroupUI_ && config) {
    built = true;
    engine::GameObject* parent = rewardGroupParent.Get();
    const std::string key = config->GetTemplate(*d);
    if (parent && !key.empty()) {
      engine::GameObject* row = engine::SceneLoader::Instantiate(key, parent->scene(), parent);
      RewardGroupUI* group = row ? row->GetComponent<RewardGroupUI>() : nullptr;
      if (!group) {
        spdlog::warn("[BattlePassElementUI] the template '{}' is not a reward row", key);
        // The wrong object is removed so that it does not stay under the parent. rewardGroupUI_
        // stays null, so the next UpdateUI tries again.
        if (row) engine::Destroy(row);
      }
      rewardGroupUI_ = group;
    }
  }
  // The rewards are asset data: the row is filled when it is made, and a reopening only refreshes.
  if (RewardGroupUI* row = rewardGroupUI_.Get(); row && built) row->SetUp(d->ListReward(), nullptr);
  ShowObject(buttonShenMessage.Get(), !d->IsChest());
  RefreshUI();
}

// collectActiveUI takes the inverse of "can collect". A finished, unclaimed reward gives complete
// on and collect off; after Claim both are on.
void BattlePassElementUI::RefreshUI() {
  SetActiveUI(completeActiveUI.Get(), IsComplete());
  SetActiveUI(collectActiveUI.Get(), !IsCanCollect());
}

void BattlePassElementUI::Claim() {
  BattlePassLevelRewardData* d = data_.Get();
  if (!d || !IsCanCollect()) return;  // a stale or repeated press pays nothing
  if (onPlaySoundEvent && soundClaim) onPlaySoundEvent->Raise(soundClaim.Get());
  // Marked as claimed before the rewards are paid, so a second press that arrives during the
  // payment already fails IsCanCollect.
  d->Claim();
  if (RewardManager* m = rewardManager.Get())
    m->Collect(d->ListReward(), EResourceReason::reward, std::string(ToName(EPlacement::battle_pass_popup)));
  else
    spdlog::error("[BattlePassElementUI] no reward manager; the claim of {} grants nothing", d->GetId());
  if (RewardGroupUI* row = rewardGroupUI_.Get()) row->CreateResource();
  RefreshUI();
}

void BattlePassElementUI::SendMessage() {
  if (onShowMessageEvent) onShowMessageEvent->Raise(textMessage);
}

void BattlePassElementUI::Reflect(engine::TypeBuilder<BattlePassElementUI>& t) {
  t.Base<SceneEntity>();
  t.Field("rewardGroupParent", &BattlePassElementUI::rewardGroupParent)
      .Field("config", &BattlePassElementUI::config)
      .Field("completeActiveUI", &BattlePassElementUI::completeActiveUI)
      .Field("collectActiveUI", &BattlePassElementUI::collectActiveUI)
      .Field("rewardManager", &BattlePassElementUI::rewardManager)
      .Field("onShowMessageEvent", &BattlePassElementUI::onShowMessageEvent)
      .Field("textMessage", &BattlePassElementUI::textMessage)
      .Field("buttonShenMessage", &BattlePassElementUI::buttonShenMessage)
      .Field("onPlaySoundEvent", &BattlePassElementUI::onPlaySoundEvent)
      .Field("soundClaim", &BattlePassElementUI::soundClaim);
  // Claim and SendMessage have no caller in the code here; they are reached through these
  // registered names.
  t.Method("Claim", &BattlePassElementUI::Claim).Method("SendMessage", &BattlePassElementUI::SendMessage);
}

// Adds nothing to the base cell; it is a type of its own so that a free cell can be told from a
// premium one.
void BattlePassFreeElementUI::Reflect(engine::TypeBuilder<BattlePassFreeElementUI>& t) { t.Base<BattlePassElementUI>(); }

// Needs both the reward's own complete mark and premium. An unset isPremium reads as no premium,
// so the reward then stays closed.
bool BattlePassPremiumElementUI::IsComplete() const {
  return BattlePassElementUI::IsComplete() && isPremium && isPremium->GetValue();
}

void BattlePassPremiumElementUI::Setup(BattlePassLevelRewardData* data) {
  BattlePassElementUI::Setup(data);
  if (!isPremium) return;
  // The first state is set directly, without animation; only a purchase made later plays the
  // opening.
  ShowOf(lockUI.Get(), !isPremium->GetValue());
  // The listener captures a bare `this`, so the subscription has to end before the cell does;
  // CleanUp resets it.
  premiumSub_ = isPremium->Listen([this](const bool&) { OnPremiumChanged(); });
}

// Reacts only to premium turning on. When it turns off this does nothing, and the lock is shown
// again by the next Setup.
void BattlePassPremiumElementUI::OnPremiumChanged() {
  if (!isPremium || !isPremium->GetValue()) return;
  // A second change drops the delay still waiting, so the lock is not opened twice.
  delayHandle_.Cancel();
  engine::Ref<BattlePassPremiumElementUI> self(this);
  delayHandle_ = App::Delay(timeDelayUnlock, [self] {
    BattlePassPremiumElementUI* cell = self.Get();
    LockUI* lock = cell ? cell->lockUI.Get() : nullptr;
    if (!lock) return;
    engine::Ref<LockUI> lockRef(lock);
    // The lock is hidden only after its opening animation. If it has none, PlayOpen completes at
    // once and the lock disappears right after the delay.
    lock->PlayOpen([lockRef] {
      if (LockUI* l = lockRef.Get()) l->gameObject()->SetActive(false);
    });
  });
}

// Ends both things that could still call into the cell: the premium listener and the waiting
// delay.
void BattlePassPremiumElementUI::CleanUp() {
  BattlePassElementUI::CleanUp();
  premiumSub_.Reset();
  delayHandle_.Cancel();
}

void BattlePassPremiumElementUI::Reflect(engine::TypeBuilder<BattlePassPremiumElementUI>& t) {
  t.Base<BattlePassElementUI>();
  t.Field("isPremium", &BattlePassPremiumElementUI::isPremium)
      .Field("lockUI", &BattlePassPremiumElementUI::lockUI)
      .Field("timeDelayUnlock", &BattlePassPremiumElementUI::timeDelayUnlock);
}

// ---- bonus bank cells ----

void BonusBankElementUI::UpdateUI(int32_t point) {
  // Stored before the data check, because IsCanClaim compares this number, not the bank, with the
  // threshold.
  point_ = point;
  BonusBankRewardData* d = data_.Get();
  if (!d) return;
  if (engine::Image* icon = iconUI.Get()) {
    icon->sprite = d->icon;
    if (auto* rt = icon->GetComponent<engine::RectTransform>(); rt && d->Icon()) rt->SetSizeDelta(d->Icon()->size());
  }
  SetTextOf(txtPoint.Get(), FormatNumbers(stringFormatTextPoint, {d->Point()}));
  RefreshUI();
}

// Reads the claimed flag once, so the colour and the complete mark agree. The collect mark is on
// while the threshold can be claimed, the reverse of a reward cell.
void BonusBankElementUI::RefreshUI() {
  BonusBankRewardData* d = data_.Get();
  const bool claimed = d && d->IsClaimed();
  if (engine::Image* icon = iconUI.Get()) icon->color = claimed ? colorClaimed : colorNormal;
  SetActiveUI(collectActiveUI.Get(), IsCanClaim());
  SetActiveUI(completeActiveUI.Get(), claimed);
}

// Reaching the threshold exactly is enough: with a threshold of 500, a shown sum of 500 can be
// claimed and 499 cannot.
bool BonusBankElementUI::IsCanClaim() const {
  BonusBankRewardData* d = data_.Get();
  return d && point_ >= d->Point() && !d->IsClaimed();
}

void BonusBankElementUI::Claim() {
  BonusBankRewardData* d = data_.Get();
  BattlePassData* pass = battlePassData.Get();
  BonusBankData* bank = pass ? pass->Bank() : nullptr;
  // The bank's stored coins decide, not the number this cell showed last.
  if (!d || !bank || d->IsClaimed() || !pass->IsOpenBonus() || bank->Point() < d->Point()) {
    RefreshUI();
    return;
  }
  // The flag is stored before the coins are paid, so a repeated press is stopped by the IsClaimed
  // test above.
  d->Claim();
  RefreshUI();
  // A threshold pays its own number and the bank keeps its sum: with 300 banked, thresholds of 100
  // and 300 pay 100 and 300, 400 in total. The reward is a local object, so its address is good
  // only until Claim returns.
  RewardCoinData coins(ERewardType::Coin, d->Point());
  if (RewardManager* m = rewardManager.Get())
    m->Collect(&coins, EResourceReason::reward, std::string(ToName(placement)), gameObject());
  else
    spdlog::error("[BonusBankElementUI] no reward manager; the threshold {} grants nothing", d->Point());
}

void BonusBankElementUI::Reflect(engine::TypeBuilder<BonusBankElementUI>& t) {
  t.Base<SceneEntity>();
  t.Field("iconUI", &BonusBankElementUI::iconUI)
      .Field("colorNormal", &BonusBankElementUI::colorNormal)
      .Field("colorClaimed", &BonusBankElementUI::colorClaimed)
      .Field("txtPoint", &BonusBankElementUI::txtPoint)
      .Field("stringFormatTextPoint", &BonusBankElementUI::stringFormatTextPoint)
      .Field("collectActiveUI", &BonusBankElementUI::collectActiveUI)
      .Field("completeActiveUI", &BonusBankElementUI::completeActiveUI)
      .Field("rewardManager", &BonusBankElementUI::rewardManager)
      .Field("battlePassData", &BonusBankElementUI::battlePassData)
      .Field("placement", &BonusBankElementUI::placement);
  t.Method("Claim", &BonusBankElementUI::Claim);
}

// Takes the new bank on every call but builds the cells once. If something is missing the list
// stays empty, so a later call tries again.
void BonusBankUI::SetUp(BonusBankData* data) {
  data_ = data;
  if (!listItem_.empty()) return;
  engine::GameObject* parent = content.Get();
  BonusBankElementUI* templ = elementTemplate.Get();
  if (!parent || !templ || !data) {
    spdlog::warn("[BonusBankUI] '{}' lacks its content, threshold template or bank; no thresholds shown", id);
    return;
  }
  Extensions::Clear(parent->transform());
  // The template is switched off so that it does not appear as an extra threshold; each copy is
  // switched on separately below.
  templ->gameObject()->SetActive(false);
  for (const auto& threshold : data->listData) {
    if (!threshold) continue;
    engine::GameObject* copy = engine::SceneLoader::Clone(*templ->gameObject(), parent);
    BonusBankElementUI* cell = copy ? copy->GetComponent<BonusBankElementUI>() : nullptr;
    if (!cell) continue;
    copy->SetActive(true);
    cell->SetUp(threshold.Get());
    listItem_.emplace_back(cell);
  }
}

// While the bank is closed the cells and the bar are not updated; BonusBankElementUI::Claim
// refuses then as well.
void BonusBankUI::RefreshUI() {
  BattlePassData* pass = battlePassData.Get();
  const bool open = pass && pass->IsOpenBonus();
  SetActiveUI(unlockActiveUI.Get(), open);
  if (open) UpdateReward();
}

void BonusBankUI::UpdateReward() {
  BonusBankData* bank = data_.Get();
  if (!bank) return;
  const int32_t point = bank->Point();
  // A bank without thresholds shows an empty bar, so Ratio, which would call a total of 0 full, is
  // not asked. With a last threshold of 600, 150 coins fill 0.25 of it.
  SetFill(processValue.Get(), bank->Max() <= 0 ? 0.f : Ratio(point, bank->Max()));
  for (auto& cell : listItem_)
    if (BonusBankElementUI* c = cell.Get()) c->UpdateUI(point);
}

void BonusBankUI::Reflect(engine::TypeBuilder<BonusBankUI>& t) {
  t.Base<SceneEntity>();
  t.Field("battlePassData", &BonusBankUI::battlePassData)
      .Field("unlockActiveUI", &BonusBankUI::unlockActiveUI)
      .Field("elementTemplate", &BonusBankUI::elementTemplate)
      .Field("content", &BonusBankUI::content)
      .Field("processValue", &BonusBankUI::processValue);
}

// ---- level cell ----

void BattlePassLevelUI::SetUp(BattlePassLevelData* data, int32_t count) {
  // A cell given another level must stop hearing the old one first. Both subscriptions below bind
  // a bare `this`, so they must also end before the cell does.
  Unsubscribe();
  data_ = data;
  count_ = count;
  // valueCache_ is the value the bar last showed; -1 stands for no level.
  valueCache_ = data ? data->Value() : -1;
  if (!data) return;
  unlockSub_ = data->OnUnlockChangedEvent.Add(Delegate<void()>::Bind<&BattlePassLevelUI::OnUnlocked>(this));
  valueSub_ = data->OnValueChangedEvent.Add(Delegate<void()>::Bind<&BattlePassLevelUI::OnValueChanged>(this));
  if (auto* f = freeElementUI.Get()) f->Setup(data->FreeData());
  if (auto* p = premiumElementUI.Get()) p->Setup(data->PremiumData());
}

// Redraws the whole cell without animation. The last step can reach CheckDone, so showing the
// popup is enough to finish a level that is full but not yet marked done.
void BattlePassLevelUI::UpdateUI() {
  SetTextOf(txtCount.Get(), FormatNumbers("{0}", {count_}));
  if (auto* f = freeElementUI.Get()) f->UpdateUI();
  if (auto* p = premiumElementUI.Get()) p->UpdateUI();
  RefreshUI();
  UpdateProcessUI(0);
}

bool BattlePassLevelUI::IsUnlock() const {
  BattlePassLevelData* d = data_.Get();
  return d && d->IsUnlocked();
}

// A done level stays complete whatever its stored points are; otherwise holding its points is
// enough.
bool BattlePassLevelUI::IsComplete() const {
  BattlePassLevelData* d = data_.Get();
  return d && (d->IsDone() || d->Value() >= d->Point());
}

void BattlePassLevelUI::RefreshUI() {
  SetActiveUI(bgUnlockActive.Get(), IsComplete());
  SetActiveUI(countActiveUI.Get(), IsComplete());
  if (auto* f = freeElementUI.Get()) f->RefreshUI();
  if (auto* p = premiumElementUI.Get()) p->RefreshUI();
  BattlePassLevelData* d = data_.Get();
  // The lock marks the level in progress only: hidden before the level is unlocked and again once
  // it is done.
  ShowOf(lockUI.Get(), IsUnlock() && d && !d->IsDone());
}

void BattlePassLevelUI::OnUnlocked() {
  // Comes before PlayClose because it switches the lock's object on; the animation would otherwise
  // start on a hidden lock.
  RefreshUI();
  if (LockUI* lock = lockUI.Get()) lock->PlayClose();
  UpdateProcessUI(timeProcessRun);
}

void BattlePassLevelUI::OnValueChanged() { UpdateProcessUI(timeProcessRun); }

// Brings the bar to the level's value, over `time` seconds or at once when it is 0. A locked level
// shows an empty bar.
void BattlePassLevelUI::UpdateProcessUI(float time) {
  engine::Image* fill = processValue.Get();
  BattlePassLevelData* d = data_.Get();
  if (!IsUnlock() || !d) {
    SetFill(fill, 0);
    return;
  }
  // A level that needs no points has no ratio to run; it shows full and goes straight to
  // CheckDone, which finishes it.
  if (d->Point() <= 0 || d->IsDone()) {
    SetFill(fill, 1);
    CheckDone();
    return;
  }
  const float target = Ratio(d->Value(), d->Point());
  // The old run is stopped before either branch, or it would go on writing over the new fill.
  tweenProcessRun_.Kill();
  // Jumps when no time is given, when the bar already shows this value, or when there is no image
  // to animate. CheckDone still runs, so a level can finish without a bar.
  if (time <= 0 || valueCache_ == d->Value() || !fill) {
    SetFill(fill, target);
    valueCache_ = d->Value();
    CheckDone();
    return;
  }
  engine::Ref<BattlePassLevelUI> self(this);
  engine::Ref<engine::Image> image(fill);
  tweenProcessRun_ = engine::Tween::To<float>(
                         this, [image] { return image ? image->fillAmount : 0.f; },
                         [image](float v) {
                           if (engine::Image* i = image.Get()) i->fillAmount = v;
                         },
                         target, time)
                         .OnComplete([self] {
                           BattlePassLevelUI* cell = self.Get();
                           if (!cell || !cell->data_) return;
                           // The shown value is stored only when the run ends, so a run cut short
                           // leaves the old one. It is read again here because points may have
                           // arrived during the run.
                           cell->valueCache_ = cell->data_->Value();
                           cell->CheckDone();
                         });
}

// Several paths lead here for the same full level; opening_ lets only the first of them start the
// lock.
void BattlePassLevelUI::CheckDone() {
  if (!IsComplete() || opening_) return;
  BattlePassLevelData* d = data_.Get();
  if (d && d->IsDone()) return;
  // Must be set before PlayOpen: without animations `done` runs inside that call and clears the
  // flag. Set afterwards, it would stay on and block later checks.
  opening_ = true;
  engine::Ref<BattlePassLevelUI> self(this);
  auto done = [self] {
    if (BattlePassLevelUI* cell = self.Get()) {
      cell->opening_ = false;
      cell->OnDone();
    }
  };
  if (LockUI* lock = lockUI.Get())
    lock->PlayOpen(done);
  else
    done();
}

// Checks the done flag again, because the level may have been finished while the lock was opening.
void BattlePassLevelUI::OnDone() {
  BattlePassLevelData* d = data_.Get();
  if (!d || d->IsDone()) return;
  // Stored before the refresh and the event, since both the cell and the popup's OnLevelDone read
  // the level's state again.
  d->Done();
  RefreshUI();
  OnDoneEvent.ForEach(false, [this](const char* what) { spdlog::error("[BattlePassLevelUI] {}: done listener threw: {}", count_, what); });
}

void BattlePassLevelUI::DoDisable() {
  SceneEntity::DoDisable();
  tweenProcessRun_.Kill();
  // A hidden cell may never get the end of its lock animation. With the flag cleared, the next
  // UpdateUI can open a full level again.
  opening_ = false;
}

void BattlePassLevelUI::Unsubscribe() {
  unlockSub_.Reset();
  valueSub_.Reset();
}

void BattlePassLevelUI::CleanUp() {
  SceneEntity::CleanUp();
  Unsubscribe();
}

void BattlePassLevelUI::Reflect(engine::TypeBuilder<BattlePassLevelUI>& t) {
  t.Base<SceneEntity>();
  t.Field("countActiveUI", &BattlePassLevelUI::countActiveUI)
      .Field("bgUnlockActive", &BattlePassLevelUI::bgUnlockActive)
      .Field("txtCount", &BattlePassLevelUI::txtCount)
      .Field("lockUI", &BattlePassLevelUI::lockUI)
      .Field("freeElementUI", &BattlePassLevelUI::freeElementUI)
      .Field("premiumElementUI", &BattlePassLevelUI::premiumElementUI)
      .Field("processValue", &BattlePassLevelUI::processValue)
      .Field("timeProcessRun", &BattlePassLevelUI::timeProcessRun);
}

// ---- pass popup ----

void BattlePassPopup::Initialize() {
  PopupUI::Initialize();
  // Kept for Active(), which asks the register again if no manager was there yet.
  popupManager_ = PopupManagerRegister::Get(EPopupManagerType::Overlay);
}

// True means the tutorial has been shown already: AfterShow opens it while this is false. Before
// Data is initialized it reads false and the setter stores nothing.
bool BattlePassPopup::IsFirstShowTutorial() const { return Data::IsInitialized() && Data::Get<bool>(kTutorialKey, false); }
void BattlePassPopup::SetIsFirstShowTutorial(bool value) const {
  if (Data::IsInitialized()) Data::Set(kTutorialKey, value);
}

// Makes the level cells and the bank's cell. BeforeShow calls it while there are no cells, so a
// build that failed is tried again at the next showing.
void BattlePassPopup::Build() {
  BattlePassData* pass = battlePassData.Get();
  engine::GameObject* parent = content.Get();
  BattlePassLevelUI* templ = levelTemplate.Get();
  if (!pass || !parent || !templ) {
    spdlog::error("[BattlePassPopup] '{}' lacks its data, content or level template; no levels shown", id);
    return;
  }
  Extensions::Clear(parent->transform());
  templ->gameObject()->SetActive(false);
  listItemUI_.reserve(pass->listLevelData.size());
  for (size_t i = 0; i < pass->listLevelData.size(); ++i) {
    engine::GameObject* copy = engine::SceneLoader::Clone(*templ->gameObject(), parent);
    BattlePassLevelUI* cell = copy ? copy->GetComponent<BattlePassLevelUI>() : nullptr;
    if (!cell) continue;
    copy->SetActive(true);
    // Levels count from 0 here, and the same index is printed in the cell and in the popup's level
    // text.
    cell->SetUp(pass->listLevelData[i].Get(), static_cast<int32_t>(i));
    doneSubs_.push_back(cell->OnDoneEvent.Add(Delegate<void()>::Bind<&BattlePassPopup::OnLevelDone>(this)));
    // ScrollToCenter looks cells up by level index, so this list has to follow the order of
    // listLevelData.
    listItemUI_.emplace_back(cell);
  }
  // bonusBankUI is the template and bonusBankUI_ the copy on screen. The old copy goes first so
  // that a rebuild does not leave two banks.
  if (BonusBankUI* old = bonusBankUI_.Get()) engine::Destroy(old->gameObject());
  if (BonusBankUI* bankTempl = bonusBankUI.Get()) {
    bankTempl->gameObject()->SetActive(false);
    engine::GameObject* copy = engine::SceneLoader::Clone(*bankTempl->gameObject(), parent);
    if (BonusBankUI* bank = copy ? copy->GetComponent<BonusBankUI>() : nullptr) {
      copy->SetActive(true);
      bank->SetUp(pass->Bank());
      bonusBankUI_ = bank;
    }
  }
}

// The cells must exist before UpdateUI can draw them. The countdown starts only while the pass is
// playing; otherwise UpdateTime shows the completed group instead.
void BattlePassPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  if (listItemUI_.empty()) Build();
  UpdateUI();
  BattlePassData* pass = battlePassData.Get();
  if (pass && pass->IsPlaying())
    if (TimerUI* timer = timerUI.Get()) timer->SetUp(CountdownSeconds(pass->TimeRemain()));
}

void BattlePassPopup::AfterShow() {
  PopupUI::AfterShow();
  // Stops a start still waiting from an earlier showing, so that one showing starts one cycle.
  startDelay_.Cancel();
  engine::Ref<BattlePassPopup> self(this);
  startDelay_ = App::Delay(0.15f, [self] {
    if (BattlePassPopup* p = self.Get()) p->UpdateBattlePassLevel(p->timeScrollMove);
  }, true);
  if (!IsFirstShowTutorial()) {
    // Stored before the tutorial opens, so closing the game in the middle of it does not bring it
    // back.
    SetIsFirstShowTutorial(true);
    ShowTutorial();
  }
}

void BattlePassPopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  StopCycle();
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
}

// The steps that would clear cycleRunning_ have just been stopped, so it is cleared here. Left on,
// it would make UpdateBattlePassLevel return at once at the next showing.
void BattlePassPopup::StopCycle() {
  startDelay_.Cancel();
  tweenScrollMove_.Kill();
  tweenProcessRun_.Kill();
  cycleRunning_ = false;
}

// The cells go first: a full level without a lock animation is finished inside its cell's update,
// and the bank and the progress bar should be drawn from the state after that.
void BattlePassPopup::UpdateUI() {
  for (auto& cell : listItemUI_)
    if (BattlePassLevelUI* c = cell.Get()) c->UpdateUI();
  UpdateBonus();
  UpdateActiveButton();
  UpdateProcessUIDefault();
  UpdateTime();
}

void BattlePassPopup::UpdateBonus() {
  if (BonusBankUI* bank = bonusBankUI_.Get()) bank->RefreshUI();
}

void BattlePassPopup::UpdateActiveButton() {
  BattlePassData* pass = battlePassData.Get();
  // The buy button is on while premium is off, and also when no data is linked.
  SetActiveUI(buttonActive.Get(), !(pass && pass->IsActive()));
}

void BattlePassPopup::UpdateTime() {
  BattlePassData* pass = battlePassData.Get();
  const bool playing = pass && pass->IsPlaying();
  ShowOf(timerUI.Get(), playing);
  ShowObject(gorupTimeComplete.Get(), !playing);
}

void BattlePassPopup::UpdateProcessUIDefault() {
  BattlePassData* pass = battlePassData.Get();
  BattlePassLevelData* focus = pass ? pass->GetFocus() : nullptr;
  if (!focus) return;
  SetTextOf(txtLevel.Get(), FormatNumbers(stringFormatTextLevel, {pass->GetLevelIndex(focus)}));
  // A level without a size shows an empty bar and a count of 0 here, although Ratio would call it
  // full.
  const bool sized = focus->Point() > 0;
  SetFill(processValue.Get(), sized ? Ratio(focus->Value(), focus->Point()) : 0.f);
  UpdateTextCountInProcess(sized ? focus->Value() : 0, focus->Point());
}

void BattlePassPopup::UpdateTextCountInProcess(int32_t count, int32_t total) {
  SetTextOf(txtCount.Get(), FormatNumbers(stringFormatTextCount, {count, total}));
}

// Called from the cell's OnDone after the level has been marked done, so the focus is looked up
// with that level finished.
void BattlePassPopup::OnLevelDone() {
  UpdateProcessUIDefault();
  cycleRunning_ = false;  // the cycle that filled this level ends here; the next one starts
  UpdateBattlePassLevel(timeScrollMove);
}

// Runs one cycle: scroll, move points, run the bar, tidy up. It does nothing while a cycle runs or
// the popup is not shown, so extra calls from the delay, a purchase or a done level do no harm.
void BattlePassPopup::UpdateBattlePassLevel(float time) {
  BattlePassData* pass = battlePassData.Get();
  if (!pass || cycleRunning_ || !IsShown()) return;
  cycleRunning_ = true;
  // Read before the scroll and UpdateLevel, because that step takes points out of the pool. Read
  // afterwards it could be 0 and the bar would jump instead of running.
  const bool isUpdate = pass->Point() > 0;
  engine::Ref<BattlePassPopup> self(this);
  ScrollToCenter(pass->GetLevelIndex(pass->GetFocus()), time, [self, isUpdate, time] {
    BattlePassPopup* p = self.Get();
    BattlePassData* data = p ? p->battlePassData.Get() : nullptr;
    if (!data) return;
    data->UpdateLevel();
    // Looked up again after the step rather than reusing the level that was scrolled to.
    BattlePassLevelData* focus = data->GetFocus();
    // A level filled by this step finishes through its cell, whose done event starts the next cycle.
    auto finish = [self, focus] {
      BattlePassPopup* popup = self.Get();
      if (!popup) return;
      if (focus) popup->UpdateTextCountInProcess(focus->Value(), focus->Point());
      popup->UpdateBonus();
      // If the step leaves the level at 7 of 10, the chain ends and the flag is cleared. At 10 of
      // 10 and not yet done the flag stays on while the cell opens its lock; OnLevelDone clears it
      // and goes on with the next level.
      if (!focus || !(focus->IsComplete() && !focus->IsDone())) popup->cycleRunning_ = false;
    };
    if (!focus) {
      p->cycleRunning_ = false;
      return;
    }
    SetTextOf(p->txtLevel.Get(), FormatNumbers(p->stringFormatTextLevel, {data->GetLevelIndex(focus)}));
    // There is no ratio to animate, so the cycle is closed at once.
    if (focus->Point() <= 0) {
      finish();
      return;
    }
    const float target = Ratio(focus->Value(), focus->Point());
    engine::Image* fill = p->processValue.Get();
    if (isUpdate && fill) {
      engine::Ref<engine::Image> image(fill);
      p->tweenProcessRun_.Kill();
      p->tweenProcessRun_ = engine::Tween::To<float>(
                                p, [image] { return image ? image->fillAmount : 0.f; },
                                [image](float v) {
                                  if (engine::Image* i = image.Get()) i->fillAmount = v;
                                },
                                target, time)
                                .OnComplete(finish);
    } else {
      // No points were waiting, or there is no image, so the bar is set without a run.
      SetFill(fill, target);
      finish();
    }
  });
}

// Scrolls until the cell stands in the middle of the view. Every early exit still calls
// onComplete, because the rest of the cycle runs in it; a missed call would leave cycleRunning_
// on.
void BattlePassPopup::ScrollToCenter(int32_t index, float time, std::function<void()> onComplete) {
  engine::ScrollRect* scroll = scrollRect.Get();
  engine::GameObject* parent = content.Get();
  if (!scroll || !parent || index < 0 || index >= static_cast<int32_t>(listItemUI_.size())) {
    onComplete();
    return;
  }
  BattlePassLevelUI* cell = listItemUI_[size_t(index)].Get();
  auto* contentRect = parent->GetComponent<engine::RectTransform>();
  // A scroll without a viewport of its own is measured by its own rectangle.
  engine::RectTransform* viewport = scroll->viewport.Get() ? scroll->viewport.Get() : scroll->GetComponent<engine::RectTransform>();
  auto* cellRect = cell ? cell->GetComponent<engine::RectTransform>() : nullptr;
  if (!cell || !contentRect || !viewport) {
    onComplete();
    return;
  }
  const float H = contentRect->rect().h, V = viewport->rect().h;
  // Content that fits the view goes to the top, which is position 1. This exit also keeps H - V
  // above zero for the division below.
  if (H <= V) {
    tweenScrollMove_.Kill();
    scroll->SetVerticalNormalizedPosition(1);
    onComplete();
    return;
  }
  // Without a rectangle the height stays 0, so the cell counts as a point at its local y.
  float y = 0, h = 0, p = 0.5f;
  if (cellRect) {
    y = cellRect->anchoredPosition().y;
    h = cellRect->rect().h;
    p = 0.5f - cellRect->pivot().y;
  } else {
    y = cell->transform().localPosition().y;
  }
  // For content 2000 high, a view of 800 and a cell with a centred pivot at y = -1000: 1 - (1000 -
  // 400) / 1200 = 0.5. Near the ends the cell cannot reach the middle: y = -200 gives about 1.17,
  // which is clamped to 1.
  const float position = std::clamp(1 - (h * p - y - V * 0.5f) / (H - V), 0.f, 1.f);
  tweenScrollMove_.Kill();
  engine::Ref<engine::ScrollRect> scrollRef(scroll);
  tweenScrollMove_ = engine::Tween::To<float>(
                         this, [scrollRef] { return scrollRef ? scrollRef->verticalNormalizedPosition() : 0.f; },
                         [scrollRef](float v) {
                           if (engine::ScrollRect* s = scrollRef.Get()) s->SetVerticalNormalizedPosition(v);
                         },
                         position, std::max(time, 0.f))
                         .SetEase(easeScroll)
                         .OnComplete(std::move(onComplete));
}

void BattlePassPopup::Active() {
  PopupManagerBase* m = popupManager_.Get();
  if (!m) m = PopupManagerRegister::Get(EPopupManagerType::Overlay);
  if (!m) return;
  m->Show<BattlePassActivePopup>(true, true, std::any(Placement()), PopupShowOption::DoNothing);
  // The handler is added after Show, and again for each showing, because the premium popup drops
  // its handlers when it is dismissed.
  if (BattlePassActivePopup* popup = m->GetPopup<BattlePassActivePopup>()) {
    engine::Ref<BattlePassPopup> self(this);
    popup->AddBuySuccess([self] {
      BattlePassPopup* p = self.Get();
      if (!p) return;
      p->UpdateUI();
      // Points may be waiting after the purchase, as the ultimate premium adds some; they are
      // moved into the levels right away.
      if (p->battlePassData && p->battlePassData->Point() > 0) p->UpdateBattlePassLevel(p->timeScrollMove);
    });
  }
}

void BattlePassPopup::ShowTutorial() {
  if (WeeklyRankTutorialUI* t = tutorial.Get()) t->Show();
}

void BattlePassPopup::DoDisable() {
  PopupUI::DoDisable();
  // Repeats the stop made in BeforeDismiss for the case that the popup is switched off without
  // being dismissed.
  StopCycle();
}

void BattlePassPopup::CleanUp() {
  PopupUI::CleanUp();
  // The subscriptions bind a bare `this`, so they end here, before the popup does.
  doneSubs_.clear();
}

void BattlePassPopup::Reflect(engine::TypeBuilder<BattlePassPopup>& t) {
  t.Base<PopupUI>();
  t.Field("battlePassData", &BattlePassPopup::battlePassData)
      .Field("content", &BattlePassPopup::content)
      .Field("levelTemplate", &BattlePassPopup::levelTemplate)
      .Field("bonusBankUI", &BattlePassPopup::bonusBankUI)
      .Field("timerUI", &BattlePassPopup::timerUI)
      .Field("gorupTimeComplete", &BattlePassPopup::gorupTimeComplete)
      .Field("scrollRect", &BattlePassPopup::scrollRect)
      .Field("timeScrollMove", &BattlePassPopup::timeScrollMove)
      .Field("easeScroll", &BattlePassPopup::easeScroll)
      .Field("processValue", &BattlePassPopup::processValue)
      .Field("txtLevel", &BattlePassPopup::txtLevel)
      .Field("stringFormatTextLevel", &BattlePassPopup::stringFormatTextLevel)
      .Field("txtCount", &BattlePassPopup::txtCount)
      .Field("stringFormatTextCount", &BattlePassPopup::stringFormatTextCount)
      .Field("buttonActive", &BattlePassPopup::buttonActive)
      .Field("tutorial", &BattlePassPopup::tutorial);
  t.Method("Active", &BattlePassPopup::Active).Method("ShowTutorial", &BattlePassPopup::ShowTutorial);
}

// ---- premium popup ----

void BattlePassActivePopup::AddBuySuccess(std::function<void()> fn) {
  // The connection lasts as long as its entry in buySubs_, so adding a handler needs no clean-up
  // by the caller.
  buySubs_.push_back(OnBuySuccess.Connect(Id(), std::move(fn)));
}

// One rule for both packs: the pass is playing and premium is not on yet.
bool BattlePassActivePopup::IsCanBuy() const {
  BattlePassData* pass = battlePassData.Get();
  return pass && pass->IsPlaying() && !pass->IsActive();
}

void BattlePassActivePopup::RefreshCards() {
  const bool can = IsCanBuy();
  ShowOf(activePack.Get(), can);
  ShowOf(ultimateActivePack.Get(), can);
  ShowObject(groupUnavailable.Get(), !can);
}

void BattlePassActivePopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The cast succeeds only for an exact std::string, which is why callers wrap the placement name
  // in one. For an empty or different value it gives null and the popup's own placement is used.
  const std::string* placementText = std::any_cast<std::string>(&data);
  const std::string shownAt = placementText ? *placementText : Placement();
  for (IAPPackUI* card : {activePack.Get(), ultimateActivePack.Get()})
    if (card) card->Setup(shownAt, true, nullptr);
  RefreshCards();
}

void BattlePassActivePopup::AfterDismissed() {
  PopupUI::AfterDismissed();
  buySubs_.clear();  // a handler lasts one showing
}

void BattlePassActivePopup::Active() {
  BattlePassData* pass = battlePassData.Get();
  if (!pass) return;
  pass->Active();  // the order's grant has activated already; a second activation changes nothing
  // IsActive decides, not the result of Active(), which is false when premium was on already.
  if (pass->IsActive()) Buy();
}

void BattlePassActivePopup::UltimateActive() {
  BattlePassData* pass = battlePassData.Get();
  if (!pass) return;
  // Refused while premium is on, so a call after the grant does not add the points of the extra
  // levels a second time.
  pass->UltimateActive();
  if (pass->IsActive()) Buy();
}

void BattlePassActivePopup::Buy() {
  // An order that completes after the popup has closed keeps its premium but plays no sound and
  // calls no handlers.
  if (!IsShown()) return;
  if (playSoundEvent && soundUnlock) playSoundEvent->Raise(soundUnlock.Get());
  // Runs before Close, because dismissing the popup clears the handlers. One that throws is
  // logged.
  OnBuySuccess.ForEach(false, [](const char* what) { spdlog::error("[BattlePassActivePopup] buy handler threw: {}", what); });
  Close();
}

void BattlePassActivePopup::Reflect(engine::TypeBuilder<BattlePassActivePopup>& t) {
  t.Base<PopupUI>();
  t.Field("battlePassData", &BattlePassActivePopup::battlePassData)
      .Field("activePack", &BattlePassActivePopup::activePack)
      .Field("ultimateActivePack", &BattlePassActivePopup::ultimateActivePack)
      .Field("groupUnavailable", &BattlePassActivePopup::groupUnavailable)
      .Field("soundUnlock", &BattlePassActivePopup::soundUnlock);
  t.Method("Active", &BattlePassActivePopup::Active)
      .Method("UltimateActive", &BattlePassActivePopup::UltimateActive)
      .Method("Close", &BattlePassActivePopup::Close);
}

void BattlePassIapPackUI::DoEnable() {
  SceneEntity::DoEnable();
  UpdateUI();
}

// Hides its own object when there is nothing to sell, so it takes another call, such as the
// closing handler in OnClick, to look at the pass again.
void BattlePassIapPackUI::UpdateUI() {
  BattlePassData* pass = data.Get();
  gameObject()->SetActive(pass && pass->IsPlaying() && !pass->IsActive());
}

void BattlePassIapPackUI::OnClick() {
  PopupManagerBase* m = PopupManagerRegister::Get(EPopupManagerType::Overlay);
  if (!m) return;
  m->Show<BattlePassActivePopup>(true, true, std::any(std::string(ToName(placement))), PopupShowOption::DoNothing);
  if (BattlePassActivePopup* popup = m->GetPopup<BattlePassActivePopup>()) {
    engine::Ref<BattlePassIapPackUI> self(this);
    // Runs on closing, with or without a purchase; the card disappears if premium is on by then.
    popup->OnClosed.Add([self] {
      if (BattlePassIapPackUI* card = self.Get()) card->UpdateUI();
    });
  }
}

void BattlePassIapPackUI::Reflect(engine::TypeBuilder<BattlePassIapPackUI>& t) {
  t.Base<SceneEntity>();
  t.Field("placement", &BattlePassIapPackUI::placement).Field("data", &BattlePassIapPackUI::data);
  t.Method("OnClick", &BattlePassIapPackUI::OnClick);
}

void BattlePassIapPack::OnClick() {
  // Unlike BattlePassIapPackUI, this button takes its popup manager from a field and reports a
  // purchase through onBuySuccess, not the closing of the popup.
  PopupManagerBase* m = PopupManagerRegister::Get(popupType);
  if (!m) return;
  m->Show<BattlePassActivePopup>(true, true, std::any(std::string(ToName(placement))), PopupShowOption::DoNothing);
  if (BattlePassActivePopup* popup = m->GetPopup<BattlePassActivePopup>()) {
    engine::Ref<BattlePassIapPack> self(this);
    popup->AddBuySuccess([self] {
      if (BattlePassIapPack* b = self.Get()) b->onBuySuccess.Invoke();
    });
  }
}

void BattlePassIapPack::Reflect(engine::TypeBuilder<BattlePassIapPack>& t) {
  t.Base<SceneEntity>();
  t.Field("placement", &BattlePassIapPack::placement)
      .Field("popupType", &BattlePassIapPack::popupType)
      .Field("onBuySuccess", &BattlePassIapPack::onBuySuccess);
  t.Method("OnClick", &BattlePassIapPack::OnClick);
}

// ---- home button and manager ----

void BattlePassButton::DoEnable() {
  ButtonFeatureUI::DoEnable();
  UpdateNotify();
}

void BattlePassButton::DoDisable() {
  ButtonFeatureUI::DoDisable();
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
}

// Redrawn when the button is enabled and after the pass popup closes, since rewards are claimed
// there.
void BattlePassButton::UpdateNotify() { ShowObject(notify.Get(), battlePassData && battlePassData->IsCanClaim()); }

void BattlePassButton::RefreshUI() {
  ButtonFeatureUI::RefreshUI();
  BattlePassData* pass = battlePassData.Get();
  if (!pass) return;
  const bool open = pass->IsOpen(), playing = pass->IsPlaying(), enough = pass->IsLevelEnoughToUnlock();
  ShowObject(broad.Get(), open);
  // Done before IsUnlock is read two lines below; otherwise a player who just reached the level
  // would see a locked button until the next refresh.
  if (enough) pass->Unlock();
  SetTextOf(txtUnlock.Get(), FormatNumbers(stringFormatTextUnlock, {pass->LevelUnlock()}));
  SetActiveUI(buttonActiveUI.Get(), pass->IsUnlock());
  ShowOf(timerUI.Get(), playing);
  ShowObject(gorupTimeComplete.Get(), !playing);
  // The countdown is started only when the button is shown and the pass can be played.
  if (open && playing && enough)
    if (TimerUI* timer = timerUI.Get()) timer->SetUp(CountdownSeconds(pass->TimeRemain()));
}

// Chooses the popup in a fixed order: the start popup until the first start is stored, then the
// finish popup when the time is over and rewards are left, otherwise the pass itself.
void BattlePassButton::OnClick() {
  BattlePassData* pass = battlePassData.Get();
  if (!pass || !pass->IsOpen()) return;
  PopupManagerBase* m = RequireManager();
  if (!m) return;
  if (!pass->IsFirstStart()) {
    m->Show<BattlePassStartPopup>(true, true, {}, PopupShowOption::DoNothing);
    return;
  }
  // A finished pass with nothing left to claim still opens the normal popup, which then shows its
  // completed group.
  if (pass->IsFinished() && pass->IsCanClaim()) {
    m->Show<BattlePassFinishPopup>(true, true, {}, PopupShowOption::DoNothing);
    return;
  }
  m->Show<BattlePassPopup>(true, true, {}, PopupShowOption::DoNothing);
  if (BattlePassPopup* popup = m->GetPopup<BattlePassPopup>()) {
    engine::Ref<BattlePassButton> self(this);
    popup->OnClosed.Add([self] {
      if (BattlePassButton* b = self.Get()) b->UpdateNotify();
    });
  }
}

void BattlePassButton::ShowMessage() {
  if (sendMessageEvent && battlePassData)
    sendMessageEvent->Raise(FormatNumbers(stringFormatTextNoti, {battlePassData->LevelUnlock()}));
}

void BattlePassButton::Reflect(engine::TypeBuilder<BattlePassButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("battlePassData", &BattlePassButton::battlePassData)
      .Field("broad", &BattlePassButton::broad)
      .Field("notify", &BattlePassButton::notify)
      .Field("buttonActiveUI", &BattlePassButton::buttonActiveUI)
      .Field("txtUnlock", &BattlePassButton::txtUnlock)
      .Field("stringFormatTextUnlock", &BattlePassButton::stringFormatTextUnlock)
      .Field("timerUI", &BattlePassButton::timerUI)
      .Field("gorupTimeComplete", &BattlePassButton::gorupTimeComplete)
      .Field("sendMessageEvent", &BattlePassButton::sendMessageEvent)
      .Field("stringFormatTextNoti", &BattlePassButton::stringFormatTextNoti);
  t.Method("OnClick", &BattlePassButton::OnClick).Method("ShowMessage", &BattlePassButton::ShowMessage);
}

void BattlePassManager::Awake() {
  FeatureUpdate::Awake();
  if (BattlePassData* pass = battlePassData.Get()) pass->Initialize();
}

// The data goes first, so the button is drawn from the state after a reset that UpdateTime may
// have made.
void BattlePassManager::Check() {
  if (BattlePassData* pass = battlePassData.Get()) pass->UpdateTime();
  if (BattlePassButton* b = button.Get()) b->RefreshUI();
}

void BattlePassManager::Reflect(engine::TypeBuilder<BattlePassManager>& t) {
  t.Base<FeatureUpdate>();
  t.Field("battlePassData", &BattlePassManager::battlePassData).Field("button", &BattlePassManager::button);
}

// ---- start and finish popups ----

void BattlePassStartPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  if (TimerUI* timer = timerUI.Get(); timer && battlePassData) timer->SetUp(CountdownSeconds(battlePassData->TimeRemain()));
}

void BattlePassStartPopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
}

void BattlePassStartPopup::FirstStart() {
  // Stored before the pass opens, so the home button goes past this popup from now on.
  if (battlePassData) battlePassData->FirstStart();
  Close();
  if (PopupManagerBase* m = PopupManagerRegister::Get(EPopupManagerType::Menu))
    m->Show<BattlePassPopup>(true, true, {}, PopupShowOption::DoNothing);
}

void BattlePassStartPopup::Reflect(engine::TypeBuilder<BattlePassStartPopup>& t) {
  t.Base<PopupUI>();
  t.Field("battlePassData", &BattlePassStartPopup::battlePassData).Field("timerUI", &BattlePassStartPopup::timerUI);
  t.Method("FirstStart", &BattlePassStartPopup::FirstStart);
}

void BattlePassFinishPopup::Finish() {
  // Stops a second call made while the first is still paying, for example from a listener of the
  // claim event.
  if (isClaiming_) return;
  isClaiming_ = true;
  BattlePassData* pass = data.Get();
  if (pass) {
    PassRewardList gathered = pass->GetAllRewardCanClaim();
    // shown_ is a member, so the sums made by the merge outlive this call; the claim popup's data
    // points at them. Clearing it frees those of the previous claim.
    shown_ = PassRewardList{};
    // Coin rewards of 100 and 50 become one of 150, paid and shown as a single entry.
    const std::vector<RewardData*> merged = MergeRewards(gathered.rewards, shown_);
    // Granted and marked in one step: the claim popup only shows what was paid.
    if (RewardManager* m = rewardManager.Get())
      m->Collect(merged, EResourceReason::reward, Placement(), gameObject());
    else
      spdlog::error("[BattlePassFinishPopup] no reward manager; the unclaimed rewards are not granted");
    // Must follow the gathering, because a reward marked as claimed is no longer gathered.
    pass->DoneAllRewardCanClaim();
    if (onClaimRewardEvent && !merged.empty()) {
      ClaimRewardPopupData popup;
      for (RewardData* r : merged) popup.rewards.emplace_back(r);
      popup.reason = EResourceReason::reward;
      popup.placement = Placement();
      popup.go = gameObject();
      const BattlePassSeason* season = pass->GetSeason();
      std::string description = stringFormat;
      // Replaces the first "{0}" only: "{0} rewards" in a season named Summer becomes "Summer
      // rewards". A text without the mark stays as it is, and a missing season puts in nothing.
      if (auto at = description.find("{0}"); at != std::string::npos)
        description.replace(at, 3, season ? season->seasonName : std::string());
      popup.description = description;
      popup.granted = true;
      // The data is a local object, so a listener that needs it after the call must copy it.
      onClaimRewardEvent->Raise(&popup);
    }
  }
  isClaiming_ = false;
  Close();
}

void BattlePassFinishPopup::Reflect(engine::TypeBuilder<BattlePassFinishPopup>& t) {
  t.Base<PopupUI>();
  t.Field("data", &BattlePassFinishPopup::data)
      .Field("onClaimRewardEvent", &BattlePassFinishPopup::onClaimRewardEvent)
      .Field("rewardManager", &BattlePassFinishPopup::rewardManager)
      .Field("stringFormat", &BattlePassFinishPopup::stringFormat);
  t.Method("Finish", &BattlePassFinishPopup::Finish);
}

// Makes the types known to the registry under these names; a new screen type needs a line here.
// BattlePassRewardConfig is registered as an asset, the rest as components.
void RegisterPassScreenTypes(engine::Registry& r) {
  r.Component<BattlePassConfig>("BattlePassConfig");
  r.Component<BattlePassElementUI>("BattlePassElementUI");
  r.Component<BattlePassSpineConfig>("BattlePassSpineConfig");
  r.Component<BattlePassSpritesConfig>("BattlePassSpritesConfig");
  r.Component<BattlePassTextConfig>("BattlePassTextConfig");
  r.Component<LockUI>("LockUI");
  r.Asset<BattlePassRewardConfig>("BattlePassRewardConfig");
  r.Component<BattlePassFreeElementUI>("BattlePassFreeElementUI");
  r.Component<BattlePassPremiumElementUI>("BattlePassPremiumElementUI");
  r.Component<BonusBankElementUI>("BonusBankElementUI");
  r.Component<BonusBankUI>("BonusBankUI");
  r.Component<BattlePassLevelUI>("BattlePassLevelUI");
  r.Component<BattlePassPopup>("BattlePassPopup");
  r.Component<BattlePassActivePopup>("BattlePassActivePopup");
  r.Component<BattlePassIapPackUI>("BattlePassIapPackUI");
  r.Component<BattlePassIapPack>("BattlePassIapPack");
  r.Component<BattlePassButton>("BattlePassButton");
  r.Component<BattlePassManager>("BattlePassManager");
  r.Component<BattlePassStartPopup>("BattlePassStartPopup");
  r.Component<BattlePassFinishPopup>("BattlePassFinishPopup");
}

}  // namespace game
