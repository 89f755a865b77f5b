#pragma once
// The realtime ingest document: one JSON object per analytics record, members in insertion order,
// written without white space as UTF-8:
//   "_ts" (UTC milliseconds), "app_name", "event_name", the record's parameters, the user
//   properties (texts; "null" for an empty one), "debug", "device_id", "date_time" (local ISO 8601).
// Text parameters without value are JSON null; floats keep a decimal point or an exponent (0.0);
// a float that is not finite is written null; every text is escaped and invalid UTF-8 is replaced.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/data/DateTime.h"

namespace game {

/// Nothing, text, 64-bit integer, 64-bit float, bool or a date-time.
using IngestValue = std::variant<std::monostate, std::string, int64_t, double, bool, DateTime>;

class IngestDocument {
 public:
  /// Starts the document with "_ts", "app_name" and "event_name".
  IngestDocument(int64_t timestampMillis, std::string appName, std::string eventName);

  /// Appends a member; false (and nothing added) when the key is already present.
  bool Add(std::string key, IngestValue value);
  bool Contains(std::string_view key) const;
  size_t size() const { return members_.size(); }

  /// The document as compact JSON text.
  std::string ToJson() const;

 private:
  struct Member {
    std::string key;
    IngestValue value;
  };
  std::vector<Member> members_;
};

/// Current UTC time in milliseconds since 1970-01-01T00:00:00Z.
int64_t CurrentTimeMillis();

/// JSON text helpers (exposed for tests).
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonDouble(std::string& out, double value);

}  // namespace game
