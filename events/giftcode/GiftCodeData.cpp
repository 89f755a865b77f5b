/*
 * Merges the configured codes and the remote JSON text into one list and keeps each code's
 * redemption count in the store. GetData drives it: when the remote text differs from the one last
 * merged, the text goes through LoadFromJson and its rewards through CreateReward. Get searches
 * that list, so looking up a code can itself cause a merge. Objects built from remote text belong
 * to the source, and the lists hand out plain pointers to them.
 */
#include "events/giftcode/GiftCodeData.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <nlohmann/json.hpp>

#include "board/boosters/RewardBoosterData.h"
#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"
#include "shop/skins/RewardSkinData.h"
#include "shop/skins/SkinData.h"

namespace game {

// ---- GiftCodeData ----

GiftCodeData::GiftCodeData(std::string code, bool isMultiRedeem, int32_t receiveCountMax, std::vector<RewardData*> rewards)
    : code(std::move(code)), isMultiRedeem(isMultiRedeem), receiveCountMax(receiveCountMax) {
  for (RewardData* r : rewards) listReward.emplace_back(r);
}

// References that resolve to nothing are left out, so callers get no null pointers but may get
// fewer rewards than listReward has entries.
std::vector<RewardData*> GiftCodeData::ListReward() const {
  std::vector<RewardData*> out;
  for (const auto& ref : listReward)
    if (RewardData* r = ref.Get()) out.push_back(r);
  return out;
}

// The count is keyed by the code's text, not by this object. It therefore carries over when a
// merge builds new objects, and two entries with the same code share one count.
int32_t GiftCodeData::ReceiveCount() const { return Data::Get<int32_t>(ReceiveCountKey(), 0); }
void GiftCodeData::SetReceiveCount(int32_t value) { Data::Set<int32_t>(ReceiveCountKey(), value); }

void GiftCodeData::Reflect(engine::TypeBuilder<GiftCodeData>& t) {
  t.Base<EntityAsset>();
  t.Field("code", &GiftCodeData::code)
      .Field("isMultiRedeem", &GiftCodeData::isMultiRedeem)
      .Field("receiveCountMax", &GiftCodeData::receiveCountMax)
      .Field("listReward", &GiftCodeData::listReward);
}

// ---- GiftCodeSource ----

namespace {
bool IsIconName(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  // The unsigned char matters: std::isalnum is undefined for negative values, which a plain char
  // can hold for bytes above 127.
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

/// An integer member: `fallback` when absent; nothing when present but not a whole number in range.
std::optional<int32_t> IntMember(const nlohmann::json& o, const char* name, int32_t fallback) {
  auto it = o.find(name);
  if (it == o.end()) return fallback;
  // The parser holds 2.0 as a floating-point number, so it is refused just as 2.5 or a quoted "2"
  // is.
  if (!it->is_number_integer()) return std::nullopt;
  const auto v = it->get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return int32_t(v);
}

std::optional<EBoosterType> BoosterNamed(const std::string& name) {
  if (name == "Bomb") return EBoosterType::Bomb;
  if (name == "Time") return EBoosterType::Time;
  if (name == "Swap") return EBoosterType::Swap;
  return std::nullopt;
}

/// The text with every backslash-n pair, then every other backslash, removed (a text escaped twice).
std::string StripEscapes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == 'n') ++i;
  }
  return out;
}
}  // namespace

std::string GiftCodeSource::NormalizeCode(const std::string& text) {
  std::string out;
  // Bytes from 0x80 up are dropped before isalnum sees them, so accented letters vanish whatever
  // the locale. "ab-12 c" becomes "AB12C".
  for (unsigned char c : text)
    if (c < 0x80 && std::isalnum(c)) out += char(std::toupper(c));
  return out;
}

// Forgetting the merged text forces the next GetData to rebuild the list. owned_ is kept, so
// pointers handed out earlier stay valid.
void GiftCodeSource::DoEnable() {
  EntityAsset::DoEnable();
  listMerged_.clear();
  mergedText_.reset();
}

engine::Sprite* GiftCodeSource::FindIcon(const std::string& name) const {
  for (const auto& ref : rewardIcons) {
    if (!ref) continue;
    const std::string& key = ref->key();
    const size_t slash = key.find_last_of('/');
    // The whole last part of the key has to match: "a/b/coin" is found by "coin", not by "b/coin"
    // or "coi". The first match in list order wins.
    if (key.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, name) == 0) return ref.Get();
  }
  return nullptr;
}

