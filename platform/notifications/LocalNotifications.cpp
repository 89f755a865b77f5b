/*
 * Keeps the scheduled notices as one JSON list in a single preferences string; scheduling and
 * cancelling by id load the whole list, edit it and write it back, so no copy is held between
 * calls. Ids come from a counter under its own key. Channels live only in process memory, so they
 * must be registered again in each run.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "platform/core/Dispatch.h"

namespace platform {
namespace {
constexpr const char* kStoreKey = "platform_local_notifications";
constexpr const char* kNextIdKey = "platform_local_notifications_next_id";
// A prefix: the permission's name is appended, which gives one key per permission.
constexpr const char* kGrantedKey = "platform_permission_";

std::set<std::string>& Channels() {
  static std::set<std::string> channels;
  return channels;
}

// A field of a stored notice, or the fallback when it is missing or of another type.
std::string TextField(const nlohmann::json& e, const char* name) {
  auto it = e.find(name);
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Whole numbers only: a missing field, a text or a float such as 12.0 gives 0.
int64_t NumberField(const nlohmann::json& e, const char* name) {
  auto it = e.find(name);
  if (it == e.end()) return 0;
  if (it->is_number_integer()) return it->get<int64_t>();
  if (it->is_number_unsigned()) return it->get<uint64_t>() > uint64_t(INT64_MAX) ? 0 : int64_t(it->get<uint64_t>());
  return 0;
}

std::vector<LocalNotice> Load() {
  std::vector<LocalNotice> out;
  const std::string text = engine::Preferences::GetString(kStoreKey, "[]");
  nlohmann::json j;
  std::string error;
  if (!engine::ParseJson(text, j, error) || !j.is_array()) {
    spdlog::warn("[LocalNotifications] stored notices are unreadable ({}); starting empty",
                 error.empty() ? "not a list" : error);
    // An unreadable list counts as empty, so the next Store writes over it.
    return out;
  }
  for (const auto& e : j) {
    if (!e.is_object()) continue;
    LocalNotice n;
    // A stored notice is preference data anyone can edit: a field of the wrong type skips the notice.
    const int64_t id = NumberField(e, "id");
    // Only a bad id drops the notice; the other fields fall back to empty text or 0. The id is
    // read as 64 bits first, so 4294967297 is refused here instead of being cut to 1 by the cast.
    if (id <= 0 || id > INT32_MAX) continue;
    n.id = static_cast<int>(id);
    n.channel = TextField(e, "channel");
    n.title = TextField(e, "title");
    n.message = TextField(e, "message");
    n.fireUnixSeconds = NumberField(e, "fire");
    n.repeatSeconds = NumberField(e, "repeat");
    n.smallIcon = TextField(e, "smallIcon");
    n.largeIcon = TextField(e, "largeIcon");
    out.push_back(std::move(n));
  }
  return out;
}

void Store(const std::vector<LocalNotice>& v) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& n : v)
    j.push_back({{"id", n.id}, {"channel", n.channel}, {"title", n.title}, {"message", n.message},
                 {"fire", n.fireUnixSeconds}, {"repeat", n.repeatSeconds}, {"smallIcon", n.smallIcon},
                 {"largeIcon", n.largeIcon}});
  // By default dump throws on invalid UTF-8; with replace the bad bytes become U+FFFD, so one odd
  // title cannot stop the save.
  engine::Preferences::SetString(kStoreKey, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  engine::Preferences::Save();
}
}  // namespace

void LocalNotifications::RegisterChannel(const std::string& id, const std::string& name, const std::string&, int) {
  Channels().insert(id);
  spdlog::info("[LocalNotifications] channel '{}' ({})", id, name);
}
bool LocalNotifications::HasChannel(const std::string& id) { return Channels().count(id) > 0; }

int LocalNotifications::Schedule(LocalNotice notice) {
  // With 7 stored, this notice gets 7 and 8 is stored; a missing, zero or negative counter gives
  // 1. The counter has no Save of its own because Store, called below, ends with one.
  const int id = std::max(1, engine::Preferences::GetInt(kNextIdKey, 1));
  engine::Preferences::SetInt(kNextIdKey, id + 1);
  notice.id = id;
  spdlog::info("[LocalNotifications] #{} '{}' at {} (repeat {} s)", id, notice.title, notice.fireUnixSeconds,
               notice.repeatSeconds);
  auto all = Load();
  all.push_back(std::move(notice));
  Store(all);
  return id;
}

void LocalNotifications::Cancel(int id) {
  auto all = Load();
  std::erase_if(all, [id](const LocalNotice& n) { return n.id == id; });
  Store(all);
  spdlog::info("[LocalNotifications] cancel #{}", id);
}

void LocalNotifications::CancelAll() {
  // The id counter is left alone, so later notices do not reuse the cancelled ids.
  Store({});
  spdlog::info("[LocalNotifications] cancel all");
}

void LocalNotifications::CancelAllDisplayed() { spdlog::info("[LocalNotifications] clear displayed"); }

std::vector<LocalNotice> LocalNotifications::Pending() { return Load(); }

bool LocalNotifications::PermissionGranted(const std::string& permission) {
  return engine::Preferences::GetInt(kGrantedKey + permission, 0) != 0;
}

void LocalNotifications::RequestPermission(const std::string& permission, std::function<void(bool)> answered) {
  spdlog::info("[LocalNotifications] asking for {}", permission);
  Dispatch::After(0.5, [permission, answered] {
    // Stored before `answered` runs, so PermissionGranted is already true inside it. Both captures
    // are by value because this runs after RequestPermission has returned.
    engine::Preferences::SetInt(kGrantedKey + permission, 1);
    engine::Preferences::Save();
    if (answered) answered(true);
  });
}

void LocalNotifications::Reset() {
  Channels().clear();
  engine::Preferences::DeleteKey(kStoreKey);
  engine::Preferences::DeleteKey(kNextIdKey);
}

}  // namespace platform
