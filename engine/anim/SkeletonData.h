#pragma once
// The skeleton asset: content/skeletons/<name>.json (format in SkeletonModel.h), parsed once when
// loaded. A file with any error is refused as a whole: model() stays nullptr and the errors are
// logged with "[SkeletonData]" and the JSON path, so components built on it draw nothing.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"

namespace engine {

struct SkeletonModel;
template <class T>
class TypeBuilder;

class SkeletonData : public Asset {
 public:
  static void Reflect(TypeBuilder<SkeletonData>& t);
  void OnLoaded() override;

  /// The parsed skeleton, or nullptr when the data was refused.
  std::shared_ptr<const SkeletonModel> model() const { return model_; }
  bool valid() const { return model_ != nullptr; }
  /// Errors of the last parse, "<json path>: <message>".
  const std::vector<std::string>& errors() const { return errors_; }

  /// Parses a whole skeleton document (as the file holds it). Sprites resolve through the
  /// current asset database. False (logged) when refused; the previous model is dropped.
  bool Parse(const nlohmann::json& doc);
  /// As Parse, from text that may be truncated or not JSON at all.
  bool ParseText(const std::string& text);
  /// Reads content/<key>.json again. Skeletons built before keep the model they were built from.
  bool Reload();

 private:
  // The document's sections as the asset database read them; parsed in OnLoaded, then dropped.
  nlohmann::json bones_, slots_, skins_, events_, animations_;
  std::shared_ptr<const SkeletonModel> model_;
  std::vector<std::string> errors_;
};

}  // namespace engine
