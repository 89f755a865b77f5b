/*
 * Collects the members of one flat JSON object and writes them as text. The constructor seeds the
 * three leading members, Add appends the others, and ToJson walks the list in that order, sending
 * each value through ValueWriter to the append helpers. Commas, colons and braces come from ToJson
 * alone, so the helpers write just one value each.
 */
#include "services/analytics/RealtimeIngest.h"

#include <charconv>
#include <chrono>
#include <cmath>

namespace game {

IngestDocument::IngestDocument(int64_t timestampMillis, std::string appName, std::string eventName) {
  members_.reserve(24);
  members_.push_back({"_ts", timestampMillis});
  members_.push_back({"app_name", std::move(appName)});
  members_.push_back({"event_name", std::move(eventName)});
}

bool IngestDocument::Contains(std::string_view key) const {
  for (const auto& m : members_)
    if (m.key == key) return true;
  return false;
}

// The first value of a key wins: adding "app_name" again returns false and keeps the constructor's
// text. The check must come before the key is moved from.
bool IngestDocument::Add(std::string key, IngestValue value) {
  if (Contains(key)) return false;
  members_.push_back({std::move(key), std::move(value)});
  return true;
}

namespace {

// std::visit needs an overload for each alternative of IngestValue, so a new alternative needs one
// here too.
struct ValueWriter {
  std::string& out;
  void operator()(std::monostate) const { out += "null"; }
  void operator()(const std::string& s) const { AppendJsonString(out, s); }
  void operator()(int64_t v) const {
    // The longest int64_t text has 20 characters, so to_chars cannot run out of room.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
  }
  void operator()(double v) const { AppendJsonDouble(out, v); }
  void operator()(bool v) const { out += v ? "true" : "false"; }
  void operator()(const DateTime& d) const { AppendJsonString(out, d.ToIsoString()); }
};

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t Utf8Length(std::string_view s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  // The lead byte's high bits give the length; a stray continuation byte such as 0x80 matches no
  // pattern and gives 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3Fu);
  }
  // The smallest code point per length rejects overlong forms: C0 80 decodes to 0, below 0x80.
  // Surrogates and values past 0x10FFFF are refused too.
  static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  static const char* hex = "0123456789abcdef";
  out.push_back('"');
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      size_t n = Utf8Length(text, i);
      if (n == 0) {
        out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
        // Skipping just one byte keeps what follows: E2 41 becomes U+FFFD and then "A".
        ++i;
      } else {
        out.append(text.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\u00";
          out.push_back(hex[c >> 4]);
          out.push_back(hex[c & 15]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
    ++i;
  }
  out.push_back('"');
}

void AppendJsonDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);  // shortest text that reads back the same
  std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
  out.append(s);
  // Keeps whole numbers recognisable as floats: 5 becomes "5.0", while "1e+20" stays as it is.
  if (s.find_first_of(".e") == std::string_view::npos) out += ".0";
}

std::string IngestDocument::ToJson() const {
  std::string out;
  out.reserve(64 + members_.size() * 32);
  out.push_back('{');
  bool first = true;
  for (const auto& m : members_) {
    if (!first) out.push_back(',');
    first = false;
    AppendJsonString(out, m.key);
    out.push_back(':');
    std::visit(ValueWriter{out}, m.value);
  }
  out.push_back('}');
  return out;
}

// Reads the wall clock, so later calls can return smaller values after a clock change.
int64_t CurrentTimeMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace game
