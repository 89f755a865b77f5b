#pragma once
// Skin mixing over a skeleton object. MixSkin adds a skin of the skeleton data on top of what the
// skeleton wears (or puts it on when it wears none); UpdateSkin replaces the look with one skin.
// "defaut" is the name artists give the empty skin in the skin lists and is never mixed.
// SkinSkeleton wraps a world skeleton, SkinSkeletonUI a UI one; either takes the skeleton object
// of its own game object when the field is unset.
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"

namespace game {

class SkinComponent : public engine::Component {
 public:
  virtual void Init() = 0;
  virtual void MixSkin(const std::string& skinMixName);
  virtual void MixSkin(const std::vector<std::string>& listSkinMixName);
  virtual void UpdateSkin(const std::string& skinName);

  engine::Skeleton* Skeleton() const { return skeleton; }
  /// The skins the skeleton wears, in mixing order (empty: the default skin).
  const std::vector<std::string>& WornSkins() const { return worn_; }

  void Awake() override;

  static void Reflect(engine::TypeBuilder<SkinComponent>& t);

 protected:
  engine::Skeleton* skeleton = nullptr;
  engine::AnimationState* animationState = nullptr;

 private:
  static bool Skipped(const std::string& name) { return name.empty() || name == "defaut"; }
  bool Add(const std::string& name);
  void Refresh();
  std::vector<std::string> worn_;
};

class SkinSkeleton : public SkinComponent {
 public:
  engine::ObjectRef<engine::SkeletonAnimation> skeletonAnimation;
  void Init() override;
  static void Reflect(engine::TypeBuilder<SkinSkeleton>& t);
};

class SkinSkeletonUI : public SkinComponent {
 public:
  engine::ObjectRef<engine::SkeletonGraphic> skeletonGraphic;
  void Init() override;
  static void Reflect(engine::TypeBuilder<SkinSkeletonUI>& t);
};

}  // namespace game
