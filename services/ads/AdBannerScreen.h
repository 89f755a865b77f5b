#pragma once
// The banner (and MREC) views of the local ad mediation as the player sees them: a strip at the
// view's edge of the screen, drawn while the mediation shows the view. It is the mediation's view
// presenter: a view's impression is paid once it has been drawn, never while it is hidden or not
// yet loaded. A tap on the strip is a click on the ad.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "platform/ads/AdMediation.h"

namespace engine {
class GameObject;
}

namespace game {

class AdBannerScreen : public engine::Component {
 public:
  /// Under the full-screen ad's overlay, over the game's screens.
  int sortingOrder = 950;
  /// The strip's height on the 1080-wide canvas (a compact phone banner)
  float bannerHeight = 120;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  /// The banner strip is on screen now.
  bool IsShowingBanner() const;
  engine::GameObject* bannerObject() const { return banner_; }

  static void Reflect(engine::TypeBuilder<AdBannerScreen>& t);

 private:
  void Build();
  void OnTapped();
  engine::GameObject* root_ = nullptr;
  engine::GameObject* banner_ = nullptr;
  engine::GameObject* mrec_ = nullptr;
  platform::AdFormat shownFormat_ = platform::AdFormat::Banner;
  std::string bannerId_, mrecId_;
};

}  // namespace game
