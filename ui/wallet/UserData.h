#pragma once
// UserData: the player's coin and star wallet, kept in the progress store under the application
// identifier + "_coin" and + "_star". Every change through the operations below stores the new
// balance and then calls the change listeners synchronously, in subscription order. Additions
// saturate at the int range instead of wrapping.
#include <cstdint>
#include <string>

#include "framework/runner/CallbackList.h"

namespace game {

class UserData {
 public:
  UserData() = delete;

  /// The application's package identifier, prefix of the wallet keys.
  static const std::string& Id() { return id_; }
  static void SetId(std::string id) { id_ = std::move(id); }

  /// The stored balances (the defaults while nothing is stored). Writing stores without notifying.
  static int32_t Coin();
  static void SetCoin(int32_t value);
  static int32_t Star();
  static void SetStar(int32_t value);

  static inline int32_t coinDefault = 0;
  static inline int32_t starDefault = 0;

  static inline CallbackList<void()> OnCoinChanged;
  static inline CallbackList<void()> OnStarChanged;

  static void AddCoin(int32_t amount);
  /// Subtracts without a lower bound: the caller has checked the balance (see TrySpendCoin).
  static void MinusCoin(int32_t amount);
  static void AddStar(int32_t amount);
  static void MinusStar(int32_t amount);

  /// Spends `amount` (0 or more) when the balance covers it; false, with nothing changed, otherwise.
  static bool TrySpendCoin(int32_t amount);
  static bool TrySpendStar(int32_t amount);

  /// a + b clamped to the int range.
  static int32_t SaturatingAdd(int32_t a, int64_t b);

 private:
  static inline std::string id_ = "com.brickpuzzle.game";
};

}  // namespace game
