#pragma once
// TimerUI: the countdown text. Its owner hands it whole seconds; it shows them compactly (two,
// three or four time parts), counts down at a fixed step, reports every step and the end.
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/CallbackList.h"

namespace game {

enum class ETimerType { Two = 0, Three = 1, Four = 2 };

class TimerUI : public SceneEntity {
 public:
  ETimerType type = ETimerType::Two;
  engine::ObjectRef<engine::Text> txtTime;
  float timeUpdate = 1;
  bool isUseUnscaledTime = false;
  std::string characterSpace = ":";
  std::string characterDigitFormat = "D2";
  std::string characterDay = "d";
  std::string characterHour = "h";
  std::string characterMinute = "m";
  std::string characterSecond = "s";
  std::string stringDefault = "--:--";

  CallbackList<void(float)> OnTimerRemainUpdate;
  CallbackList<void()> OnTimerFinished;

  void Initialize() override;
  /// A disabled timer stops counting and reports nothing more; its owner sets it up again.
  void DoDisable() override;
  void SetUp(int duration);
  void Clear();
  void UpdateText(int time);
  std::string ConvertSecondToTime(int duration) const;
  /// Seconds left of the running countdown.
  float Remaining() const { return duration_; }
  bool IsCounting() const { return countdown_.IsRunning(); }

  static void Reflect(engine::TypeBuilder<TimerUI>& t);

 private:
  engine::Routine Countdown();
  std::string Part(long long value) const;

  engine::RoutineHandle countdown_;
  float duration_ = 0;
  bool isSetUp_ = false;
};

}  // namespace game
