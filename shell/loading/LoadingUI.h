#pragma once
// The loading bar. It fills in timeLoadMin seconds of scaled time and finishes one frame after it is
// full and the analytics backend is ready, at the latest after the larger of timeLoadMin and
// timeLoadMax, full in either case; then it invokes onLoadingFinishEvent (wired in the scene).
#include <cstdint>

#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/entity/SceneEntity.h"
#include "framework/variables/Variables.h"

namespace game {

class LoadingUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Image> processValue;
  /// Optional: shows the fill as a percentage.
  engine::ObjectRef<engine::Text> percentText;
  int32_t timeLoadMin = 5;
  int32_t timeLoadMax = 15;
  engine::AssetRef<BoolVariable> isFirebaseInitialized;
  engine::CallList onLoadingFinishEvent;

  bool IsFirebaseInitialized() const { return !isFirebaseInitialized || isFirebaseInitialized->GetValue(); }
  bool IsLoadDataComplete() const { return IsFirebaseInitialized(); }
  bool IsLoading() const { return isLoading_; }

  /// Starts the bar again.
  void Loading();
  /// Finishes at once.
  void CompleteLoading();

  void Initialize() override;
  static void Reflect(engine::TypeBuilder<LoadingUI>& t);

 private:
  engine::Routine Run();
  void Show(float fill);
  bool isLoading_ = false;
  engine::RoutineHandle run_;
};

}  // namespace game
