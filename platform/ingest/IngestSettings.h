#pragma once
// Where the realtime ingest posts and with which key. These are settings of the installation,
// never part of the program: read from "ingest.json" in the data folder
//   {"enabled": true, "url": "https://.../push", "api_key": "...", "timeout_seconds": 10, "queue_capacity": 64}
// and then from the environment (BRICK_INGEST_ENABLED, BRICK_INGEST_URL, BRICK_INGEST_API_KEY,
// BRICK_INGEST_TIMEOUT_SECONDS), which wins. Off unless enabled explicitly. The address and the key
// are never written to the log.
#include <cstddef>
#include <string>

namespace platform {

struct IngestSettings {
  bool enabled = false;
  std::string url;
  std::string apiKey;
  double timeoutSeconds = 10;
  size_t queueCapacity = 64;

  /// Enabled, an http(s) address and a key that is safe to send as a header.
  bool IsUsable() const;

  /// The data folder's file, then the environment.
  static IngestSettings Load();
  /// Reads one settings file; missing or bad parts keep their defaults (logged, never the values).
  static IngestSettings FromFile(const std::string& path);
  /// Overlays the environment variables on `settings`.
  static void ApplyEnvironment(IngestSettings& settings);
};

}  // namespace platform
