/*
 * Keeps the coin and star balances in Data, under keys built from id_. Adding and subtracting
 * store the new balance and then notify listeners; the plain setters store without a notice.
 */
#include "ui/wallet/UserData.h"

#include <spdlog/spdlog.h>

#include "framework/data/Data.h"
#include "framework/data/SaturatingMath.h"

namespace game {

namespace {
void Notify(CallbackList<void()>& list, const char* what) {
  // An error reported from a listener is logged under the balance's name.
  list.ForEach(false, [what](const char* error) { spdlog::error("[UserData] {} listener threw: {}", what, error); });
}
}  // namespace

int32_t UserData::Coin() { return Data::Get<int32_t>(id_ + "_coin", coinDefault); }
void UserData::SetCoin(int32_t value) { Data::Set(id_ + "_coin", value); }
int32_t UserData::Star() { return Data::Get<int32_t>(id_ + "_star", starDefault); }
void UserData::SetStar(int32_t value) { Data::Set(id_ + "_star", value); }

int32_t UserData::SaturatingAdd(int32_t a, int64_t b) { return game::SaturatingAdd(a, b); }

void UserData::AddCoin(int32_t amount) {
  // Stored before the notice, because listeners read the balance back through Coin().
  SetCoin(SaturatingAdd(Coin(), amount));
  Notify(OnCoinChanged, "coin");
}

void UserData::MinusCoin(int32_t amount) {
  // Widened before negating, as the lowest 32-bit value has no positive counterpart.
  SetCoin(SaturatingAdd(Coin(), -static_cast<int64_t>(amount)));
  Notify(OnCoinChanged, "coin");
}

void UserData::AddStar(int32_t amount) {
  SetStar(SaturatingAdd(Star(), amount));
  Notify(OnStarChanged, "star");
}

void UserData::MinusStar(int32_t amount) {
  SetStar(SaturatingAdd(Star(), -static_cast<int64_t>(amount)));
  Notify(OnStarChanged, "star");
}

// Spends all or nothing: asking 50 of 30 returns false and changes nothing. Zero succeeds and
// still notifies. MinusCoin itself makes no such check.
bool UserData::TrySpendCoin(int32_t amount) {
  if (amount < 0) {
    spdlog::warn("[UserData] refused to spend a negative coin amount ({})", amount);
    return false;
  }
  if (Coin() < amount) return false;
  MinusCoin(amount);
  return true;
}

bool UserData::TrySpendStar(int32_t amount) {
  if (amount < 0) {
    spdlog::warn("[UserData] refused to spend a negative star amount ({})", amount);
    return false;
  }
  if (Star() < amount) return false;
  MinusStar(amount);
  return true;
}

}  // namespace game