// Each check comes before the reward is stored, so a refusal adds nothing to owned_. Every nullptr
// return sets why, which LoadFromJson relies on to notice the failure.
RewardData* GiftCodeSource::CreateReward(const RewardJson& json, std::string& why) {
  // Has to come before the cast to ERewardType below; each integer from Coin to Hint_Tool counts
  // as a kind.
  if (json.type < int32_t(ERewardType::Coin) || json.type > int32_t(ERewardType::Hint_Tool)) {
    why = "reward type " + std::to_string(json.type) + " is not a reward kind";
    return nullptr;
  }
  if (json.count < 1 || json.count > rewardCountMax) {
    why = "reward count " + std::to_string(json.count) + " is outside 1 to " + std::to_string(rewardCountMax);
    return nullptr;
  }
  engine::Sprite* icon = nullptr;
  // Leaving the icon out is allowed, but naming one that cannot be found refuses the whole reward.
  if (!json.icon.empty()) {
    icon = IsIconName(json.icon) ? FindIcon(json.icon) : nullptr;
    if (!icon) {
      why = "its icon names no built-in reward icon";
      return nullptr;
    }
  }
  const auto type = ERewardType(json.type);
  std::unique_ptr<RewardData> reward;
  if (type == ERewardType::Skin_Brick || type == ERewardType::Skin_Character) {
    SkinSource* skins = (type == ERewardType::Skin_Brick ? listSkinBrick : listSkinCharacter).Get();
    if (!skins || json.id.empty() || !skins->GetDataById(json.id)) {
      why = "its skin id names no skin";
      return nullptr;
    }
    reward = std::make_unique<RewardSkinData>(type, json.count, json.id);
  } else if (type == ERewardType::Booster) {
    const auto booster = BoosterNamed(json.id);
    if (!booster) {
      why = "its booster id names no booster kind";
      return nullptr;
    }
    reward = std::make_unique<RewardBoosterData>(type, json.count, *booster);
    reward->stringFormatValue = "x{0}";
  } else {
    reward = std::make_unique<RewardData>(type, json.count);
  }
  if (icon) reward->SetIcon(icon);
  RewardData* out = reward.get();
  // The vector may move its unique_ptrs as it grows, but not the rewards they point to, so the
  // returned pointer stays valid.
  owned_.push_back(std::move(reward));
  return out;
}

// Each call builds new objects and appends them to owned_, and codes from earlier calls stay alive
// beside them. A code is taken whole or skipped whole: one bad reward drops the code, while the
// entries after it are still read.
std::vector<GiftCodeData*> GiftCodeSource::LoadFromJson(const std::string& text) {
  std::vector<GiftCodeData*> out;
  if (text.empty()) return out;
  // The false argument makes the parser return a discarded value instead of throwing.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    // Some remote consoles deliver the document escaped once more: read it without the escapes.
    doc = nlohmann::json::parse(StripEscapes(text), nullptr, false);
    if (doc.is_discarded()) {
      try {
        // Parsed again with exceptions on, only to learn where the fault is. The byte position
        // refers to the text as received, not to the stripped copy.
        nlohmann::json probe = nlohmann::json::parse(text);
        (void)probe;
      } catch (const nlohmann::json::parse_error& e) {
        spdlog::warn("[GiftCode] json parse failed: unreadable at byte {} of {}", e.byte, text.size());
      } catch (const nlohmann::json::exception&) {
        // a number beyond a double's range, or another fault the parser reports without a position
        spdlog::warn("[GiftCode] json parse failed: unreadable ({} bytes)", text.size());
      }
      return out;
    }
  }
  // For a document that is not an object, find is not called and list is only a placeholder; the
  // test below checks is_object first, so it is not dereferenced.
  auto list = doc.is_object() ? doc.find("listData") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    spdlog::warn("[GiftCode] json parse failed: no \"listData\" list");
    return out;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& e = (*list)[i];
    auto skip = [&](const std::string& why) { spdlog::warn("[GiftCode] listData[{}] skipped: {}", i, why); };
    if (!e.is_object()) {
      skip("not an object");
      continue;
    }
    GiftCodeJson record;
    auto codeIt = e.find("code");
    if (codeIt == e.end() || !codeIt->is_string()) {
      skip("no text \"code\"");
      continue;
    }
    record.code = NormalizeCode(codeIt->get<std::string>());
    // The length is measured after normalizing, so "ab-12" counts as 4 characters.
    if (record.code.empty() || int32_t(record.code.size()) > codeLengthMax) {
      skip("the code needs 1 to " + std::to_string(codeLengthMax) + " letters and digits");
      continue;
    }
    if (auto m = e.find("isMultiRedeem"); m != e.end()) {
      if (!m->is_boolean()) {
        skip("\"isMultiRedeem\" is not a bool");
        continue;
      }
      record.isMultiRedeem = m->get<bool>();
    }
    // An absent count reads as 1. The range is checked even when isMultiRedeem is false, although
    // ReceiveLimit then ignores the value.
    const auto maxCount = IntMember(e, "receiveCountMax", 1);
    if (!maxCount || *maxCount < 1 || *maxCount > receiveCountMaxBound) {
      skip("\"receiveCountMax\" is outside 1 to " + std::to_string(receiveCountMaxBound));
      continue;
    }
    record.receiveCountMax = *maxCount;
    std::vector<RewardData*> rewards;
    // Doubles as the failure flag: the loop below runs only while it is empty, and any text in it
    // skips the code. With no "listReward" it stays empty and the code is accepted without
    // rewards.
    std::string why;
    if (auto rl = e.find("listReward"); rl != e.end()) {
      if (!rl->is_array()) why = "\"listReward\" is not a list";
      for (size_t k = 0; why.empty() && k < rl->size(); ++k) {
        const nlohmann::json& r = (*rl)[k];
        RewardJson rj;
        auto type = r.is_object() ? IntMember(r, "type", 0) : std::nullopt;
        // An absent count reads as 0, which CreateReward then refuses because it asks for at least
        // 1.
        auto count = r.is_object() ? IntMember(r, "count", 0) : std::nullopt;
        auto icon = r.is_object() ? r.find("icon") : r.end();
        auto rid = r.is_object() ? r.find("id") : r.end();
        if (!type || !count || (icon != r.end() && !icon->is_string()) || (rid != r.end() && !rid->is_string())) {
          why = "reward " + std::to_string(k) + " is not a reward record";
          break;
        }
        rj.type = *type;
        rj.count = *count;
        if (icon != r.end()) rj.icon = icon->get<std::string>();
        if (rid != r.end()) rj.id = rid->get<std::string>();
        RewardData* built = CreateReward(rj, why);
        if (!built) {
          why = "reward " + std::to_string(k) + ": " + why;
          break;
        }
        rewards.push_back(built);
      }
    }
    if (!why.empty()) {
      skip(why);
      continue;
    }
    auto code = std::make_unique<GiftCodeData>(record.code, record.isMultiRedeem, record.receiveCountMax, rewards);
    out.push_back(code.get());
    owned_.push_back(std::move(code));
  }
  return out;
}

