// The key-value store: typed reads and writes on a store of 5,000 keys, a persistent variable read,
// and a full encrypted, atomic save of that store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"
#include "framework/variables/Variables.h"

namespace {
namespace fs = std::filesystem;

constexpr int kKeys = 5000;

struct BenchStore {
  fs::path dir;
  std::shared_ptr<game::FileDataService> service;
  std::vector<std::string> keys;

  BenchStore() {
    dir = fs::temp_directory_path() / ("data_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::DataFolder::SetOverride(dir.string());
    game::LocalStorageSettings settings;
    settings.aesKey = "bench_key";
    settings.aesIV = "bench_iv";
    service = std::make_shared<game::FileDataService>(settings);
    game::Data::Initialize(service);
    // A store shaped like the game's: ids with suffixes; counters, flags, texts and date-times.
    for (int i = 0; i < kKeys; ++i) {
      keys.push_back("feature_" + std::to_string(i) + (i % 4 == 0 ? "_count" : i % 4 == 1 ? "_is_claimed" : i % 4 == 2 ? "_name" : "_time_end"));
      switch (i % 4) {
        case 0: game::Data::Set(keys.back(), i); break;
        case 1: game::Data::Set(keys.back(), i % 3 == 0); break;
        case 2: game::Data::Set(keys.back(), "player name " + std::to_string(i)); break;
        default: game::Data::Set(keys.back(), game::DateTime::FromFields(2026, 12, 1 + i % 28, 10, 0, 0, 0, game::DateTimeKind::Utc));
      }
    }
  }
  ~BenchStore() {
    game::Data::Initialize(nullptr);
    fs::remove_all(dir);
  }
};

// One Set and one Get of an integer under a key of the 5,000-key store.
void BM_DataSetGet(benchmark::State& state) {
  BenchStore store;
  size_t i = 0;
  for (auto _ : state) {
    const std::string& key = store.keys[(i * 4) % kKeys];  // the integer counters
    game::Data::Set(key, static_cast<int>(i));
    benchmark::DoNotOptimize(game::Data::Get(key, 0));
    ++i;
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_DataSetGet);

// A read of a persistent integer variable (a store lookup and a conversion on every read).
void BM_PersistentVariableRead(benchmark::State& state) {
  BenchStore store;
  game::IntVariable v;
  v._persistWithGameData = true;
  v._dataKey = store.keys[0];
  for (auto _ : state) benchmark::DoNotOptimize(v.Value());
}
BENCHMARK(BM_PersistentVariableRead);

// The whole store serialised, encrypted, Base64-encoded and written through a temporary file,
// flushed to disk and renamed over the old one. One counter changes before each save (a save of an
// unchanged store writes nothing).
void BM_DataSaveEncryptedAtomic(benchmark::State& state) {
  BenchStore store;
  int64_t n = 0;
  for (auto _ : state) {
    game::Data::Set(store.keys[0], ++n);
    if (!game::Data::Save()) state.SkipWithError("save failed");
  }
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(store.service->path()));
}
BENCHMARK(BM_DataSaveEncryptedAtomic)->Unit(benchmark::kMillisecond);

}  // namespace
