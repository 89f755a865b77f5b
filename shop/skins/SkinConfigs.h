#pragma once
// What a skin looks like: configs follow one SkinSource and hold one entry per skin id (a skeleton
// skin name, or a sprite that a remote flag may swap); the first entry is the default, and a
// config without entries is refused at load. Appliers (SkinSetup) show the current entry on one
// visual when enabled and again at every change of the source's current skin.
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "shop/skins/SkinData.h"

namespace game {

class SkinComponent;

struct SkinConfigData {
  std::string Id;
};

struct SpineSkinConfigData : SkinConfigData {
  std::string skinName;
  const std::string& SkinName() const { return skinName; }
};

struct SpritesSkinConfigData : SkinConfigData {
  engine::AssetRef<engine::Sprite> skinSprite;
  bool isRemoteConfig = false;
  engine::AssetRef<BoolVariable> remoteConfigKey;
  engine::AssetRef<engine::Sprite> spriteConfig;
  /// `spriteConfig` while the remote flag is on, else `skinSprite`.
  engine::Sprite* SkinSprite() const;
};

class SkinConfig : public EntityAsset {
 public:
  engine::AssetRef<SkinSource> source;
  SkinSource* Source() const { return source.Get(); }
  static void Reflect(engine::TypeBuilder<SkinConfig>& t);
};

class SpineSkinConfig : public SkinConfig {
 public:
  engine::AssetRef<engine::SkeletonData> skeletonAsset;
  std::vector<SpineSkinConfigData> listData;

  engine::SkeletonData* SkeletonAsset() const { return skeletonAsset.Get(); }
  /// The entry of `id`, else the first; nullptr only without entries.
  const SpineSkinConfigData* GetDataById(const std::string& id) const;
  const SpineSkinConfigData* Default() const { return listData.empty() ? nullptr : &listData.front(); }
  const SpineSkinConfigData* Current() const;
  void OnLoaded() override;
  static void Reflect(engine::TypeBuilder<SpineSkinConfig>& t);
};

class SpritesSkinConfig : public SkinConfig {
 public:
  std::vector<SpritesSkinConfigData> listData;

  const SpritesSkinConfigData* GetDataById(const std::string& id) const;
  const SpritesSkinConfigData* Default() const { return listData.empty() ? nullptr : &listData.front(); }
  const SpritesSkinConfigData* Current() const;
  void OnLoaded() override;
  static void Reflect(engine::TypeBuilder<SpritesSkinConfig>& t);
};

class SkinSetup : public SceneEntity {
 public:
  engine::AssetRef<SkinConfig> config;

  virtual void Refresh() { Apply(); }
  virtual void Apply() = 0;
  void OnChanged(const std::string& id);

  void Awake() override;
  void DoEnable() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<SkinSetup>& t);

 private:
  Subscription changed_;
};

class SpineSkinSetup : public SkinSetup {
 public:
  engine::ObjectRef<SkinComponent> component;

  /// `config` as a skeleton config (none for another kind), taken at the first initialisation.
  SpineSkinConfig* _config = nullptr;
  bool _isInitialized = false;

  void Initialize() override;
  void Apply() override;
  static void Reflect(engine::TypeBuilder<SpineSkinSetup>& t);
};

class KingSkinSetup : public SpineSkinSetup {
 public:
  static void Reflect(engine::TypeBuilder<KingSkinSetup>& t);
};

class BrickSkinSetup : public SpineSkinSetup {
 public:
  static void Reflect(engine::TypeBuilder<BrickSkinSetup>& t);
};

class SpriteSkinSetup : public SkinSetup {
 public:
  engine::ObjectRef<engine::SpriteRenderer> model;

  /// `config` as a sprite config (none for another kind).
  SpritesSkinConfig* _config = nullptr;

  void Awake() override;
  void Apply() override;
  static void Reflect(engine::TypeBuilder<SpriteSkinSetup>& t);
};

}  // namespace game
