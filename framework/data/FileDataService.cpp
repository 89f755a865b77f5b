#include "framework/data/FileDataService.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/io/Files.h"
#include "framework/data/LocalStorageSettings.h"

namespace game {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view StripBom(std::string_view s) {
  if (s.substr(0, kBom.size()) == kBom) s.remove_prefix(kBom.size());
  return s;
}

}  // namespace

FileDataService::FileDataService(const LocalStorageSettings& settings)
    : path_(engine::DataFolder::File(settings.fileName)),
      encrypt_(settings.useEncryption),
      encryptor_(settings.EffectiveKey(), settings.EffectiveIV()),
      autoSave_(settings.autoSaveOnSet),
      writer_(&engine::WriteFileAtomic) {
  if (encrypt_ && !encryptor_.Valid()) {
    // Such a key can never encrypt nor decrypt: say so once, at start-up, instead of failing every save.
    saveRefusedReason_ = "the AES key or IV setting holds non-ASCII characters";
    spdlog::critical("[GameDataService] {}; the progress file is neither read nor written. Fix the '{}'/'{}' "
                     "settings ({} / {}).",
                     saveRefusedReason_, "aesKey", "aesIV", LocalStorageSettings::kKeyEnvironment,
                     LocalStorageSettings::kIvEnvironment);
    return;
  }
  if (encrypt_ && (settings.EffectiveKey().empty() || settings.EffectiveIV().empty()))
    spdlog::warn("[GameDataService] the AES key or IV setting is empty; the file is encrypted with a padded blank");
  Load();
}

void FileDataService::Load() {
  engine::FileRead read = engine::ReadFileSafe(path_, engine::file_caps::kProgress);
  if (read.missing()) return;  // first start: empty store, the first save creates the file
  if (!read.ok()) return KeepUnreadableFile("cannot be read (" + read.error + ")");
  std::string_view plain = StripBom(read.text);
  std::string decrypted;
  if (encrypt_) {
    auto d = encryptor_.Decrypt(plain);
    if (!d) return KeepUnreadableFile("cannot be decrypted");
    decrypted = std::move(*d);
    plain = StripBom(decrypted);
  }
  Map data;
  bool isNull = false;
  std::string error;
  if (!Parse(plain, data, isNull, error)) return KeepUnreadableFile("is not a valid store (" + error + ")");
  data_ = std::move(data);
  orderDirty_ = true;
}

void FileDataService::KeepUnreadableFile(const std::string& reason) {
  std::string error;
  auto backup = engine::KeepAside(path_, "corrupt", &error);
  if (!backup) {
    // Without a copy the next save would overwrite the player's only progress: refuse to save.
    saveRefusedReason_ = "the unreadable progress file could not be kept aside";
    spdlog::error("[GameDataService] progress file {} {}, and keeping it aside failed ({}); starting empty and "
                  "not overwriting it in this run",
                  path_, reason, error);
    return;
  }
  backupPath_ = *backup;
  spdlog::error("[GameDataService] progress file {} {}; kept it as {} and started with an empty store", path_, reason,
                *backup);
}

const DataValue* FileDataService::Find(std::string_view key) const {
  auto it = data_.find(key);
  return it == data_.end() ? nullptr : &it->second;
}

void FileDataService::Put(std::string_view key, DataValue value) {
  auto it = data_.find(key);
  if (it == data_.end()) {
    data_.emplace(std::string(key), std::move(value));
    orderDirty_ = true;
  } else
    it->second = std::move(value);
  if (autoSave_) {
    savePending_ = true;
    autoSaveFailed_ = false;
  }
}

void FileDataService::Remove(std::string_view key) {
  auto it = data_.find(key);
  if (it == data_.end()) return;
  data_.erase(it);
  orderDirty_ = true;
}

bool FileDataService::Contains(std::string_view key) const { return data_.find(key) != data_.end(); }

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  size_t n = c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  if (n == 3 && ((c == 0xE0 && byte(i + 1) < 0xA0) || (c == 0xED && byte(i + 1) > 0x9F))) return 0;  // overlong, surrogate
  if (n == 4 && ((c == 0xF0 && byte(i + 1) < 0x90) || (c == 0xF4 && byte(i + 1) > 0x8F))) return 0;
  return n;
}

// A JSON string; bytes that are not UTF-8 become U+FFFD so that the file always parses back.
void AppendJsonString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  size_t run = 0;  // start of the pending run of bytes copied as they are
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      if (size_t n = Utf8SequenceLength(s, i)) {
        i += n;
        continue;
      }
    }
    out.append(s.data() + run, i - run);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
        } else {
          out += "\xEF\xBF\xBD";
        }
    }
    run = ++i;
  }
  out.append(s.data() + run, s.size() - run);
  out.push_back('"');
}

