/*
 * Shows wallet balances as text that counts towards each new value. The coin and star counters
 * read UserData when enabled, subscribe to its change notices, and on each notice read the balance
 * again and pass it to ChangeValue. valueCurrent is the last settled number and moves only when a
 * count-up completes, while gains are worked out from the balance last seen.
 */
#include "ui/wallet/TextDisplay.h"

#include <cmath>
#include <memory>

#include <spdlog/spdlog.h>

#include "engine/tween/Tween.h"
#include "framework/variables/MissionVariable.h"
#include "framework/data/SaturatingMath.h"
#include "ui/wallet/UserData.h"

namespace game {

// ---- TextDisplay ----

void TextDisplay::Show(int32_t value) {
  if (engine::Text* t = text.Get()) t->SetText(std::to_string(value));
}

void TextDisplay::Init(int32_t value) {
  valueCurrent = value;
  Show(value);
}

void TextDisplay::ChangeValue(int32_t valueChange) {
  if (valueChange == valueCurrent) return;
  // Each count-up runs on its own from the last settled value; a running one is not stopped. Its
  // state sits in a slot of this counter, free again once its tween has ended, and the tween (owned
  // by this counter, so it ends with it) holds only this and the slot: no allocation once warm.
  size_t i = 0;
  while (i < countUps_.size() && countUps_[i].tween.IsActive()) ++i;
  if (i == countUps_.size()) countUps_.emplace_back();
  countUps_[i].value = static_cast<float>(valueCurrent);
  countUps_[i].shown = valueCurrent;
  // The callbacks keep an index, not a pointer, because a later count-up may grow the vector and
  // move its entries.
  const auto slot = static_cast<uint32_t>(i);
  countUps_[i].tween =
      engine::Tween::To<float>(
          this, [this, slot] { return countUps_[slot].value; },
          [this, slot](float v) {
            CountUp& c = countUps_[slot];
            c.value = v;
            const auto shown = static_cast<int32_t>(std::trunc(v));
            // Text is rewritten only when the whole number changes: going from 100 to 103 sets it
            // a few times, not on every frame.
            if (shown == c.shown) return;
            c.shown = shown;
            Show(shown);
          },
          static_cast<float>(valueChange), timeChangeValue)
          .SetEase(ease)
          .SetUpdate(true)
          .OnComplete([this, valueChange] {
            valueCurrent = valueChange;
            // Shows the integer itself, as a float cannot hold every whole number above
            // 16,777,216.
            Show(valueChange);
            if (ActionCompleted) ActionCompleted();
          });
}

void TextDisplay::Reflect(engine::TypeBuilder<TextDisplay>& t) {
  t.Field("text", &TextDisplay::text)
      .Field("timeChangeValue", &TextDisplay::timeChangeValue)
      .Field("ease", &TextDisplay::ease)
      .Field("valueCurrent", &TextDisplay::valueCurrent);
}

// ---- CoinDisplay ----

void CoinDisplay::OnEnable() {
  TextDisplay::OnEnable();
  const int32_t coin = UserData::Coin();
  // Shows the balance without counting. With seen_ and amount also set before subscribing, coins
  // gained while the counter was disabled do not count as a gain at the next notice.
  Init(coin);
  seen_ = coin;
  if (amount) amount->SetValue(coin);
  if (!subscription_.Active()) subscription_ = UserData::OnCoinChanged.Add(Delegate<void()>::Bind<&CoinDisplay::OnCoinChanged>(this));
  Refresh();
  // Lifts the lifetime total to the balance when it lags: a total of 0 with 500 coins held becomes
  // 500.
  if (goldObtainedStat && goldObtainedStat->GetValue() < coin) goldObtainedStat->SetValue(coin);
}

void CoinDisplay::Start() {
  TextDisplay::Start();
  Refresh();
}

void CoinDisplay::OnDisable() {
  subscription_.Reset();
  TextDisplay::OnDisable();
}

void CoinDisplay::Refresh() {
  if (onSetCoinMoveTo && icon) onSetCoinMoveTo->Raise(icon.Get());
}

void CoinDisplay::OnCoinChanged() {
  const int32_t coin = UserData::Coin();
  ChangeValue(coin);
  // The balance last seen, not the settled text: a second gain during a count-up is new coins only.
  const int32_t last = amount ? amount->GetValue() : seen_;
  seen_ = coin;
  if (coin > last) {
    // Taken in 64 bits, since the distance between two 32-bit balances may not fit in 32; the
    // mission's share is cut to INT32_MAX.
    const int64_t gain = static_cast<int64_t>(coin) - last;
    if (goldObtainedStat) goldObtainedStat->SetValue(SaturatingAdd(goldObtainedStat->GetValue(), gain));
    if (collectCoinMission)
      collectCoinMission->Add(static_cast<int32_t>(std::min<int64_t>(gain, INT32_MAX)));
  }
  if (amount) amount->SetValue(coin);
}

void CoinDisplay::Reflect(engine::TypeBuilder<CoinDisplay>& t) {
  t.Base<TextDisplay>();
  t.Field("amount", &CoinDisplay::amount)
      .Field("goldObtainedStat", &CoinDisplay::goldObtainedStat)
      .Field("onSetCoinMoveTo", &CoinDisplay::onSetCoinMoveTo)
      .Field("icon", &CoinDisplay::icon)
      .Field("collectCoinMission", &CoinDisplay::collectCoinMission);
  t.Method("Refresh", &CoinDisplay::Refresh);
}

// ---- StarDisplay ----

void StarDisplay::OnEnable() {
  TextDisplay::OnEnable();
  const int32_t star = UserData::Star();
  Init(star);
  if (amount) amount->SetValue(star);
  if (!subscription_.Active()) subscription_ = UserData::OnStarChanged.Add(Delegate<void()>::Bind<&StarDisplay::OnStarChanged>(this));
  if (onSetCoinMoveTo && icon) onSetCoinMoveTo->Raise(icon.Get());
}

void StarDisplay::Start() {
  TextDisplay::Start();
  if (onSetCoinMoveTo && icon) onSetCoinMoveTo->Raise(icon.Get());
}

void StarDisplay::OnDisable() {
  // Notices are missed from here on; OnEnable makes up for it by reading the balance afresh.
  subscription_.Reset();
  TextDisplay::OnDisable();
}

// Unlike coins, stars have no lifetime total or mission, so no gain is worked out.
void StarDisplay::OnStarChanged() {
  const int32_t star = UserData::Star();
  ChangeValue(star);
  if (amount) amount->SetValue(star);
}

void StarDisplay::Reflect(engine::TypeBuilder<StarDisplay>& t) {
  t.Base<TextDisplay>();
  t.Field("amount", &StarDisplay::amount)
      .Field("onSetCoinMoveTo", &StarDisplay::onSetCoinMoveTo)
      .Field("icon", &StarDisplay::icon);
}

}  // namespace game
