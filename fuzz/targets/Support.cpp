/*
 * Looks up fuzz entry points by name and gives them shared ground: a temporary folder per process,
 * a content tree inside it and one engine. StartEngine rests on ContentRoot, which rests on
 * Sandbox, so a target can begin at the level it needs. Sandbox also points the engine's data
 * folder at its own "data" subfolder, so it has to run before a data path is asked for.
 */
#include "engine/core/ContentDir.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "fuzz/targets/FuzzTargets.h"
#include "app/GameTypes.h"

namespace fuzz {
namespace fs = std::filesystem;

const std::vector<Target>& Targets() {
  static const std::vector<Target> all = {
      {"progress", &Progress},   {"store", &Store},   {"preferences", &Preferences},
      {"scene", &Scene},         {"prefab", &Prefab}, {"level", &Level},
      {"asset", &Asset},         {"remote_config", &RemoteConfig}, {"ingest_settings", &IngestSettings},
      {"cloud_copy", &CloudCopy}, {"input_script", &InputScript},
      {"orders", &Orders},       {"catalogue", &Catalogue}, {"game_services_session", &GameServicesSession},
      {"device_id", &DeviceIdFile}, {"ads_config", &AdsConfig}, {"skeleton", &Skeleton},
      {"localization", &Localization}, {"jigsaw_save", &JigsawSave},
      {"asset_catalogue", &AssetCatalogue}, {"gift_code", &GiftCode},
      {"leaderboard_metadata", &LeaderboardMetadata},
  };
  return all;
}

// The match is exact and an unknown name gives null. The pointer stays valid for the whole run,
// since it points into a static table that is not changed once built.
const Target* FindTarget(std::string_view name) {
  for (const auto& t : Targets())
    if (name == t.name) return &t;
  return nullptr;
}

// Aborting skips the exit handlers, so the sandbox folder of a failed run stays on disk.
void Expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
  std::abort();
}

namespace {
// Kept for the whole process, exit handlers included (the folder is removed by one of them).
const std::string* gSandbox = nullptr;

void RemoveSandbox() {
  // The error code keeps a failed removal from throwing; an exception leaving an exit handler
  // would terminate the process.
  std::error_code ec;
  fs::remove_all(*gSandbox, ec);
}
}  // namespace

const std::string& Sandbox() {
  if (!gSandbox) {
    fs::path d = fs::temp_directory_path() / ("game_fuzz_" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an aborted run may already have this name.
    fs::remove_all(d);
    fs::create_directories(d / "data");
    engine::DataFolder::SetOverride((d / "data").string());
    gSandbox = new std::string(d.string());
    std::atexit(&RemoveSandbox);
  }
  return *gSandbox;
}

// Only the entries go, not the folder itself, so the path given to the data folder override still
// exists afterwards.
void ClearDataFolder() {
  const fs::path data = fs::path(Sandbox()) / "data";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data, ec)) fs::remove_all(entry.path(), ec);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  Expect(bool(out), "the sandbox can be written");
}

std::string InSandbox(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = Sandbox() + "/" + name;
  WriteFile(path, Text(data, size));
  return path;
}

const std::string& ContentRoot() {
  static const std::string root = [] {
    fs::path r = fs::path(Sandbox()) / "content";
    fs::create_directories(r / "fuzz");
    // scenes/ is a folder of its own (of links to the shipped scenes), since a scene is read by name
    // from it: the scene under test is written there, never into the shipped folder.
    fs::create_directories(r / "scenes");
    for (const auto& entry : fs::directory_iterator(fs::path(engine::ShippedContentDir()) / "scenes"))
      fs::create_symlink(entry.path(), r / "scenes" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(engine::ShippedContentDir())) {
      const auto name = entry.path().filename();
      // Both names already exist as real folders here, and create_symlink throws when its target
      // name is taken.
      if (name != "fuzz" && name != "scenes") fs::create_symlink(entry.path(), r / name);
    }
    return r.string();
  }();
  return root;
}

void StartEngine() {
  static engine::Engine* const started = [] {
    // Kept for the whole process (the loaders reach it through Engine::Current()).
    auto* e = new engine::Engine(engine::EngineConfig{.contentRoot = ContentRoot()});
    game::RegisterGameTypes();
    return e;
  }();
  (void)started;
}

}  // namespace fuzz
