#pragma once
// One leaderboard entry as the rank boards hold it (the backend's entries and the local league's
// simulated ones), and the reading of another player's entry metadata.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct RankEntry {
  std::string playerId;
  std::string playerName;  ///< may carry the backend's "#" and suffix
  int32_t rank = -1;       ///< from 0: the best entry has rank 0
  double score = 0;
  std::string metadata;
};

/// What a row shows of another player's entry metadata: a flat JSON object of texts (at most
/// 1 KiB); a member that is missing or not a text reads as "" (the country "US" by default).
struct RankEntryLooks {
  std::string country = "US";
  std::string avatarId;
  std::string frameId;
};
RankEntryLooks ParseRankMetadata(const std::string& metadata, const std::string& countryKey = "COUNTRY_CODE",
                                 const std::string& avatarKey = "AVATAR_ID", const std::string& frameKey = "FRAME_ID");

/// Another player's name as a row shows it: the part before the first "#", control characters
/// dropped, at most 14 characters.
std::string DisplayRankName(const std::string& backendName);

}  // namespace game
