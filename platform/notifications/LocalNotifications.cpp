#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/io/Preferences.h"
#include "platform/core/Dispatch.h"

namespace platform {
namespace {
constexpr const char* kStoreKey = "platform_local_notifications";
constexpr const char* kNextIdKey = "platform_local_notifications_next_id";
constexpr const char* kGrantedKey = "platform_permission_";

std::set<std::string>& Channels() {
  static std::set<std::string> channels;
  return channels;
}

std::vector<LocalNotice> Load() {
  std::vector<LocalNotice> out;
  const std::string text = engine::Preferences::GetString(kStoreKey, "[]");
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_array()) {
    spdlog::warn("[LocalNotifications] stored notices are unreadable; starting empty");
    return out;
  }
  for (const auto& e : j) {
    if (!e.is_object()) continue;
    LocalNotice n;
    n.id = e.value("id", 0);
    n.channel = e.value("channel", "");
    n.title = e.value("title", "");
    n.message = e.value("message", "");
    n.fireUnixSeconds = e.value("fire", int64_t{0});
    n.repeatSeconds = e.value("repeat", int64_t{0});
    n.smallIcon = e.value("smallIcon", "");
    n.largeIcon = e.value("largeIcon", "");
    if (n.id > 0) out.push_back(std::move(n));
  }
  return out;
}

void Store(const std::vector<LocalNotice>& v) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& n : v)
    j.push_back({{"id", n.id}, {"channel", n.channel}, {"title", n.title}, {"message", n.message},
                 {"fire", n.fireUnixSeconds}, {"repeat", n.repeatSeconds}, {"smallIcon", n.smallIcon},
                 {"largeIcon", n.largeIcon}});
  engine::Preferences::SetString(kStoreKey, j.dump());
  engine::Preferences::Save();
}
}  // namespace

void LocalNotifications::RegisterChannel(const std::string& id, const std::string& name, const std::string&, int) {
  Channels().insert(id);
  spdlog::info("[LocalNotifications] channel '{}' ({})", id, name);
}
bool LocalNotifications::HasChannel(const std::string& id) { return Channels().count(id) > 0; }

int LocalNotifications::Schedule(LocalNotice notice) {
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
