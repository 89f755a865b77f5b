#pragma once
// TimeChecker: daily flags. Each rule stores the moment of its next reset under
// key + "_last_reset_time"; when the device clock reaches it, the rule sets its flag variables
// to true and stores the local midnight dayToReset days after today as the next reset.
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/routine/Routine.h"
#include "framework/entity/SceneEntity.h"
#include "framework/variables/Variables.h"

namespace game {

struct TimeCheckerConfig {
  std::string key;
  int dayToReset = 1;
  bool isUpdateTime = true;
  float timeUpdateSecond = 1;
  std::vector<engine::AssetRef<BoolVariable>> listVariableReset;

  const std::string& StoreKey() const {
    // Built once per key: the periodic check reads it every second.
    if (storeKey_.size() != key.size() + kStoreSuffix.size() || storeKey_.compare(0, key.size(), key) != 0)
      storeKey_ = key + std::string(kStoreSuffix);
    return storeKey_;
  }
  void Init();
  /// Resets when the stored moment has come; true when it did.
  bool Check();
  void ResetNow();

 private:
  static constexpr std::string_view kStoreSuffix = "_last_reset_time";
  mutable std::string storeKey_;
};

}  // namespace game

namespace engine {
template <>
struct Codec<game::TimeCheckerConfig> {
  static void Read(game::TimeCheckerConfig& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_object()) return ctx.Expected(path, "a reset rule", j);
    auto field = [&](const char* name, auto& member) {
      if (auto it = j.find(name); it != j.end())
        Codec<std::decay_t<decltype(member)>>::Read(member, *it, ctx, path + "." + name);
    };
    field("key", v.key);
    field("dayToReset", v.dayToReset);
    field("isUpdateTime", v.isUpdateTime);
    field("timeUpdateSecond", v.timeUpdateSecond);
    field("listVariableReset", v.listVariableReset);
  }
  static nlohmann::json Write(const game::TimeCheckerConfig& v, SaveContext& ctx) {
    return {{"key", v.key},
            {"dayToReset", v.dayToReset},
            {"isUpdateTime", v.isUpdateTime},
            {"timeUpdateSecond", v.timeUpdateSecond},
            {"listVariableReset", Codec<std::vector<AssetRef<game::BoolVariable>>>::Write(v.listVariableReset, ctx)}};
  }
};
}  // namespace engine

namespace game {

class TimeChecker : public SceneEntity {
 public:
  std::vector<TimeCheckerConfig> listConfig;

  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<TimeChecker>& t);

 private:
  engine::Routine Periodic(size_t index);
  std::vector<engine::RoutineHandle> routines_;
};

}  // namespace game
