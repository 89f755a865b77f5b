#pragma once
// A shared data asset (config, event, variable, sprite, sound ...) loaded from content/<key>.json.
// Assets live as long as the asset database that loaded them; scenes refer to them by key.
#include <string>

#include "engine/core/Object.h"

namespace engine {

struct TypeInfo;

class Asset : public Object {
 public:
  /// The content key, e.g. "variables/coins" for content/variables/coins.json.
  const std::string& key() const { return key_; }
  const TypeInfo* Type() const { return type_; }
  /// Called once after the asset's fields were read (and when created in code).
  virtual void OnLoaded() {}

 private:
  friend class AssetDatabase;
  std::string key_;
  const TypeInfo* type_ = nullptr;
};

}  // namespace engine
