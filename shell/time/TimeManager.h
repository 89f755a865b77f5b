#pragma once
// TimeManager: the shared current time. In device mode it takes the device clock; in server mode
// it takes the Date header of one HTTP GET (run on a worker thread, answered on the main thread),
// and falls back to the device clock when the request fails or takes longer than requestTimeout
// seconds of real time. Either way it then advances the time itself once a real second.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/CallbackList.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"

namespace game {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// What one HTTP GET gave: an error text (empty on success) and the Date header ("" when absent).
struct HttpDateResult {
  std::string error;
  std::optional<std::string> date;
};

class TimeManager : public SceneEntity {
 public:
  /// Runs one GET of `url` off the main thread and calls `done` exactly once, from any thread.
  /// `cancelled` turns true when the answer is no longer wanted.
  using HttpGet = std::function<void(const std::string& url, std::shared_ptr<std::atomic<bool>> cancelled,
                                     std::function<void(HttpDateResult)> done)>;

  std::string url;
  bool isRealTime = false;
  engine::AssetRef<DateTimeVariable> timeCurrent;
  engine::AssetRef<GameEvent> onTimeCurrentRefresh;
  engine::AssetRef<GameEvent> onTimeRequest;
  engine::ObjectRef<engine::GameObject> blockUI;
  /// Real seconds after which an unanswered request counts as failed.
  float requestTimeout = 10;

  CallbackList<void(const DateTime&)> OnTimeSuccess;
  CallbackList<void()> OnTimeError;

  /// Replaces the HTTP client (tests); nullptr restores the libcurl one.
  static void SetHttpGet(HttpGet get);
  /// Replaces the reachability probe (tests); nullptr restores the device's (its network interfaces).
  static void SetReachabilityProbe(std::function<NetworkReachability()> probe);

  DateTime NetworkTime() { return timeCurrent ? timeCurrent->GetValue() : DateTime{}; }
  void Refresh();
  void RequestTime();
  bool IsRequesting() const { return requestId_ != 0; }

  /// Parses an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT") exactly, as universal time.
  static std::optional<DateTime> ParseHttpDate(const std::string& text, std::string* error = nullptr);

  void Initialize() override;
  void CleanUp() override;
  ~TimeManager() override;
  static void Reflect(engine::TypeBuilder<TimeManager>& t);

 private:
  engine::Routine SecondTick();
  engine::Routine NetworkWatch();
  engine::Routine RequestTimeout(uint64_t id, float seconds);
  void StartTick();
  void StopRequest();
  void OnAnswer(uint64_t id, HttpDateResult result);
  void SuccessStep(const DateTime& t);
  void ErrorStep();
  void SetBlock(bool shown);

  engine::RoutineHandle tick_, watch_, timeout_;
  NetworkReachability lastReachability_ = NetworkReachability::NotReachable;
  uint64_t requestId_ = 0;
  uint64_t nextRequestId_ = 1;
  std::shared_ptr<std::atomic<bool>> cancelled_;
  Subscription requestSub_, pauseSub_;
};

}  // namespace game
