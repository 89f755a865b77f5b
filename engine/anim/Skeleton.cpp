/*
 * Keeps one changeable pose on top of a shared, read-only model. Bones and slots match the model's
 * by index. Attachments are looked up by name in the current skin, then in the default one, and
 * each slot remembers its name so a skin change can look it up again. World transforms do not
 * follow local values by themselves: call UpdateWorldTransform after changing a pose or a flip.
 */
#include "engine/anim/Skeleton.h"

#include <spdlog/spdlog.h>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonModel> model) : model_(std::move(model)) {
  bones_.resize(model_->bones.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    // Points into the model's own storage, which stays valid because model_ shares ownership of
    // it.
    bones_[i].data = &model_->bones[i];
    bones_[i].parent = model_->bones[i].parent;
  }
  slots_.resize(model_->slots.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].data = &model_->slots[i];
    slots_[i].bone = model_->slots[i].bone;
  }
  // Must come before the set-up pose, which looks attachments up through skin_.
  skin_ = &model_->defaultSkin();
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  int i = model_->FindBone(name);
  return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(std::string_view name) {
  int i = model_->FindSlot(name);
  return i < 0 ? nullptr : &slots_[i];
}

void Skeleton::UpdateWorldTransform() {
  // Applied to root bones only; children inherit it through their parent. With flipX a root at x =
  // 10 lands at -10.
  const Affine2 flip{flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0};
  for (Bone& b : bones_) {
    const Affine2 local = Affine2::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    // The parser only accepts parents listed earlier, so the parent's world is already current.
    b.world = (b.parent >= 0 ? bones_[b.parent].world : flip) * local;
  }
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) {
    b.x = b.data->x;
    b.y = b.data->y;
    b.rotation = b.data->rotation;
    b.scaleX = b.data->scaleX;
    b.scaleY = b.data->scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = slots_[i].data->color;
    SetSlotAttachment(int(i), slots_[i].data->attachment);
  }
}

const RegionAttachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
  if (name.empty()) return nullptr;
  if (const RegionAttachment* a = skin_->Find(slot, name)) return a;
  return skin_ == &model_->defaultSkin() ? nullptr : model_->defaultSkin().Find(slot, name);
}

void Skeleton::SetSlotAttachment(int slot, std::string_view name) {
  if (slot < 0 || size_t(slot) >= slots_.size()) return;
  Slot& s = slots_[slot];
  // An unknown name shows nothing but is still stored below, so a later skin that has it brings
  // the attachment back.
  s.attachment = GetAttachment(slot, name);
  if (s.attachmentName != name) s.attachmentName.assign(name.data(), name.size());
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view name) {
  int i = model_->FindSlot(slot);
  if (i < 0) {
    spdlog::warn("[Skeleton] no slot \"{}\"", slot);
    return false;
  }
  // Checked before anything changes, so a bad name leaves the slot as it was.
  if (!name.empty() && !GetAttachment(i, name)) {
    spdlog::warn("[Skeleton] slot \"{}\" has no attachment \"{}\" in skin \"{}\"", slot, name, skin_->name());
    return false;
  }
  SetSlotAttachment(i, name);
  return true;
}

void Skeleton::UseSkin(const Skin* skin) {
  skin_ = skin;
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].attachment = GetAttachment(int(i), slots_[i].attachmentName);
}

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* s = model_->FindSkin(name);
  if (!s) {
    spdlog::warn("[Skeleton] no skin \"{}\"", name);
    return false;
  }
  // Slots may still point into the mixed skin, so it is freed only on return, after UseSkin has
  // resolved them all again.
  std::unique_ptr<Skin> old = std::move(mixed_);
  UseSkin(s);
  return true;
}

bool Skeleton::SetSkins(const std::vector<std::string>& names) {
  auto mixed = std::make_unique<Skin>("mixed");
  bool any = false;
  for (const std::string& n : names) {
    const Skin* s = model_->FindSkin(n);
    if (!s) {
      spdlog::warn("[Skeleton] no skin \"{}\" to mix", n);
      continue;
    }
    mixed->AddAll(*s);
    any = true;
  }
  // With no skin found, the current one stays in use.
  if (!any) return false;
  std::unique_ptr<Skin> old = std::move(mixed_);  // alive until the slots are resolved again
  mixed_ = std::move(mixed);
  UseSkin(mixed_.get());
  return true;
}

}  // namespace engine
