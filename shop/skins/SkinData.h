#pragma once
// Skins: SkinData is one character or brick skin with a stored unlocked flag (id + "_unlocked");
// SkinSource is a list of them.
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"

namespace game {

class SkinData : public EntityAsset {
 public:
  /// Called after the skin is unlocked.
  std::function<void()> OnUnlockEvent;

  bool IsUnlocked() const;
  void Unlock();

  static void Reflect(engine::TypeBuilder<SkinData>& t);
};

class SkinSource : public EntityAsset {
 public:
  std::vector<engine::AssetRef<SkinData>> listData;

  /// The first skin of the list with that id, or nullptr.
  SkinData* GetDataById(const std::string& skinId) const;

  static void Reflect(engine::TypeBuilder<SkinSource>& t);
};

}  // namespace game
