/*
 * Reads what other players' devices supplied for a leaderboard row: a metadata text becomes a
 * country and two ids, and a raw name becomes a short printable one. The two entry points share no
 * state. Neither reports bad input: the first falls back to default looks, the second drops the
 * bytes it cannot use.
 */
#include "home/rank/RankEntry.h"

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"

namespace game {

namespace {
constexpr size_t kMaxMetadataBytes = 1024;
constexpr size_t kMaxShownNameChars = 14;

bool IsCountryCode(const std::string& s) {
  return s.size() == 2 && s[0] >= 'A' && s[0] <= 'Z' && s[1] >= 'A' && s[1] <= 'Z';
}
}  // namespace

RankEntryLooks ParseRankMetadata(const std::string& metadata, const std::string& countryKey,
                                 const std::string& avatarKey, const std::string& frameKey) {
  RankEntryLooks looks;
  if (metadata.empty() || metadata.size() > kMaxMetadataBytes) return looks;
  nlohmann::json doc;
  std::string error;
  // A flat object: one level of nesting only.
  if (!engine::ParseJson(metadata, doc, error, 1) || !doc.is_object()) return looks;
  // One non-text member rejects the whole object, even under a key that is not read here. This
  // also keeps get<std::string>() below from throwing.
  for (const auto& [key, value] : doc.items())
    if (!value.is_string()) return looks;
  auto text = [&](const std::string& key) {
    auto it = doc.find(key);
    return it != doc.end() ? it->get<std::string>() : std::string();
  };
  const std::string country = text(countryKey);
  if (IsCountryCode(country)) looks.country = country;
  looks.avatarId = text(avatarKey);
  looks.frameId = text(frameKey);
  return looks;
}

std::string DisplayRankName(const std::string& backendName) {
  const std::string base = backendName.substr(0, backendName.find('#'));
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < base.size() && chars < kMaxShownNameChars;) {
    const unsigned char c = static_cast<unsigned char>(base[i]);
    if (c < 0x20 || c == 0x7f) {
      ++i;
      continue;
    }
    // one UTF-8 character (a stray continuation byte or a bad lead byte is dropped)
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    // Length 0 marks a bad lead byte; the other test catches a character cut off by the end of the
    // text. Only one byte is skipped, so reading picks up again at the next.
    if (len == 0 || i + len > base.size()) {
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) ok = ok && (static_cast<unsigned char>(base[i + k]) >> 6) == 0x2;
    if (!ok) {
      ++i;
      continue;
    }
    out.append(base, i, len);
    i += len;
    // Counts characters, not bytes: fourteen two-byte letters take 28 bytes and still fit.
    ++chars;
  }
  return out;
}

}  // namespace game
