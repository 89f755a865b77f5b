#pragma once
// A private copy of a shared data asset: a new instance of the same registered type with every
// serialised field (its bases' too) copied through the field codecs. Used so that each popup or
// button animates its own copy of a shared animation asset.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace game {

/// The copy, or nullptr (logged with `tag`) when the asset's type cannot be created or copied.
std::unique_ptr<engine::Asset> CloneAssetData(const engine::Asset& source, const char* tag);

template <class T>
std::unique_ptr<T> CloneAsset(const T& source, const char* tag) {
  std::unique_ptr<engine::Asset> copy = CloneAssetData(source, tag);
  if (!copy || !dynamic_cast<T*>(copy.get())) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}

}  // namespace game
