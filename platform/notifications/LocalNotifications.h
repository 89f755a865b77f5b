#pragma once
// LocalNotifications: the device's local-notification centre as this machine offers it: notices
// are logged and kept, with their fire times, in the preferences store under
// "platform_local_notifications"; nothing is shown. The permission question is answered later on
// the main thread through Dispatch.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct LocalNotice {
  int id = 0;
  std::string channel;
  std::string title;
  std::string message;
  int64_t fireUnixSeconds = 0;  // local wall clock, seconds since 1970-01-01
  int64_t repeatSeconds = 0;    // 0: no repeat
  std::string smallIcon;
  std::string largeIcon;
};

class LocalNotifications {
 public:
  static void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                              int importance);
  static bool HasChannel(const std::string& id);
  /// Schedules a notice and returns its new id (ids count up from 1 and survive restarts).
  static int Schedule(LocalNotice notice);
  /// Cancels the scheduled and the displayed notice with this id.
  static void Cancel(int id);
  static void CancelAll();
  static void CancelAllDisplayed();
  static std::vector<LocalNotice> Pending();
  static bool PermissionGranted(const std::string& permission);
  /// Asks for a permission; `answered` (optional) runs later with the answer (granted).
  static void RequestPermission(const std::string& permission, std::function<void(bool)> answered = {});
  /// Forgets everything (tests).
  static void Reset();
};

}  // namespace platform