// The returned reference is to the member list, which the next merge clears and refills, so
// callers should not keep it or its iterators across another GetData or Get. A change to listData
// alone is not noticed until the remote text changes or DoEnable runs.
const std::vector<GiftCodeData*>& GiftCodeSource::GetData() {
  StringVariable* remote = giftCodeRemote.Get();
  const std::string text = remote ? remote->Value() : std::string();
  // An unset mergedText_ means nothing has been merged yet, which differs from having merged an
  // empty text. Without that difference, a first call with no remote text would return an empty
  // list and miss the configured codes.
  if (mergedText_ && *mergedText_ == text) return listMerged_;
  listMerged_.clear();
  for (const auto& ref : listData)
    if (GiftCodeData* d = ref.Get()) listMerged_.push_back(d);
  const std::vector<GiftCodeData*> fetched = LoadFromJson(text);
  listMerged_.insert(listMerged_.end(), fetched.begin(), fetched.end());
  if (!text.empty())
    spdlog::info("[GiftCode] {} configured and {} remote codes known", listMerged_.size() - fetched.size(),
                 fetched.size());
  // Remembered even when the text could not be parsed, so a bad text is parsed and logged once,
  // not on every lookup.
  mergedText_ = text;
  return listMerged_;
}

// Configured codes come first in the list, so they win over a remote code with the same text. The
// comparison is exact and GiftCodeUI passes normalized text, so a configured code must itself be
// upper-case letters and digits to be found.
GiftCodeData* GiftCodeSource::Get(const std::string& code) {
  for (GiftCodeData* d : GetData())
    if (d->code == code) return d;
  return nullptr;
}

void GiftCodeSource::Reflect(engine::TypeBuilder<GiftCodeSource>& t) {
  t.Base<EntityAsset>();
  t.Field("giftCodeRemote", &GiftCodeSource::giftCodeRemote)
      .Field("listSkinBrick", &GiftCodeSource::listSkinBrick)
      .Field("listSkinCharacter", &GiftCodeSource::listSkinCharacter)
      .Field("listData", &GiftCodeSource::listData)
      .Field("rewardIcons", &GiftCodeSource::rewardIcons)
      .Field("codeLengthMax", &GiftCodeSource::codeLengthMax)
      .Field("rewardCountMax", &GiftCodeSource::rewardCountMax)
      .Field("receiveCountMaxBound", &GiftCodeSource::receiveCountMaxBound);
}

}  // namespace game
