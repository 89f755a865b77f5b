#include "framework/data/FileDataService.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/io/Files.h"
#include "framework/data/LocalStorageSettings.h"

namespace game {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view StripBom(std::string_view s) {
  if (s.substr(0, kBom.size()) == kBom) s.remove_prefix(kBom.size());
  return s;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

}  // namespace

FileDataService::FileDataService(const LocalStorageSettings& settings)
    : _path(engine::DataFolder::File(settings.fileName)),
      _encrypt(settings.useEncryption),
      _encryptor(settings.EffectiveKey(), settings.EffectiveIV()),
      _autoSave(settings.autoSaveOnSet),
      _writer(&engine::WriteFileAtomic) {
  if (_encrypt && !_encryptor.Valid()) {
    // Such a key can never encrypt nor decrypt: say so once, at start-up, instead of failing every save.
    _saveRefusedReason = "the AES key or IV setting holds non-ASCII characters";
    spdlog::critical("[GameDataService] {}; the progress file is neither read nor written. Fix the '{}'/'{}' "
                     "settings ({} / {}).",
                     _saveRefusedReason, "aesKey", "aesIV", LocalStorageSettings::kKeyEnvironment,
                     LocalStorageSettings::kIvEnvironment);
    return;
  }
  if (_encrypt && (settings.EffectiveKey().empty() || settings.EffectiveIV().empty()))
    spdlog::warn("[GameDataService] the AES key or IV setting is empty; the file is encrypted with a padded blank");
  Load();
}

void FileDataService::Load() {
  std::error_code ec;
  if (!fs::exists(_path, ec)) return;  // first start: empty store, the first save creates the file
  auto text = engine::ReadFileText(_path);
  if (!text) return KeepUnreadableFile("cannot be read");
  std::string_view plain = StripBom(*text);
  std::string decrypted;
  if (_encrypt) {
    auto d = _encryptor.Decrypt(plain);
    if (!d) return KeepUnreadableFile("cannot be decrypted");
    decrypted = std::move(*d);
    plain = StripBom(decrypted);
  }
  Map data;
  bool isNull = false;
  std::string error;
  if (!Parse(plain, data, isNull, error)) return KeepUnreadableFile("is not a valid store (" + error + ")");
  _data = std::move(data);
}

void FileDataService::KeepUnreadableFile(const std::string& reason) {
  std::string backup = _path + ".corrupt-" + TimeStamp();
  std::error_code ec;
  for (int n = 1; fs::exists(backup, ec); ++n) backup = _path + ".corrupt-" + TimeStamp() + "-" + std::to_string(n);
  fs::rename(_path, backup, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(_path, backup, ec);
  }
  if (ec) {
    // Without a copy the next save would overwrite the player's only progress: refuse to save.
    _saveRefusedReason = "the unreadable progress file could not be kept aside";
    spdlog::error("[GameDataService] progress file {} {}, and keeping it as {} failed ({}); starting empty and "
                  "refusing to save over it",
                  _path, reason, backup, ec.message());
    return;
  }
  _backupPath = backup;
  spdlog::error("[GameDataService] progress file {} {}; kept it as {} and started with an empty store", _path, reason,
                backup);
}

const DataValue* FileDataService::Find(std::string_view key) const {
  auto it = _data.find(key);
  return it == _data.end() ? nullptr : &it->second;
}

void FileDataService::Put(std::string_view key, DataValue value) {
  auto it = _data.find(key);
  if (it == _data.end())
    _data.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  if (_autoSave) {
    _savePending = true;
    _autoSaveFailed = false;
  }
}

void FileDataService::Remove(std::string_view key) {
  auto it = _data.find(key);
  if (it != _data.end()) _data.erase(it);
}

bool FileDataService::Contains(std::string_view key) const { return _data.find(key) != _data.end(); }

std::string FileDataService::Serialize(const Map& data) {
  std::vector<const Map::value_type*> entries;
  entries.reserve(data.size());
  for (const auto& e : data) entries.push_back(&e);
  std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
  std::string out;
  out.reserve(16 + data.size() * 32);
  out += "{\"data\":{";
  bool first = true;
  for (const auto* e : entries) {
    if (!first) out += ',';
    first = false;
    out += nlohmann::json(e->first).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += ':';
    out += dataconv::ToJson(e->second).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  out += "}}";
  return out;
}

bool FileDataService::Parse(std::string_view text, Map& out, bool& isNull, std::string& error) {
  isNull = false;
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    error = "malformed JSON";
    return false;
  }
  out.clear();
  if (doc.is_null()) {
    isNull = true;
    return true;
  }
  if (!doc.is_object()) {
    error = "the document is not an object";
    return false;
  }
  auto it = doc.find("data");
  if (it == doc.end() || it->is_null()) return true;
  if (!it->is_object()) {
    error = "\"data\" is not an object";
    return false;
  }
  out.reserve(it->size());
  for (auto& [key, value] : it->items()) out.emplace(key, dataconv::FromJson(value));
  return true;
}

bool FileDataService::Save() {
  if (!canSave()) {
    spdlog::error("[GameDataService] save refused: {}", _saveRefusedReason);
    return false;
  }
  std::string text = Serialize(_data);
  if (_encrypt) {
    auto cipher = _encryptor.Encrypt(text);
    if (!cipher) {
      spdlog::error("[GameDataService] encrypting the store failed");
      return false;
    }
    text = std::move(*cipher);
  }
  if (!_writer(_path, text)) return false;
  _savePending = false;
  _autoSaveFailed = false;
  return true;
}

bool FileDataService::FlushPendingSave() {
  // A failed auto-save is retried after the next write, not every frame.
  if (!_savePending || _autoSaveFailed) return true;
  if (Save()) return true;
  _autoSaveFailed = true;
  spdlog::error("[GameDataService] Auto-save failed; the store is kept in memory.");
  return false;
}

std::string FileDataService::Export() const { return Serialize(_data); }

bool FileDataService::Update(std::string_view json) {
  if (json.empty()) return false;
  Map data;
  bool isNull = false;
  std::string error;
  if (!Parse(StripBom(json), data, isNull, error) || isNull) return false;
  _data = std::move(data);
  return true;
}

}  // namespace game
