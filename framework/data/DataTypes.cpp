/*
 * Registers the data layer's assets and scene components with the engine's registry, each call
 * pairing a C++ type with a text name. The settings asset, the save-related types and the two
 * scene components come first, then the variable and collection assets grouped by value type. It
 * keeps no state of its own: its whole effect is on the registry passed in.
 */
#include "engine/reflect/Registry.h"
#include "framework/data/DataManager.h"
#include "framework/data/LocalStorageSettings.h"
#include "framework/variables/VariableRequests.h"
#include "framework/variables/Variables.h"

namespace game {

// In each call the text repeats the class name by hand. Nothing here ties the two together, so a
// copied line needs both places changed.
void RegisterFrameworkDataTypes(engine::Registry& r) {
  r.Asset<LocalStorageSettings>("LocalStorageSettings");
  r.Asset<PlayerDataConvert>("PlayerDataConvert");
  // Base names EntityAsset as the parent type. PlayerDataConvert above goes without it because it
  // derives straight from engine::Asset.
  r.Asset<SaveGameDataEvent>("SaveGameDataEvent").Base<EntityAsset>();
  r.Asset<VariableLoadEvent>("VariableLoadEvent").Base<EntityAsset>();
  r.Asset<VariableSaveEvent>("VariableSaveEvent").Base<EntityAsset>();
  r.Component<DataManager>("DataManager");
  r.Component<Game>("Game");
  // From here on a value type usually takes two lines, one for the single value and one for its
  // collection.
  r.Asset<BoolVariable>("BoolVariable").Base<EntityAsset>();
  r.Asset<BoolCollection>("BoolCollection").Base<EntityAsset>();
  r.Asset<ByteVariable>("ByteVariable").Base<EntityAsset>();
  r.Asset<ByteCollection>("ByteCollection").Base<EntityAsset>();
  r.Asset<SByteVariable>("SByteVariable").Base<EntityAsset>();
  r.Asset<SByteCollection>("SByteCollection").Base<EntityAsset>();
  r.Asset<CharVariable>("CharVariable").Base<EntityAsset>();
  r.Asset<CharCollection>("CharCollection").Base<EntityAsset>();
  r.Asset<ShortVariable>("ShortVariable").Base<EntityAsset>();
  r.Asset<ShortCollection>("ShortCollection").Base<EntityAsset>();
  r.Asset<UShortVariable>("UShortVariable").Base<EntityAsset>();
  r.Asset<UShortCollection>("UShortCollection").Base<EntityAsset>();
  r.Asset<IntVariable>("IntVariable").Base<EntityAsset>();
  r.Asset<IntCollection>("IntCollection").Base<EntityAsset>();
  r.Asset<UIntVariable>("UIntVariable").Base<EntityAsset>();
  r.Asset<UIntCollection>("UIntCollection").Base<EntityAsset>();
  r.Asset<LongVariable>("LongVariable").Base<EntityAsset>();
  r.Asset<LongCollection>("LongCollection").Base<EntityAsset>();
  r.Asset<ULongVariable>("ULongVariable").Base<EntityAsset>();
  r.Asset<ULongCollection>("ULongCollection").Base<EntityAsset>();
  r.Asset<FloatVariable>("FloatVariable").Base<EntityAsset>();
  r.Asset<FloatCollection>("FloatCollection").Base<EntityAsset>();
  r.Asset<DoubleVariable>("DoubleVariable").Base<EntityAsset>();
  r.Asset<DoubleCollection>("DoubleCollection").Base<EntityAsset>();
  r.Asset<StringVariable>("StringVariable").Base<EntityAsset>();
  r.Asset<StringCollection>("StringCollection").Base<EntityAsset>();
  // Date-times have only the single-value asset here, and so do scenes at the end of the list.
  r.Asset<DateTimeVariable>("DateTimeVariable").Base<EntityAsset>();
  r.Asset<Vector2Variable>("Vector2Variable").Base<EntityAsset>();
  r.Asset<Vector2Collection>("Vector2Collection").Base<EntityAsset>();
  r.Asset<ColorVariable>("ColorVariable").Base<EntityAsset>();
  r.Asset<ColorCollection>("ColorCollection").Base<EntityAsset>();
  r.Asset<SceneVariable>("SceneVariable").Base<EntityAsset>();
}

}  // namespace game
