/*
 * Answers which goal the saved coins have reached, which comes next and whether the bank is full,
 * and keeps the full-bank countdown. OnLoaded prunes the goal list, and the lookups rely on it:
 * they dereference goals unchecked and expect rising quantities. The countdown is two saved
 * entries, an end time and a started flag, which Init writes and ResetTimer puts back. The free
 * functions at the end turn coins into a bar position and an author's colour text into a colour.
 */
#include "shop/piggy/PiggyBankData.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"
#include "framework/data/SaturatingMath.h"
#include "framework/time/TimeUtils.h"
#include "shop/iap/IAPPackData.h"

namespace game {

std::string PiggyGoalData::Priece() const { return iAPPackData ? iAPPackData->PriceString() : std::string(); }

void PiggyGoalData::Reflect(engine::TypeBuilder<PiggyGoalData>& t) {
  t.Base<EntityAsset>();
  t.Field("coinQuantity", &PiggyGoalData::coinQuantity)
      .Field("icon", &PiggyGoalData::icon)
      .Field("colorTint", &PiggyGoalData::colorTint)
      .Field("iAPPackData", &PiggyGoalData::iAPPackData);
}

bool PiggyBankData::IsLevelEnoughToUnlock() const {
  return levelUnlock && levelCurrent && levelCurrent->GetValue() >= levelUnlock->GetValue();
}

// The gate is the player's level, not the `isUnlocked` flag. The sum saturates, so a very large
// total stays at the limit instead of wrapping negative.
void PiggyBankData::AddPoint(int32_t point) {
  if (point <= 0 || !piggyPoint || !IsLevelEnoughToUnlock()) return;
  piggyPoint->SetValue(SaturatingAdd(piggyPoint->GetValue(), point));
}

DateTime PiggyBankData::TimeEnd() const {
  return Data::IsInitialized() ? Data::Get<DateTime>(kTimeEndKey, IAPPackData::MinDate()) : IAPPackData::MinDate();
}
void PiggyBankData::SetTimeEnd(const DateTime& t) const { Data::Set(kTimeEndKey, t); }
bool PiggyBankData::IsFirstShowed() const { return Data::IsInitialized() && Data::Get<bool>(kFirstOpenKey, false); }
void PiggyBankData::SetIsFirstShowed(bool value) const { Data::Set(kFirstOpenKey, value); }

int64_t PiggyBankData::TimeRemain() const {
  const int64_t remain = (TimeEnd().ticks - TimeUtils::Now().ticks) / DateTime::kTicksPerSecond;
  // The cap keeps a clock that moved back from stretching the countdown. There is no lower bound:
  // the result is negative once the end has passed, and far below zero while no end is stored.
  return std::min<int64_t>(remain, duration);
}

void PiggyBankData::Init() const {
  // The flag lets screens call this on every refresh: a running or finished countdown keeps its
  // end until ResetTimer clears the flag.
  if (IsFirstShowed() || !Data::IsInitialized()) return;
  const DateTime now = TimeUtils::Now();
  SetTimeEnd(DateTime{now.ticks + int64_t(duration) * DateTime::kTicksPerSecond, now.kind});
  SetIsFirstShowed(true);
}

void PiggyBankData::ResetTimer() const {
  if (!Data::IsInitialized()) return;
  SetTimeEnd(IAPPackData::MinDate());
  SetIsFirstShowed(false);
}

PiggyGoalData* PiggyBankData::GetFinishPiggyGoal() const { return listData.empty() ? nullptr : listData.back().Get(); }

PiggyGoalData* PiggyBankData::GetReachedPiggyGoal() const {
  PiggyGoalData* reached = nullptr;
  const int32_t saved = SavedCoins();
  for (const auto& goal : listData) {
    // With goals 100, 200, 300 and 250 saved, 300 stops the loop and 200 is returned. An exact
    // match counts as reached.
    if (goal->coinQuantity > saved) break;
    reached = goal.Get();
  }
  return reached;
}

PiggyGoalData* PiggyBankData::GetCurrentPiggyGoal() const {
  if (listData.empty()) return nullptr;
  PiggyGoalData* reached = GetReachedPiggyGoal();
  return reached ? reached : listData.front().Get();
}

// Strictly above the saved coins: with goals 100, 200, 300, exactly 200 saved gives 300, while 300
// or more falls back to the last goal.
PiggyGoalData* PiggyBankData::GetNextPiggyGoal() const {
  if (listData.empty()) return nullptr;
  const int32_t saved = SavedCoins();
  for (const auto& goal : listData)
    if (goal->coinQuantity > saved) return goal.Get();
  return listData.back().Get();
}

bool PiggyBankData::IsCanBuy() const { return GetReachedPiggyGoal() != nullptr; }

bool PiggyBankData::IsFull() const {
  PiggyGoalData* finish = GetFinishPiggyGoal();
  return finish && SavedCoins() >= finish->coinQuantity;
}

PiggyGoalData* PiggyBankData::GoalOfProduct(const std::string& productId) const {
  for (const auto& goal : listData)
    if (goal->iAPPackData && goal->iAPPackData->Sells(productId)) return goal.Get();
  return nullptr;
}

bool PiggyBankData::Empty(bool afterPurchase) {
  if (purchaseOpen && !afterPurchase) {
    spdlog::info("[Piggy] a purchase of the bank is open; it is emptied when the store answers");
    return false;
  }
  if (piggyPoint) piggyPoint->SetValue(0);
  // Without this the started flag would stay set, and the next full bank would get no new
  // countdown.
  ResetTimer();
  spdlog::info("[Piggy] Reset gold");
  return true;
}

void PiggyBankData::OnLoaded() {
  std::vector<engine::AssetRef<PiggyGoalData>> kept;
  for (const auto& goal : listData) {
    if (!goal || goal->coinQuantity <= 0) {
      spdlog::error("[Piggy] {}: a goal without a coin quantity is left out", key());
      continue;
    }
    // Compared with the last goal kept, not the last one listed: 100, 300, 200, 400 loses only
    // 200. Equal quantities are dropped too, so the kept list strictly rises.
    if (!kept.empty() && goal->coinQuantity <= kept.back()->coinQuantity) {
      spdlog::error("[Piggy] {}: goal {} is not above the goal before it; left out", key(), goal->coinQuantity);
      continue;
    }
    // Only logged: the goal stays in the list and still counts for progress.
    if (!goal->iAPPackData) spdlog::error("[Piggy] {}: goal {} has no pack; it cannot be bought", key(), goal->coinQuantity);
    kept.push_back(goal);
  }
  listData = std::move(kept);
  if (listData.empty()) spdlog::error("[Piggy] {}: no goals; the bank cannot be bought", key());
}

void PiggyBankData::Reflect(engine::TypeBuilder<PiggyBankData>& t) {
  t.Base<EntityAsset>();
  t.Field("duration", &PiggyBankData::duration)
      .Field("listData", &PiggyBankData::listData)
      .Field("piggyPoint", &PiggyBankData::piggyPoint)
      .Field("isUnlocked", &PiggyBankData::isUnlocked)
      .Field("levelUnlock", &PiggyBankData::levelUnlock)
      .Field("levelCurrent", &PiggyBankData::levelCurrent);
}

float CalculateDisplayValue(const std::vector<int32_t>& q, float current) {
  const size_t n = q.size();
  if (n == 0) return 0;
  const float last = float(q.back());
  if (last < 1) return 0;
  const float fn = float(n);
  current = std::clamp(current, 0.0f, last);
  // The stretch below the first goal takes the first 1/n of the bar, filled from zero.
  if (current <= float(q[0])) {
    const float t = q[0] == 0 ? 0 : std::clamp(current / float(q[0]), 0.0f, 1.0f);
    return (t / fn) * last;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    // Finds the first segment whose upper goal is not below `current`, then interpolates inside
    // it. Goals 100, 300, 1000 with 200 saved: t is 0.5 between 1/3 and 2/3, giving 0.5 of 1000,
    // so 500.
    if (float(q[i + 1]) < current) continue;
    const float span = float(q[i + 1] - q[i]);
    const float t = span == 0 ? 0 : std::clamp((current - float(q[i])) / span, 0.0f, 1.0f);
    return (float(i + 1) / fn + t * (float(i + 2) / fn - float(i + 1) / fn)) * last;
  }
  return last;
}

std::string NormalizeColorText(const std::string& text) {
  std::string s;
  const auto b = text.find_first_not_of(" \t\r\n"), e = text.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  s = text.substr(b, e - b + 1);
  // Spaces go first, so a prefix split by one is still found. "0xF80;" becomes "F80" here and
  // "#F80" below; a lone ";" ends up empty.
  for (const char* cut : {" ", "0x", "0X", ";"})
    for (size_t at; (at = s.find(cut)) != std::string::npos;) s.erase(at, std::string(cut).size());
  if (s.empty()) return {};
  if (s[0] != '#') s.insert(s.begin(), '#');
  return s;
}

std::optional<engine::Color> ParseHtmlColor(const std::string& text) {
  if (text.size() < 2 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    return std::nullopt;
  std::string hex = text.substr(1);
  // Short forms double each digit, so "#F80" is read as "#FF8800".
  if (hex.size() == 3 || hex.size() == 4) {
    std::string wide;
    for (char c : hex) wide += std::string(2, c);
    hex = wide;
  }
  // Five or seven digits are refused here, as is anything over eight, so the value handed to stoul
  // fits 32 bits.
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  return engine::Color::Hex(static_cast<uint32_t>(std::stoul(hex, nullptr, 16)), hex.size() == 8);
}

}  // namespace game
