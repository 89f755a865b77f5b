/*
 * Times open features by name and counts plays per level. An open event adds a timer, Tick
 * advances the running ones, and a close event writes the total to the feature's variable and
 * removes the timer. LevelDataHelper is independent of that: it keeps no counts itself but reads
 * and writes them in the Data store under composed keys.
 */
#include "services/analytics/FeatureManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "framework/data/Data.h"

namespace game {

void FeatureManager::Initialize() {
  SceneEntity::Initialize();
  if (featureOpenEvent)
    openSubscription_ = featureOpenEvent->AddListener(FeatureOpenEvent::TypedCallback::Bind<&FeatureManager::OnFeatureOpen>(this));
  if (featureCloseEvent)
    closeSubscription_ = featureCloseEvent->AddListener(FeatureCloseEvent::TypedCallback::Bind<&FeatureManager::OnFeatureClose>(this));
}

void FeatureManager::CleanUp() {
  SceneEntity::CleanUp();
  // Both subscriptions are bound to this object, so they must end with it. Dropping them before
  // the loop also keeps an open or close event from changing dic while it is walked.
  openSubscription_.Reset();
  closeSubscription_.Reset();
  for (const Timer& t : dic)
    if (t.durationPlay) t.durationPlay->SetValue(static_cast<float>(t.seconds));
  dic.clear();
}

void FeatureManager::OnFeatureOpen(const FeatureOpenInfo& info) {
  // This keeps names unique in dic, which lets OnFeatureClose stop at its first match. A repeated
  // open neither zeroes the variable nor swaps it for the one in the new info.
  for (const Timer& t : dic)
    if (t.name == info.name) return;  // already running: the timer goes on
  if (!info.durationPlay) spdlog::warn("[FeatureManager] '{}' opened without a duration variable", info.name);
  if (info.durationPlay) info.durationPlay->SetValue(0.0f);
  // A timer without a variable still runs, and its total is simply not written. The pointer is not
  // owned, so the variable must outlive the timer.
  dic.push_back({info.name, info.durationPlay, 0.0});
}

void FeatureManager::Tick() {
  const double dt = engine::Time::deltaTime();
  // Summed as double so that many small frame times lose little precision; the total is narrowed
  // to float only when written.
  for (Timer& t : dic) t.seconds += dt;
}

void FeatureManager::OnFeatureClose(const FeatureCloseInfo& info) {
  for (size_t i = 0; i < dic.size(); ++i) {
    if (dic[i].name != info.name) continue;
    if (dic[i].durationPlay) dic[i].durationPlay->SetValue(static_cast<float>(dic[i].seconds));
    dic.erase(dic.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void FeatureManager::Reflect(engine::TypeBuilder<FeatureManager>& t) {
  t.Field("featureOpenEvent", &FeatureManager::featureOpenEvent)
      .Field("featureCloseEvent", &FeatureManager::featureCloseEvent);
}

// Key(12, "classic", "play_count") gives "level_data_classic_12_play_count". Stored counters are
// found by this exact text, so changing its form makes them read as 0.
std::string LevelDataHelper::Key(int32_t level, const std::string& modeName, const char* suffix) {
  return std::string(kKeyPrefix) + "_" + modeName + "_" + std::to_string(level) + "_" + suffix;
}

int32_t LevelDataHelper::GetPlayLevelCount(int32_t level, const std::string& modeName) const {
  return Data::Get<int32_t>(Key(level, modeName, "play_count"), 0);
}
void LevelDataHelper::AddPlayLevelCount(int32_t level, const std::string& modeName) const {
  // A missing counter reads as 0, so the first call stores 1.
  Data::Set<int32_t>(Key(level, modeName, "play_count"), GetPlayLevelCount(level, modeName) + 1);
}
int32_t LevelDataHelper::GetPlayLevelLoseCount(int32_t level, const std::string& modeName) const {
  return Data::Get<int32_t>(Key(level, modeName, "play_lose_count"), 0);
}
void LevelDataHelper::AddPlayLevelLoseCount(int32_t level, const std::string& modeName) const {
  Data::Set<int32_t>(Key(level, modeName, "play_lose_count"), GetPlayLevelLoseCount(level, modeName) + 1);
}
// Separate from GetPlayLevelCount despite the similar name: this one reads "user_play", the other
// "play_count".
int32_t LevelDataHelper::GetPlayCount(int32_t level, const std::string& modeName) const {
  return Data::Get<int32_t>(Key(level, modeName, "user_play"), 0);
}
void LevelDataHelper::AddPlayCount(int32_t level, const std::string& modeName) const {
  Data::Set<int32_t>(Key(level, modeName, "user_play"), GetPlayCount(level, modeName) + 1);
}

}  // namespace game
