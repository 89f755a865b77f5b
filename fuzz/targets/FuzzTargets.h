#pragma once
// The fuzz targets: one entry function per reader of an untrusted or hand-edited file, each feeding
// one input through the reader's real entry point with its real limits. libFuzzer calls them from
// fuzz/LibFuzzerMain.cpp (a clang build with GAME_FUZZ); the fuzz test binary calls the same
// functions on every input kept under tests/fuzz/regressions/<target>/, in the ordinary builds.
//
// An entry returns 0. A fault is a crash, a sanitizer report, a leak, or a broken promise of the
// reader, which the entry checks with Expect (it aborts, so the fuzzer keeps the input).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // also the folder of its corpus, dictionary and kept inputs
  Entry run;
};

/// Every target, in a fixed order.
const std::vector<Target>& Targets();
/// The target named `name`, or nullptr.
const Target* FindTarget(std::string_view name);

int Progress(const uint8_t* data, size_t size);
int Store(const uint8_t* data, size_t size);
int Preferences(const uint8_t* data, size_t size);
int Scene(const uint8_t* data, size_t size);
int Prefab(const uint8_t* data, size_t size);
int Level(const uint8_t* data, size_t size);
int Asset(const uint8_t* data, size_t size);
int RemoteConfig(const uint8_t* data, size_t size);
int IngestSettings(const uint8_t* data, size_t size);
int CloudCopy(const uint8_t* data, size_t size);
int InputScript(const uint8_t* data, size_t size);
int Orders(const uint8_t* data, size_t size);
int Catalogue(const uint8_t* data, size_t size);
int GameServicesSession(const uint8_t* data, size_t size);
int DeviceIdFile(const uint8_t* data, size_t size);
int AdsConfig(const uint8_t* data, size_t size);
int Skeleton(const uint8_t* data, size_t size);
int Localization(const uint8_t* data, size_t size);
int JigsawSave(const uint8_t* data, size_t size);
int AssetCatalogue(const uint8_t* data, size_t size);
int GiftCode(const uint8_t* data, size_t size);
int LeaderboardMetadata(const uint8_t* data, size_t size);

// ---- shared by the entries ----

/// Aborts with `what` when `ok` is false: a reader broke a promise it makes to its callers.
void Expect(bool ok, const char* what);
/// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process's own under the system's temporary folder, made on first use and removed
/// when the process exits: "<tmp>/game_fuzz_<pid>". The engine's data folder points at its "data".
const std::string& Sandbox();
/// Empties the data folder (every entry that writes there starts from nothing).
void ClearDataFolder();
/// Writes `bytes` to `path` (any previous file replaced); aborts when it cannot.
void WriteFile(const std::string& path, std::string_view bytes);
/// Writes the input as the sandbox's file `name` (outside the data folder) and returns its path.
std::string InSandbox(const std::string& name, const uint8_t* data, size_t size);

/// A content root for the loaders: the sandbox's "content", whose entries link to the shipped
/// content/ folder, plus a folder "fuzz" of its own where entries place the document under test.
const std::string& ContentRoot();
/// The game's types registered and a headless engine over ContentRoot() made, once.
void StartEngine();

}  // namespace fuzz
