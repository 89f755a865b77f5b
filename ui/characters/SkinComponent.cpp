/*
 * Dresses a skeleton in stacked named skins and keeps worn_ in step with what was really applied.
 * Awake calls the subclass's Init, which finds the skeleton and its animation state; until a
 * skeleton is found, the mixing and updating calls return at once. Each change of skin ends in
 * Refresh, which brings the pose in line with the new attachments.
 */
#include "ui/characters/SkinComponent.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"

namespace game {

void SkinComponent::Awake() { Init(); }

bool SkinComponent::Add(const std::string& name) {
  // Compared by address: wearing the model's default skin object counts as wearing nothing, so the
  // first skin is set alone.
  const bool wearsSkin = &skeleton->skin() != &skeleton->model().defaultSkin();
  if (!wearsSkin) {
    if (!skeleton->SetSkin(name)) return false;
    worn_ = {name};
    return true;
  }
  // The skeleton's skin may have been put on by its object (its initial skin) rather than here.
  std::vector<std::string> names = worn_.empty() ? std::vector<std::string>{skeleton->skin().name()} : worn_;
  // The whole stack is applied again with the new name last: worn {a} plus b sets {a, b}. worn_
  // changes only on success, so a refused name leaves the record as it was.
  names.push_back(name);
  if (!skeleton->SetSkins(names)) return false;
  worn_ = std::move(names);
  return true;
}

// The order matters: the setup pose resets the slots, the animation then writes its current state
// over them, and world transforms are computed from the result.
void SkinComponent::Refresh() {
  skeleton->SetSlotsToSetupPose();
  if (animationState) animationState->Apply(*skeleton);
  skeleton->UpdateWorldTransform();
}

void SkinComponent::MixSkin(const std::string& skinMixName) {
  if (!skeleton || Skipped(skinMixName)) return;
  Add(skinMixName);
  Refresh();
}

void SkinComponent::MixSkin(const std::vector<std::string>& listSkinMixName) {
  if (!skeleton) return;
  // A name that cannot be added does not stop the rest, and the pose is refreshed once for the
  // whole list.
  for (const std::string& name : listSkinMixName)
    if (!Skipped(name)) Add(name);
  Refresh();
}

void SkinComponent::UpdateSkin(const std::string& skinName) {
  if (!skeleton) return;
  if (skeleton->SetSkins({skinName})) worn_ = {skinName};
  Refresh();
}

void SkinComponent::Reflect(engine::TypeBuilder<SkinComponent>& t) {
  // MixSkin is overloaded, so the cast picks the single-name form.
  t.Method("MixSkin", static_cast<void (SkinComponent::*)(const std::string&)>(&SkinComponent::MixSkin))
      .Method("UpdateSkin", &SkinComponent::UpdateSkin);
}

void SkinSkeleton::Init() {
  engine::SkeletonAnimation* target = skeletonAnimation.Get() ? skeletonAnimation.Get()
                                                              : GetComponent<engine::SkeletonAnimation>();
  // Skeleton and state come from the same target, so they belong together; with no target both
  // become null.
  skeleton = target ? target->skeleton() : nullptr;
  animationState = target ? target->state() : nullptr;
}

void SkinSkeleton::Reflect(engine::TypeBuilder<SkinSkeleton>& t) {
  t.Base<SkinComponent>();
  t.Field("skeletonAnimation", &SkinSkeleton::skeletonAnimation);
}

void SkinSkeletonUI::Init() {
  engine::SkeletonGraphic* target = skeletonGraphic.Get() ? skeletonGraphic.Get() : GetComponent<engine::SkeletonGraphic>();
  skeleton = target ? target->skeleton() : nullptr;
  animationState = target ? target->state() : nullptr;
}

void SkinSkeletonUI::Reflect(engine::TypeBuilder<SkinSkeletonUI>& t) {
  t.Base<SkinComponent>();
  t.Field("skeletonGraphic", &SkinSkeletonUI::skeletonGraphic);
}

}  // namespace game
