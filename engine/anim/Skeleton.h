#pragma once
// A posable instance of a skeleton model: bones with local values and world transforms, slots
// with their current attachment and colour, and the skin attachments are looked up in.
// Coordinates are skeleton space: pixels, y up, rotation degrees counter-clockwise; the
// components map skeleton space into the world or a UI rectangle.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonModel.h"
#include "engine/core/Math.h"

namespace engine {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  // Local values, set from the data by SetBonesToSetupPose and changed by animations.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  /// Skeleton-space transform from the last UpdateWorldTransform.
  Affine2 world{};
};

struct Slot {
  const SlotData* data = nullptr;
  int bone = 0;
  Color color = Color::White();
  /// The attachment shown (nullptr: nothing), resolved through the skin.
  const RegionAttachment* attachment = nullptr;
  /// Name the attachment was chosen by, kept so a skin change can resolve it again.
  std::string attachmentName;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonModel> model);

  const SkeletonModel& model() const { return *model_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  /// Slots in draw order (back to front).
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }

  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);

  /// Mirrors the whole skeleton around its origin.
  bool flipX = false, flipY = false;

  /// Computes every bone's world transform, parents first (bones are stored parent-first).
  void UpdateWorldTransform();
  /// Bones and slots back to the set-up pose.
  void SetToSetupPose();
  void SetBonesToSetupPose();
  /// Slot colours and set-up attachments, resolved through the current skin.
  void SetSlotsToSetupPose();

  /// Uses the named skin of the model; false (logged) when there is none. Slots showing an
  /// attachment switch to the new skin's attachment of the same name when it has one.
  bool SetSkin(std::string_view name);
  /// Uses a new skin holding every attachment of the named skins; later names override earlier
  /// ones. Unknown names are logged and skipped; false when none was found.
  bool SetSkins(const std::vector<std::string>& names);
  /// The current skin (the default skin unless one was set).
  const Skin& skin() const { return *skin_; }

  /// The attachment `name` for slot `slot`: the current skin's, else the default skin's.
  const RegionAttachment* GetAttachment(int slot, std::string_view name) const;
  /// Shows attachment `name` in slot `slot` (empty: none). False (logged) for a bad slot or name.
  bool SetAttachment(std::string_view slot, std::string_view name);
  /// As SetAttachment by index; used by animations, silent on unknown names.
  void SetSlotAttachment(int slot, std::string_view name);

 private:
  void UseSkin(const Skin* skin);
  std::shared_ptr<const SkeletonModel> model_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const Skin* skin_ = nullptr;
  std::unique_ptr<Skin> mixed_;  // owns the skin made by SetSkins
};

}  // namespace engine
