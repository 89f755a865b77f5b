#pragma once
// Ad placement cores: what game code holds. A core knows the remove-ads flag and decides whether a
// request is shown at all; the game's placements derive from them.
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/variables/Variables.h"
#include "services/ads/AdFormat.h"

namespace game {

class IAd {
 public:
  virtual ~IAd() = default;
  virtual void Initialize() = 0;
  virtual bool IsCanShow() = 0;
  virtual bool IsRemoveAd() = 0;
};

class Ad : public EntityAsset, public IAd {
 public:
  /// True once the player owns remove-ads.
  engine::AssetRef<BoolVariable> isRemoveAd;

  void Initialize() override {}
  bool IsRemoveAd() override { return isRemoveAd && isRemoveAd->GetValue(); }
  bool IsCanShow() override = 0;

  static void Reflect(engine::TypeBuilder<Ad>& t);
};

class BannerAdCore : public Ad {
 public:
  engine::AssetRef<BannerAdFormat> adFormat;

  bool IsShowed() const { return isShowed_; }
  bool IsCanShow() override { return adFormat && adFormat->IsReady(); }
  /// Shows the banner unless remove-ads is owned or the unit is not ready.
  virtual void Show();
  virtual void Destroy();
  virtual void Hide();
  virtual void UpdatePosition(float x, float y);

  static void Reflect(engine::TypeBuilder<BannerAdCore>& t);

 protected:
  bool isShowed_ = false;
};

class InterAdCore : public Ad {
 public:
  engine::AssetRef<InterAdFormat> adFormat;

  bool IsCanShow() override { return adFormat && adFormat->IsReady(); }
  /// With remove-ads: `onAdHidden` at once. Else, when it can show, the unit shows; else nothing.
  virtual void Show(AdCallback onAdDisplayFailed, AdCallback onAdHidden);

  static void Reflect(engine::TypeBuilder<InterAdCore>& t);
};

class RewardAdCore : public Ad {
 public:
  engine::AssetRef<RewardAdFormat> adFormat;

  bool IsCanShow() override { return adFormat && adFormat->IsReady(); }
  /// With remove-ads: displayed, reward and hidden at once, in this order (the reward without an
  /// ad). Else, when it can show, the unit shows; else nothing.
  virtual void Show(AdCallback onAdDisplayed, AdCallback onAdReceivedReward, AdCallback onAdHidden);

  static void Reflect(engine::TypeBuilder<RewardAdCore>& t);
};

class AppOpenAd : public Ad {
 public:
  engine::AssetRef<AppOpenFormat> adFormat;

  bool IsCanShow() override { return adFormat && adFormat->IsReady(); }
  void Show(AdCallback onAdDisplayFailed, AdCallback onAdHidden);

  static void Reflect(engine::TypeBuilder<AppOpenAd>& t);
};

}  // namespace game