template <class N>
void AppendNumber(std::string& out, N n) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, ec == std::errc() ? end : buf);
}

void AppendValue(std::string& out, const DataValue& v) {
  switch (v.index()) {
    case 1: out += std::get<bool>(v) ? "true" : "false"; break;
    case 2: AppendNumber(out, std::get<int64_t>(v)); break;
    case 3: AppendNumber(out, std::get<uint64_t>(v)); break;
    case 4: {
      double d = std::get<double>(v);
      if (!std::isfinite(d)) {
        out += "null";  // JSON has no infinities or NaN
        break;
      }
      size_t start = out.size();
      AppendNumber(out, d);
      // A whole number keeps a ".0" so that it reads back as a float.
      if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
      break;
    }
    case 5: AppendJsonString(out, std::get<std::string>(v)); break;
    case 6: {
      std::string iso = std::get<DateTime>(v).ToIsoString();
      if (iso.empty()) out += "null"; else AppendJsonString(out, iso);
      break;
    }
    case 7: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : std::get<StringList>(v)) {
        if (!first) out.push_back(',');
        first = false;
        AppendJsonString(out, item);
      }
      out.push_back(']');
      break;
    }
    case 8: out += std::get<nlohmann::json>(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); break;
    default: out += "null";
  }
}

}  // namespace

std::string FileDataService::Serialize(const Map& data) {
  std::vector<const Map::value_type*> entries;
  SortedEntries(data, entries);
  return Serialize(entries);
}

void FileDataService::SortedEntries(const Map& data, std::vector<const Map::value_type*>& entries) {
  entries.clear();
  entries.reserve(data.size());
  for (const auto& e : data) entries.push_back(&e);
  std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
}

std::string FileDataService::SerializeStore() const {
  // The key order only changes when keys come or go; overwriting a value keeps it.
  if (orderDirty_) {
    SortedEntries(data_, order_);
    orderDirty_ = false;
  }
  return Serialize(order_);
}

std::string FileDataService::Serialize(const std::vector<const Map::value_type*>& entries) {
  std::string out;
  SerializeTo(entries, out);
  return out;
}

void FileDataService::SerializeTo(const std::vector<const Map::value_type*>& entries, std::string& out) {
  out.clear();
  out.reserve(16 + entries.size() * 40);
  out += "{\"data\":{";
  bool first = true;
  for (const auto* e : entries) {
    if (!first) out.push_back(',');
    first = false;
    AppendJsonString(out, e->first);
    out.push_back(':');
    AppendValue(out, e->second);
  }
  out += "}}";
}

bool FileDataService::Parse(std::string_view text, Map& out, bool& isNull, std::string& error) {
  isNull = false;
  nlohmann::json doc;
  if (!engine::ParseJson(text, doc, error)) return false;
  out.clear();
  // The only valid document is {"data": {...}}; anything else (null included) is not a store.
  if (doc.is_null()) {
    isNull = true;
    error = "the document is null";
    return false;
  }
  if (!doc.is_object()) {
    error = "the document is not an object";
    return false;
  }
  auto it = doc.find("data");
  if (it == doc.end()) {
    error = "the document has no \"data\"";
    return false;
  }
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
    spdlog::error("[GameDataService] save refused: {}", saveRefusedReason_);
    return false;
  }
  if (orderDirty_) {
    SortedEntries(data_, order_);
    orderDirty_ = false;
  }
  SerializeTo(order_, plain_);
  if (encrypt_ && !encryptor_.EncryptTo(plain_, cipherText_, cipherBytes_)) {
    spdlog::error("[GameDataService] encrypting the store failed");
    return false;
  }
  if (!writer_(path_, encrypt_ ? cipherText_ : plain_)) return false;
  savePending_ = false;
  autoSaveFailed_ = false;
  return true;
}

bool FileDataService::FlushPendingSave() {
  // A failed auto-save is retried after the next write, not every frame.
  if (!savePending_ || autoSaveFailed_) return true;
  if (Save()) return true;
  autoSaveFailed_ = true;
  spdlog::error("[GameDataService] Auto-save failed; the store is kept in memory.");
  return false;
}

std::string FileDataService::Export() const { return SerializeStore(); }

bool FileDataService::Update(std::string_view json) {
  if (json.empty()) return false;
  Map data;
  bool isNull = false;
  std::string error;
  if (!Parse(StripBom(json), data, isNull, error)) return false;
  data_ = std::move(data);
  orderDirty_ = true;
  return true;
}

}  // namespace game
