/*
 * Picks missions and their rewards from a pool by rules, and keeps the picks across sessions as a
 * JSON text in Data. On start a source either resets, when its flag is raised, or reads the stored
 * picks back; both paths end in a refresh that fills the missing picks, builds the current mission
 * list and, when rules exist, saves. Progress and claimed state belong to the missions, while the
 * source holds the picks per rule id and the set of rules whose random rewards are already
 * settled. Loading must come before refreshing, because a refresh draws for any rule without a
 * remembered pick and then overwrites the stored text.
 */
#include "events/missions/MissionData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "events/clock/EventRandom.h"
#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"

namespace game {

// ---- MissionData ----

bool MissionData::IsActive() const {
  // Without the level check a mission is open to all levels. With it, a missing variable on either
  // side hides the mission, and the bound is inclusive: levelShow 10 opens it at level 10.
  if (!isCheckLevelShow) return true;
  IntVariable* current = levelCurrent.Get();
  IntVariable* show = levelShow.Get();
  if (!current || !show) return false;
  return current->GetValue() >= show->GetValue();
}

// Capped at max, so a counter of 7 with max 5 reads as 5. A mission without a counter reads as 0
// at most.
int32_t MissionData::Count() const {
  const int32_t c = variable ? variable->Count() : 0;
  return std::min(c, max);
}

bool MissionData::IsClaimed() const { return Data::Get<bool>(ClaimedKey(), false); }
void MissionData::SetClaimed(bool value) { Data::Set(ClaimedKey(), value); }
// Since Count() is capped, the test amounts to the counter having reached max. The claimed flag is
// read from Data on each call, so a claim takes effect at once.
bool MissionData::IsCanClaim() const { return !IsClaimed() && Count() >= max; }

// Overrides replace the configured rewards instead of adding to them. Null entries are dropped in
// both cases, and an override list holding nothing but nulls gives an empty result, not the
// configured rewards.
std::vector<RewardData*> MissionData::Rewards() const {
  std::vector<RewardData*> out;
  if (!overrideRewards_.empty()) {
    for (const auto& r : overrideRewards_)
      if (RewardData* d = r.Get()) out.push_back(d);
    return out;
  }
  for (const auto& r : rewards)
    if (RewardData* d = r.Get()) out.push_back(d);
  return out;
}

// When the text can't be formatted with max, the raw description is shown as it stands.
std::string MissionData::Description() const {
  std::string out;
  if (TryFormatCount(description, max, out)) return out;
  return description;
}

// An empty list leaves no overrides, which puts the configured rewards back in force.
void MissionData::SetOverrideRewards(const std::vector<RewardData*>& list) {
  overrideRewards_.clear();
  for (RewardData* r : list) overrideRewards_.emplace_back(r);
}

// The counter and the claimed flag have to go together: clearing the flag alone would leave a
// finished mission claimable a second time.
void MissionData::ResetAll() {
  if (variable) variable->ResetAll();
  SetClaimed(false);
  ClearOverrideRewards();
}

void MissionData::Reflect(engine::TypeBuilder<MissionData>& t) {
  t.Base<EntityAsset>();
  t.Field("missionType", &MissionData::type)  // "type" names the asset type in content files
      .Field("icon", &MissionData::icon)
      .Field("description", &MissionData::description)
      .Field("message", &MissionData::message)
      .Field("variable", &MissionData::variable)
      .Field("max", &MissionData::max)
      .Field("point", &MissionData::point)
      .Field("isCheckLevelShow", &MissionData::isCheckLevelShow)
      .Field("levelShow", &MissionData::levelShow)
      .Field("levelCurrent", &MissionData::levelCurrent)
      .Field("rewards", &MissionData::rewards)
      .Field("onLinkEvent", &MissionData::onLinkEvent);
}

// ---- the stored document ----

std::string MissionSourceSaveData::ToJson() const {
  using nlohmann::ordered_json;
  ordered_json doc = ordered_json::object();
  // An unset list is written as null and an empty one as an empty array, so FromJson can tell the
  // two apart.
  if (!missionLists) {
    doc["missionLists"] = nullptr;
    return doc.dump();
  }
  ordered_json lists = ordered_json::array();
  for (const MissionListData& l : *missionLists) {
    ordered_json e = ordered_json::object();
    e["Id"] = l.Id;
    e["missionsId"] = l.missionsId;
    if (l.missionRewards) {
      ordered_json sel = ordered_json::array();
      for (const MissionRewardSelection& s : *l.missionRewards) {
        ordered_json o = ordered_json::object();
        o["missionId"] = s.missionId;
        o["rewardIds"] = s.rewardIds;
        sel.push_back(std::move(o));
      }
      e["missionRewards"] = std::move(sel);
    } else {
      // Null marks a rule with fixed rewards; an array, even an empty one, marks a rule whose
      // rewards were drawn.
      e["missionRewards"] = nullptr;
    }
    lists.push_back(std::move(e));
  }
  doc["missionLists"] = std::move(lists);
  return doc.dump();
}

namespace {
// Text lists: null or absent is empty; a null entry is skipped; anything else is a wrong shape.
std::vector<std::string> Strings(const nlohmann::json& parent, const char* name) {
  std::vector<std::string> out;
  auto it = parent.find(name);
  if (it == parent.end() || it->is_null()) return out;
  if (!it->is_array()) throw std::runtime_error(std::string(name) + " is not an array");
  for (const auto& v : *it) {
    if (v.is_null()) continue;
    if (!v.is_string()) throw std::runtime_error(std::string(name) + " holds a non-text entry");
    out.push_back(v.get<std::string>());
  }
  return out;
}
// Absent and null both read as empty text, which the loader treats as an entry to skip; any other
// type throws.
std::string Text(const nlohmann::json& parent, const char* name) {
  auto it = parent.find(name);
  if (it == parent.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::runtime_error(std::string(name) + " is not a text");
  return it->get<std::string>();
}
}  // namespace

// Throws on malformed JSON as well as on a wrong shape, so callers need a catch. Null entries
// inside arrays are skipped, and a null document or absent mission lists leave the result unset.
MissionSourceSaveData MissionSourceSaveData::FromJson(const std::string& text) {
  MissionSourceSaveData out;
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, true, false);
  if (doc.is_null()) return out;
  if (!doc.is_object()) throw std::runtime_error("the document is not an object");
  auto lists = doc.find("missionLists");
  if (lists == doc.end() || lists->is_null()) return out;
  if (!lists->is_array()) throw std::runtime_error("missionLists is not an array");
  out.missionLists.emplace();
  for (const auto& e : *lists) {
    if (e.is_null()) continue;
    if (!e.is_object()) throw std::runtime_error("a mission list is not an object");
    MissionListData l;
    l.Id = Text(e, "Id");
    l.missionsId = Strings(e, "missionsId");
    auto rewards = e.find("missionRewards");
    if (rewards != e.end() && !rewards->is_null()) {
      if (!rewards->is_array()) throw std::runtime_error("missionRewards is not an array");
      l.missionRewards.emplace();
      for (const auto& s : *rewards) {
        if (s.is_null()) continue;
        if (!s.is_object()) throw std::runtime_error("a reward selection is not an object");
        l.missionRewards->push_back({Text(s, "missionId"), Strings(s, "rewardIds")});
      }
    }
    out.missionLists->push_back(std::move(l));
  }
  return out;
}

// ---- MissionSource ----

void MissionSource::Initialize() {
  EntityAsset::Initialize();
  // Without the flag the load path below still runs, so the stored picks stay in use from session
  // to session.
  if (!isReset) spdlog::error("[MissionSource] {} has no reset flag; it draws once and never resets", id);
  if (isReset && isReset->GetValue()) {
    OnReset();
  } else {
    LoadFromFile();
    RefreshMissionData();
  }
  // The old subscription is dropped first, so repeated initialisation leaves one handler.
  // Listening starts after the branch above, which has already dealt with a flag raised
  // beforehand.
  resetSubscription_ = {};
  if (isReset) resetSubscription_ = isReset->Listen([this](const bool& v) { OnResetChanged(v); });
  initialized_ = true;
}

// The reset handler captures this source, so it must not outlive the cleanup.
void MissionSource::CleanUp() {
  EntityAsset::CleanUp();
  resetSubscription_ = {};
  initialized_ = false;
}

MissionData* MissionSource::GetById(const std::string& missionId) const {
  for (const auto& m : listData)
    if (MissionData* d = m.Get(); d && d->id == missionId) return d;
  return nullptr;
}

// The list per type is built on first request and reused afterwards. Level gating is left to the
// caller, since a mission's IsActive() can change while the cached list stays the same.
const std::vector<MissionData*>& MissionSource::GetByType(EMissionType type) {
  auto it = missionListType_.find(type);
  if (it != missionListType_.end()) return it->second;
  std::vector<MissionData*> list;
  for (const auto& m : listData)
    if (MissionData* d = m.Get(); d && d->type == type) list.push_back(d);
  return missionListType_.emplace(type, std::move(list)).first->second;
}

std::vector<MissionData*> MissionSource::GetRandomMissions(EMissionType type, int32_t count) {
  std::vector<MissionData*> active;
  for (MissionData* m : GetByType(type))
    if (m && m->IsActive()) active.push_back(m);
  // A negative count means no limit. With 5 active missions, a count of 3 draws three at random,
  // while 5 or more returns them all in pool order without a draw.
  if (count < 0 || size_t(count) >= active.size()) return active;
  std::vector<MissionData*> drawn;
  for (int32_t i = 0; i < count; ++i)
    if (MissionData* m = GetRandom(active, drawn)) drawn.push_back(m);
  return drawn;
}

// Draws evenly among the distinct missions not yet taken: a mission listed twice gets a single
// chance. Null means nothing is left, so the caller can end up with fewer missions than it asked
// for.
MissionData* MissionSource::GetRandom(const std::vector<MissionData*>& listData,
                                      const std::vector<MissionData*>& listIgnore) {
  if (listData.empty()) return nullptr;
  std::vector<MissionData*> candidates;
  for (MissionData* m : listData) {
    if (!m || std::find(listIgnore.begin(), listIgnore.end(), m) != listIgnore.end()) continue;
    if (std::find(candidates.begin(), candidates.end(), m) == candidates.end()) candidates.push_back(m);
  }
  if (candidates.empty()) return nullptr;
  // The index relies on Range leaving out its upper bound, and the check above keeps that range
  // from being empty.
  return candidates[size_t(EventRandom::Range(0, int(candidates.size())))];
}

// The first call for an id draws and remembers, and later calls return the same missions until a
// reset or a load clears them. An empty id is not remembered, so it draws on each call and is not
// saved.
std::vector<MissionData*> MissionSource::Get(const std::string& missionId, EMissionType type, int32_t count) {
  if (missionId.empty()) return GetRandomMissions(type, count);
  for (const auto& [key, list] : missionListsById_)
    if (key == missionId) return list;
  std::vector<MissionData*> drawn = GetRandomMissions(type, count);
  missionListsById_.emplace_back(missionId, drawn);
  return drawn;
}

// Draws without repeating a position in the source list. A count of zero or less, or one that
// covers the whole list, returns everything in its order.
std::vector<RewardData*> MissionSource::PickRandomRewards(const std::vector<engine::AssetRef<RewardData>>* source,
                                                          int32_t count) {
  std::vector<RewardData*> out;
  if (!source) return out;
  std::vector<RewardData*> copy;
  for (const auto& r : *source) copy.push_back(r.Get());
  if (count > 0 && size_t(count) < copy.size()) {
    for (int32_t i = 0; i < count; ++i) {
      const size_t k = size_t(EventRandom::Range(0, int(copy.size())));
      out.push_back(copy[k]);
      // Removing the drawn entry keeps it from being drawn again; a reward listed twice can still
      // come up twice.
      copy.erase(copy.begin() + std::ptrdiff_t(k));
    }
  } else {
    out = std::move(copy);
  }
  // Nulls leave after the draw, so they take up places in it: 4 entries with one null and a count
  // of 2 can yield a single reward.
  std::erase(out, nullptr);
  return out;
}

// The pointer refers into configs, so it holds only as long as that list is not changed.
const MissionConfig* MissionSource::FindConfig(const std::string& ruleId) const {
  for (const MissionConfig& c : configs)
    if (c.id == ruleId) return &c;
  return nullptr;
}

void MissionSource::RefreshMissionData() {
  listMissionData_.clear();
  // Without rules the whole pool is current and nothing is saved, as there is no pick to remember.
  if (configs.empty()) {
    for (const auto& m : listData)
      if (MissionData* d = m.Get()) listMissionData_.push_back(d);
    return;
  }
  for (const MissionConfig& rule : configs) {
    std::vector<MissionData*> picks = Get(rule.id, rule.missionType, rule.count);
    // Rewards are rolled only for rules not yet settled. Without this check each refresh would
    // change the rewards a player has already been shown.
    if (rule.randomReward && !rule.randomRewards.empty() && !persistedRandomListIds_.contains(rule.id))
      for (MissionData* m : picks)
        if (m) m->SetOverrideRewards(PickRandomRewards(&rule.randomRewards, rule.randomRewardCount));
    listMissionData_.insert(listMissionData_.end(), picks.begin(), picks.end());
  }
  // Saving also marks the random rules as settled, so the next refresh keeps the rewards just
  // rolled.
  SaveToFile();
}

void MissionSource::SaveToFile() {
  MissionSourceSaveData doc;
  doc.missionLists.emplace();
  for (const auto& [ruleId, missions] : missionListsById_) {
    MissionListData l;
    l.Id = ruleId;
    for (MissionData* m : missions)
      if (m && !m->id.empty()) l.missionsId.push_back(m->id);
    const MissionConfig* rule = FindConfig(ruleId);
    if (rule && rule->randomReward) {
      l.missionRewards.emplace();
      for (MissionData* m : missions) {
        if (!m) continue;
        MissionRewardSelection s;
        s.missionId = m->id;
        // Rewards() returns the overrides when there are any, so the ids stored are those the
        // player would receive.
        for (RewardData* r : m->Rewards())
          if (r && !r->id.empty()) s.rewardIds.push_back(r->id);
        l.missionRewards->push_back(std::move(s));
      }
      persistedRandomListIds_.insert(ruleId);
    }
    doc.missionLists->push_back(std::move(l));
  }
  Data::Set(PickedKey(), doc.ToJson());
}

// Rebuilds the remembered picks from the stored ids. Empty or unreadable text returns before
// anything is cleared, so the picks in memory stay as they were.
void MissionSource::LoadFromFile() {
  const std::string text = Data::Get<std::string>(PickedKey(), std::string());
  if (text.empty()) return;
  MissionSourceSaveData doc;
  try {
    doc = MissionSourceSaveData::FromJson(text);
  } catch (const std::exception& e) {
    spdlog::warn("MissionSource.LoadFromFile: failed to parse saved data for '{}': {}", id, e.what());
    return;
  }
  missionListsById_.clear();
  persistedRandomListIds_.clear();
  if (!doc.missionLists) return;
  for (const MissionListData& entry : *doc.missionLists) {
    if (entry.Id.empty()) continue;
    std::vector<MissionData*> missions;
    bool vanished = false;
    for (const std::string& mid : entry.missionsId) {
      if (mid.empty()) continue;
      if (MissionData* m = GetById(mid))
        missions.push_back(m);
      else
        vanished = true;
    }
    if (vanished) {
      // A short list would stand for the rest of the day: the rule draws again instead.
      spdlog::warn("[MissionSource] {}: the stored picks of '{}' name missions no longer in the pool; drawn anew", id,
                   entry.Id);
      // Skipping leaves the rule without a remembered pick, so the refresh that follows draws a
      // full set for it.
      continue;
    }
    const MissionConfig* rule = FindConfig(entry.Id);
    // Stores by id: when the document repeats an id, the later entry replaces the earlier one and
    // keeps its place in the order.
    auto store = [&] {
      for (auto& [key, list] : missionListsById_)
        if (key == entry.Id) {
          list = missions;
          return;
        }
      missionListsById_.emplace_back(entry.Id, missions);
    };
    // Fixed rewards need no restoring. A list whose rule is gone is kept too, and the next save
    // writes it back.
    if (!rule || !rule->randomReward) {
      store();
      continue;
    }
    const std::vector<engine::AssetRef<RewardData>>& pool = rule->randomRewards;
    if (!entry.missionRewards || entry.missionRewards->empty()) {
      for (MissionData* m : missions) m->SetOverrideRewards(PickRandomRewards(&pool, rule->randomRewardCount));
      store();
      continue;
    }
    for (const MissionRewardSelection& sel : *entry.missionRewards) {
      if (sel.missionId.empty()) continue;
      auto it = std::find_if(missions.begin(), missions.end(), [&](MissionData* m) { return m->id == sel.missionId; });
      if (it == missions.end()) continue;
      std::vector<RewardData*> chosen;
      // Reward ids are looked up in the rule's current pool, and those no longer there are
      // dropped. If 2 were stored and 1 remains, the mission gets that one; a new draw happens
      // only when none is left.
      for (const std::string& rid : sel.rewardIds) {
        for (const auto& r : pool)
          if (r && r->id == rid) {
            chosen.push_back(r.Get());
            break;
          }
      }
      if (chosen.empty()) chosen = PickRandomRewards(&pool, rule->randomRewardCount);
      (*it)->SetOverrideRewards(chosen);
    }
    // Marking the rule as settled stops the refresh from rolling over the rewards just restored.
    persistedRandomListIds_.insert(entry.Id);
    store();
  }
}

// Lowering the flag arrives here too; ignoring false keeps OnReset, which lowers it itself, from
// starting again.
void MissionSource::OnResetChanged(bool value) {
  if (value) OnReset();
}

// Not a pure query: with an empty list or a raised flag it loads, refreshes and may draw and save.
// That lets it answer before Initialize has run, without performing the reset.
bool MissionSource::IsCanClaimReward() {
  if ((isReset && isReset->GetValue()) || listMissionData_.empty()) {
    LoadFromFile();
    RefreshMissionData();
  }
  std::vector<MissionData*> examined = listMissionData_;
  // With no current missions, the whole pool is examined instead; its null entries are filtered in
  // the loop below.
  if (examined.empty())
    for (const auto& m : listData) examined.push_back(m.Get());
  for (MissionData* m : examined)
    if (m && m->IsCanClaim()) return true;
  return false;
}

void MissionSource::ResetAll() {
  for (const auto& m : listData)
    if (MissionData* d = m.Get()) d->ResetAll();
}

// The order matters. ResetAll removes reward overrides, so it must run before the refresh that
// sets new ones, and both collections must be empty for the refresh to draw missions and rewards
// anew. Listeners come last, when the new picks are in place and the flag is down.
void MissionSource::OnReset() {
  ResetAll();
  missionListsById_.clear();
  persistedRandomListIds_.clear();
  RefreshMissionData();
  if (isReset) isReset->SetValue(false);
  OnResetEvent.ForEach(false, [this](const char* what) { spdlog::error("[MissionSource] {} reset listener: {}", id, what); });
}

void MissionSource::Reflect(engine::TypeBuilder<MissionSource>& t) {
  t.Base<EntityAsset>();
  t.Field("isReset", &MissionSource::isReset).Field("listData", &MissionSource::listData).Field("configs", &MissionSource::configs);
}

}  // namespace game
