// The UI kit's views, carousel, layout and placement types.
#include "engine/reflect/Registry.h"
#include "ui/carousel/PageLayout.h"
#include "ui/layout/LayoutGroups.h"
#include "ui/views/SwapLayout.h"

namespace game {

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
  r.Component<PageView>("PageView");
  r.Component<PageButton>("PageButton");
  r.Component<PageLayout>("PageLayout");
  r.Component<PageIndicator>("PageIndicator");
}

}  // namespace game
