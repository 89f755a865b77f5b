/*
 * Builds the amount text of a reward and lists the reward fields for reflection. The base
 * CountString checks its format through TryFormatCount before using it; the immortal-heart version
 * formats its separate display count directly.
 */
#include "ui/rewards/RewardData.h"

#include "engine/reflect/Registry.h"
#include "shell/localization/TextFormat.h"

namespace game {

// `out` is written only on success: "x{0}" with 5 gives "x5", while "{1}" returns false and leaves
// it alone.
bool TryFormatCount(const std::string& format, int32_t count, std::string& out) {
  // Only "{0}" placeholders and the "{{" / "}}" escapes are well formed.
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        // Skips the second brace of the pair, so that it is not taken as the start of a
        // placeholder.
        ++i;
      } else if (format.compare(i, 3, "{0}") == 0) {
        // Moves to the placeholder's closing brace, which the loop then steps over; otherwise it
        // would count as unmatched.
        i += 2;
      } else {
        return false;
      }
    } else if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') ++i;
      else return false;
    }
  }
  out = FormatText(format, {std::to_string(count)});
  return true;
}

std::string RewardData::CountString() const {
  std::string text;
  if (TryFormatCount(stringFormatValue, count, text)) return text;
  return std::to_string(count);
}

void RewardData::Reflect(engine::TypeBuilder<RewardData>& t) {
  t.Base<EntityAsset>();
  t.Field("rewardType", &RewardData::type)  // "type" names the asset type in asset files
      .Field("rewardName", &RewardData::rewardName)
      .Field("desc", &RewardData::desc)
      .Field("icon", &RewardData::icon)
      .Field("count", &RewardData::count)
      .Field("stringFormatValue", &RewardData::stringFormatValue)
      .Field("isNotShowText", &RewardData::isNotShowText);
}

std::string RewardHeartImmortalData::CountString() const {
  return FormatText(stringFormatValue, {std::to_string(countView)});
}

void RewardHeartImmortalData::Reflect(engine::TypeBuilder<RewardHeartImmortalData>& t) {
  t.Base<RewardData>();
  t.Field("countView", &RewardHeartImmortalData::countView);
}

}  // namespace game
