#include "framework/data/FileDataService.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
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

// Whether storing `b` over `a` changes nothing, not even the sign of a zero.
bool SameValue(const DataValue& a, const DataValue& b) {
  if (const double* x = std::get_if<double>(&a)) {
    const double* y = std::get_if<double>(&b);
    return y && std::memcmp(x, y, sizeof(double)) == 0;
  }
  return a == b;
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
    changed_ = true;
  } else if (!SameValue(it->second, value)) {  // an equal value leaves the store, and so the file, as it is
    it->second = std::move(value);
    changed_ = true;
  }
  // A write asks for an auto-save while the file lags the store (also after a failed one: it is retried).
  if (autoSave_ && changed_) {
    savePending_ = true;
    autoSaveFailed_ = false;
  }
}

void FileDataService::Remove(std::string_view key) {
  auto it = data_.find(key);
  if (it == data_.end()) return;
  data_.erase(it);
  orderDirty_ = true;
  changed_ = true;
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

// The serialiser writes into one buffer whose whole size is working room: `n` characters are written,
// and the rest is overwritten by the next save without being cleared first.
struct Out {
  std::string& buf;
  size_t n = 0;
  // Room for `k` more characters at the returned pointer.
  char* Room(size_t k) {
    if (n + k > buf.size()) buf.resize(std::max(n + k, buf.size() * 2));
    return buf.data() + n;
  }
  void Put(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    n += text.size();
  }
  void Put(char c) {
    *Room(1) = c;
    ++n;
  }
};

// How each byte is written inside a JSON string: 0 as it is, 1 escaped, 2 the start of a UTF-8 sequence
// (or a stray byte) to check.
struct EscapeTable {
  unsigned char kind[256];
  constexpr EscapeTable() : kind() {
    for (int c = 0; c < 256; ++c) kind[c] = c < 0x20 || c == '"' || c == '\\' ? 1 : c >= 0x80 ? 2 : 0;
  }
};
constexpr EscapeTable kEscape;

// Whether any of the eight bytes is below 0x20, a '"', a '\\' or not ASCII.
constexpr bool NeedsLook(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  auto zeroByte = [](uint64_t v) { return (v - kOnes) & ~v & kHigh; };
  const uint64_t below20 = (w - kOnes * 0x20) & ~w & kHigh;
  return ((below20 | zeroByte(w ^ (kOnes * '"')) | zeroByte(w ^ (kOnes * '\\')) | w) & kHigh) != 0;
}
static_assert(!NeedsLook(0x6162636465666768ull) && NeedsLook(0x6162636465666722ull) && NeedsLook(0x1f62636465666768ull) &&
              NeedsLook(0x61626364655c6768ull) && NeedsLook(0x6162636465666780ull) && !NeedsLook(0x2020202020202020ull));

// A JSON string; bytes that are not UTF-8 become U+FFFD so that the file always parses back.
void PutJsonString(Out& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  // The longest form of a byte is six characters ("\u001f"); room for all of them at once.
  char* const begin = out.Room(s.size() * 6 + 2);
  char* p = begin;
  *p++ = '"';
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const size_t size = s.size();
  for (size_t i = 0; i < size;) {
    // Eight bytes at a time while none of them needs a look: copied as one word.
    while (i + 8 <= size) {
      uint64_t w;
      std::memcpy(&w, b + i, 8);
      if (NeedsLook(w)) break;
      std::memcpy(p, &w, 8);
      p += 8;
      i += 8;
    }
    while (i < size && kEscape.kind[b[i]] == 0) *p++ = static_cast<char>(b[i++]);
    if (i == size) break;
    const unsigned char c = b[i];
    if (kEscape.kind[c] == 2) {
      if (size_t len = Utf8SequenceLength(s, i)) {
        std::memcpy(p, b + i, len);
        p += len;
        i += len;
      } else {
        std::memcpy(p, "\xEF\xBF\xBD", 3);
        p += 3;
        ++i;
      }
      continue;
    }
    *p++ = '\\';
    switch (c) {
      case '"': *p++ = '"'; break;
      case '\\': *p++ = '\\'; break;
      case '\n': *p++ = 'n'; break;
      case '\r': *p++ = 'r'; break;
      case '\t': *p++ = 't'; break;
      case '\b': *p++ = 'b'; break;
      case '\f': *p++ = 'f'; break;
      default:
        std::memcpy(p, "u00", 3);
        p[3] = kHex[c >> 4];
        p[4] = kHex[c & 15];
        p += 5;
    }
    ++i;
  }
  *p++ = '"';
  out.n += static_cast<size_t>(p - begin);
}

template <class N>
void PutNumber(Out& out, N v) {
  char* p = out.Room(32);
  auto [end, ec] = std::to_chars(p, p + 32, v);
  if (ec == std::errc()) out.n += static_cast<size_t>(end - p);
}

void PutValue(Out& out, const DataValue& v) {
  switch (v.index()) {
    case 1: out.Put(std::get<bool>(v) ? std::string_view("true") : std::string_view("false")); break;
    case 2: PutNumber(out, std::get<int64_t>(v)); break;
    case 3: PutNumber(out, std::get<uint64_t>(v)); break;
    case 4: {
      double d = std::get<double>(v);
      if (!std::isfinite(d)) {
        out.Put("null");  // JSON has no infinities or NaN
        break;
      }
      const size_t start = out.n;
      PutNumber(out, d);
      // A whole number keeps a ".0" so that it reads back as a float.
      if (std::string_view(out.buf.data() + start, out.n - start).find_first_of(".e") == std::string_view::npos)
        out.Put(".0");
      break;
    }
    case 5: PutJsonString(out, std::get<std::string>(v)); break;
    case 6: {
      // ISO text needs no escaping: digits, '-', ':', 'T', '.', 'Z' and '+'.
      char* p = out.Room(DateTime::kIsoMaxLength + 2);
      const size_t len = std::get<DateTime>(v).WriteIso(p + 1);
      if (len == 0) {
        out.Put("null");
        break;
      }
      p[0] = '"';
      p[len + 1] = '"';
      out.n += len + 2;
      break;
    }
    case 7: {
      out.Put('[');
      bool first = true;
      for (const auto& item : std::get<StringList>(v)) {
        if (!first) out.Put(',');
        first = false;
        PutJsonString(out, item);
      }
      out.Put(']');
      break;
    }
    case 8: out.Put(std::get<nlohmann::json>(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); break;
    default: out.Put("null");
  }
}

// The plain form of the entries into `buf` (used as working room); the text's length.
size_t SerializeInto(const std::vector<const FileDataService::Map::value_type*>& entries, std::string& buf) {
  Out out{buf};
  out.Room(16 + entries.size() * 40);
  out.Put("{\"data\":{");
  bool first = true;
  for (const auto* e : entries) {
    if (!first) out.Put(',');
    first = false;
    PutJsonString(out, e->first);
    out.Put(':');
    PutValue(out, e->second);
  }
  out.Put("}}");
  return out.n;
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
  out.resize(out.capacity());
  out.resize(SerializeInto(entries, out));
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
  if (!changed_) {
    // The file already holds this store: writing it again would give the same bytes.
    savePending_ = false;
    autoSaveFailed_ = false;
    return true;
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
  changed_ = false;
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
  changed_ = true;
  return true;
}

}  // namespace game
