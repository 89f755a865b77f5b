// The UI kit's views, carousel, layout, placement and countdown types.
#include "engine/reflect/Registry.h"
#include "ui/carousel/PageLayout.h"
#include "ui/layout/LayoutGroups.h"
#include "ui/placement/Placement.h"
#include "ui/timer/TimerUI.h"
#include "ui/views/SwapLayout.h"

namespace game {

// Each type is registered under its own class name except SafeArea, whose string differs because
// the plain name is taken. Keep new strings unique against the engine's types as well as those
// listed here.
void RegisterUiKitTypes(engine::Registry& r) {
  r.Component<AdaptiveVerticalLayout>("AdaptiveVerticalLayout");
  r.Component<CenteredBalancedGridLayout_FitAll>("CenteredBalancedGridLayout_FitAll");
  r.Component<SmartGridLayoutGroup>("SmartGridLayoutGroup");
  r.Component<SwapView>("SwapView");
  r.Component<SwapButton>("SwapButton");
  r.Component<SwapLayout>("SwapLayout");
  r.Component<TapButton>("TapButton");
  r.Component<TapView>("TapView");
  r.Component<TapLayout>("TapLayout");
  // PageView and PageButton name SceneEntity as their base in their own Reflect methods, so no
  // base is chained here.
  r.Component<PageView>("PageView");
  r.Component<PageButton>("PageButton");
  r.Component<PageLayout>("PageLayout");
  r.Component<PageIndicator>("PageIndicator");
  // Each direction is tied to its text by hand; a new enumerator needs its own pair.
  r.Enum<EMoveType>({{"MOVE_UP", EMoveType::MOVE_UP},
                     {"MOVE_DOWN", EMoveType::MOVE_DOWN},
                     {"MOVE_LEFT", EMoveType::MOVE_LEFT},
                     {"MOVE_RIGHT", EMoveType::MOVE_RIGHT}});
  r.Component<BroadAttachItemSetup>("BroadAttachItemSetup");
  r.Component<BroadAttachPageLayoutSetup>("BroadAttachPageLayoutSetup");
  r.Component<BroadMessage>("BroadMessage");
  r.Component<UIMove>("UIMove");
  r.Component<CanvasResizeUI>("CanvasResizeUI");
  // The engine's own "SafeArea" (canvas insets) keeps its name; this one follows the device.
  r.Component<SafeArea>("DeviceSafeArea");
  // A class of its own, registered under its plain name, since only SafeArea had to give way.
  r.Component<SafeAreaTopOnly>("SafeAreaTopOnly");
  r.Component<PositionConfig>("PositionConfig");
  r.Component<RectTransformPositionConfig>("RectTransformPositionConfig");
  r.Component<TransformPositionConfig>("TransformPositionConfig");
  r.Component<EventSystemHandle>("EventSystemHandle");
  r.Component<Collider2DTriggerComponent>("Collider2DTriggerComponent");
  r.Component<Collider2DComponent>("Collider2DComponent");
  r.Component<WeeklyRankTutorialUI>("WeeklyRankTutorialUI");

  r.Enum<ETimerType>({{"Two", ETimerType::Two}, {"Three", ETimerType::Three}, {"Four", ETimerType::Four}});
  // The one registration here that chains its base on the spot.
  r.Component<TimerUI>("TimerUI").Base<SceneEntity>();
}

}  // namespace game
