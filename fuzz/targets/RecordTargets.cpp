// Records that reach the game as texts from outside: the gift-code list of remote configuration and
// another player's leaderboard entry (its name and metadata, as the backend answers them).
#include <cctype>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "events/giftcode/GiftCodeData.h"
#include "fuzz/targets/FuzzTargets.h"
#include "home/rank/RankEntry.h"

namespace fuzz {
namespace {

bool IsCodeText(const std::string& code) {
  for (unsigned char c : code)
    if (!(std::isdigit(c) || std::isupper(c))) return false;
  return !code.empty();
}

// The number of UTF-8 characters of `text`, or -1 when it is not well-formed UTF-8.
int Utf8Chars(const std::string& text) {
  int chars = 0;
  for (size_t i = 0; i < text.size(); ++chars) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + len > text.size()) return -1;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return -1;
    i += len;
  }
  return chars;
}

}  // namespace

// The input is the remote gift-code text, read by a source set up as the shipped one (its skins,
// its reward icons and its bounds); a fresh source each time, so no earlier input's codes stay.
int GiftCode(const uint8_t* data, size_t size) {
  StartEngine();
  static const game::GiftCodeSource* const shipped =
      engine::Engine::Current()->assets().Load<game::GiftCodeSource>("events/giftcode/gift_code_source");
  Expect(shipped != nullptr, "the shipped gift-code source loads");
  game::GiftCodeSource source;
  source.listSkinBrick = shipped->listSkinBrick;
  source.listSkinCharacter = shipped->listSkinCharacter;
  source.rewardIcons = shipped->rewardIcons;
  source.codeLengthMax = shipped->codeLengthMax;
  source.rewardCountMax = shipped->rewardCountMax;
  source.receiveCountMaxBound = shipped->receiveCountMaxBound;
  for (const game::GiftCodeData* code : source.LoadFromJson(std::string(Text(data, size)))) {
    Expect(code != nullptr, "a read code is there");
    Expect(IsCodeText(code->code) && int32_t(code->code.size()) <= source.codeLengthMax,
           "a read code is 1 to codeLengthMax capitals and digits");
    Expect(code->ReceiveLimit() >= 1 && code->ReceiveLimit() <= source.receiveCountMaxBound,
           "a read code may be received 1 to receiveCountMaxBound times");
    for (const game::RewardData* reward : code->ListReward())
      Expect(reward->Count() >= 1 && reward->Count() <= source.rewardCountMax &&
                 reward->Type() != game::ERewardType::None,
             "a read reward is of a kind and gives 1 to rewardCountMax");
  }
  return 0;
}

// The input is another player's leaderboard entry: its name as the backend keeps it and, as a
// whole, its metadata.
int LeaderboardMetadata(const uint8_t* data, size_t size) {
  const std::string text(Text(data, size));
  const game::RankEntryLooks looks = game::ParseRankMetadata(text);
  Expect(looks.country.size() == 2 && std::isupper(static_cast<unsigned char>(looks.country[0])) &&
             std::isupper(static_cast<unsigned char>(looks.country[1])),
         "a row's country is two capitals");
  const std::string name = game::DisplayRankName(text);
  const int chars = Utf8Chars(name);
  Expect(chars >= 0 && chars <= 14, "a shown name is well-formed UTF-8 of at most 14 characters");
  for (unsigned char c : name) Expect(c >= 0x20 && c != 0x7f && c != '#', "a shown name has no control or '#'");
  return 0;
}

}  // namespace fuzz
