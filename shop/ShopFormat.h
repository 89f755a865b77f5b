#pragma once
// Small helpers the shop's screens share: countdown seconds, "{0}"-style texts, live reward lists.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/ui/Text.h"
#include "framework/data/DateTime.h"
#include "framework/time/TimeUtils.h"

namespace game {

class RewardData;

/// Whole seconds from now to `end`, truncated; negative once past.
inline int64_t SecondsUntil(const DateTime& end) {
  return (end.ticks - TimeUtils::Now().ticks) / DateTime::kTicksPerSecond;
}

/// Seconds for a countdown widget (which reads 0 or less as finished).
inline int CountdownSeconds(int64_t seconds) { return int(std::clamp<int64_t>(seconds, -1, INT32_MAX)); }

/// `format` with "{0}", "{1}" ... replaced by the numbers in order.
inline std::string FormatNumbers(std::string format, std::initializer_list<int64_t> values) {
  static const char* const kTokens[] = {"{0}", "{1}", "{2}", "{3}"};
  size_t i = 0;
  for (int64_t v : values) {
    if (i == std::size(kTokens)) break;
    const std::string_view token = kTokens[i++];
    if (auto at = format.find(token); at != std::string::npos) format.replace(at, token.size(), std::to_string(v));
  }
  return format;
}

inline void SetTextOf(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

/// The rewards of a list that exist, in order.
inline std::vector<RewardData*> LiveRewards(const std::vector<engine::AssetRef<RewardData>>& list) {
  std::vector<RewardData*> out;
  for (const auto& r : list)
    if (r) out.push_back(r.Get());
  return out;
}

}  // namespace game
