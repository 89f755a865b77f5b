// Every input a fuzz target once failed on, kept under regressions/<target>/, runs again through the
// same entry function, in this build's compiler and sanitizers: a fault that comes back fails here
// (a crash, a sanitizer report, or a broken promise, which aborts) without a fuzzing build.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "framework/data/AESStringEncryptor.h"
#include "framework/data/LocalStorageSettings.h"
#include "fuzz/targets/FuzzTargets.h"
#include "support/LogCheck.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

int RunTarget(const fuzz::Target& target, const std::string& input) {
  return target.run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

struct Kept {
  std::string target;
  fs::path file;
};

std::vector<Kept> KeptInputs() {
  std::vector<Kept> out;
  for (const auto& dir : fs::directory_iterator(GAME_FUZZ_REGRESSIONS)) {
    if (!dir.is_directory()) continue;
    for (const auto& f : fs::directory_iterator(dir.path()))
      if (f.is_regular_file()) out.push_back({dir.path().filename().string(), f.path()});
  }
  std::sort(out.begin(), out.end(), [](const Kept& a, const Kept& b) { return a.file < b.file; });
  return out;
}

class KeptFuzzInput : public ::testing::TestWithParam<Kept> {};

TEST_P(KeptFuzzInput, RunsThroughItsTarget) {
  const Kept& k = GetParam();
  testsupport::AllowLoggedErrors();  // a reader refuses a hostile file with an error line: that is its promise
  const fuzz::Target* target = fuzz::FindTarget(k.target);
  ASSERT_NE(target, nullptr) << k.file << " is kept for \"" << k.target << "\", which is no fuzz target";
  EXPECT_EQ(RunTarget(*target, ReadAll(k.file)), 0);
}

INSTANTIATE_TEST_SUITE_P(Regressions, KeptFuzzInput, ::testing::ValuesIn(KeptInputs()),
                         [](const ::testing::TestParamInfo<Kept>& info) {
                           std::string name = info.param.target + "_" + info.param.file.filename().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeptFuzzInput);

// Each target over a sound file of its kind: the game's own content file, or what the game writes.
// Nothing is refused or logged as an error, and the promises the target checks hold (a target whose
// check is wrong fails here, not after an hour of fuzzing).
TEST(FuzzTargets, TakeSoundFilesOfTheirKindWithoutAnError) {
  const fs::path content = engine::ShippedContentDir();
  const std::string hex = "0123456789abcdef0123456789abcdef";
  // The progress file as the game writes it: the store, encrypted with the shipped key.
  fuzz::StartEngine();
  const auto* storage = engine::Engine::Current()->assets().Load<game::LocalStorageSettings>("settings/local_storage");
  ASSERT_NE(storage, nullptr);
  const std::string store = R"({"data":{"coin_count":250,"first_open":"2026-01-02T03:04:05Z","ids":["a"]}})";
  const auto progress = game::AESStringEncryptor(storage->EffectiveKey(), storage->EffectiveIV()).Encrypt(store);
  ASSERT_TRUE(progress);
  // Its target also reads the input as the text inside an encrypted file: there, ciphertext is no store.
  testsupport::ExpectLoggedError("is not a valid store");
  const std::vector<std::pair<std::string, std::string>> sound = {
      {"progress", *progress},
      {"scene", ReadAll(content / "scenes/loading.json")},
      {"prefab", ReadAll(content / "prefabs/popups/claim_reward.json")},
      {"level", ReadAll(content / "levels/Level_3.json")},
      {"asset", ReadAll(content / "settings/local_storage.json")},
      {"remote_config", ReadAll(content / "platform/remote_config.json")},
      {"store", store},
      {"preferences", R"({"language": "German", "volume": 0.5})"},
      {"ingest_settings", R"({"enabled": false})"},
      {"cloud_copy", R"({"fileData": "{\"data\":{\"coin_count\":3}}"})"},
      {"input_script", "{\"t\": 0.5, \"tap\": [10, 20]}\n"},
      {"orders", R"({"version": 1, "nextSequence": 3, "orders": [
          {"orderId": "LB.00.1", "productId": "coins_pack_1", "type": "consumable", "state": "paid"},
          {"orderId": "LB.00.2", "productId": "remove_ads", "type": "non_consumable", "state": "owned"},
          {"orderId": "LB.00.3", "productId": "starter_pack", "type": "consumable", "state": "deferred"}]})"},
      {"catalogue", ReadAll(content / "platform/catalogue.json")},
      {"asset_catalogue", ReadAll(content / "catalogue/catalogue.json")},
      {"game_services_session", R"({"install": ")" + hex + hex + R"("})"},
      {"device_id", hex + "\n"},
      {"ads_config", ReadAll(content / "platform/ads.json")},
      {"skeleton", ReadAll(content / "skeletons/bot.json")},
      {"localization", ReadAll(content / "localization/English.json")},
      {"jigsaw_save", R"({"version": 1, "boardId": "b", "totalSlots": 4, "placed": [{"grid": {"x": 1, "y": 0},
          "pieceId": "p1", "isLocked": true}], "bag": ["p2"], "scrollNormalized": 0.5, "pieceQuantity": 2})"},
      {"gift_code", R"({"listData": [{"code": "GIFT100", "isMultiRedeem": true, "receiveCountMax": 3,
          "listReward": [{"type": 1, "count": 100, "icon": "coin"}, {"type": 3, "count": 2, "id": "Bomb"},
          {"type": 11, "count": 1, "id": "skin_brick_candy"}]}]})"},
      {"leaderboard_metadata", R"({"COUNTRY_CODE": "FR", "AVATAR_ID": "avatar_2", "FRAME_ID": "frame_snow"})"},
  };
  std::set<std::string> covered;
  for (const auto& [name, input] : sound) {
    SCOPED_TRACE(name);
    const fuzz::Target* target = fuzz::FindTarget(name);
    ASSERT_NE(target, nullptr);
    ASSERT_FALSE(input.empty());
    covered.insert(name);
    EXPECT_EQ(RunTarget(*target, input), 0);
  }
  for (const auto& t : fuzz::Targets()) EXPECT_TRUE(covered.count(t.name)) << t.name << " has no sound file here";
}

}  // namespace
