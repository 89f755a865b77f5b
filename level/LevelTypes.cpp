// Registers the level flow's components, assets and enums.
#include "engine/reflect/Registry.h"
#include "level/kinds/LevelNormal.h"
#include "level/driver/GamePlayManager.h"
#include "level/features/FeatureInGame.h"
#include "level/config/GamePlayConfigs.h"
#include "gameplay/LevelBase.h"
#include "gameplay/LevelEventListeners.h"
#include "level/energy/EnergyData.h"
#include "level/hud/LevelTitleUI.h"
#include "engine/render/Sprite.h"
#include "level/loading/LevelLoad.h"
#include "level/modes/GameMode.h"

namespace game {

// Ties the names by which the level flow's types are known in data to their C++ types, in one pass
// over the registry. Enums get explicit tables of name and value, assets and components a name
// each, and the win and lose listeners go through a helper that pairs an event type with its
// listener type. A name here is a key: renaming one breaks whatever refers to it by the old name,
// while the C++ type can change its name freely.
void RegisterLevelTypes(engine::Registry& r) {
  r.Enum<GameModeType>({{"Normal", GameModeType::Normal}, {"DailyChallenge", GameModeType::DailyChallenge}});
  r.Enum<LevelLoopType>({{"None", LevelLoopType::None}, {"Shuffle", LevelLoopType::Shuffle}});
  r.Enum<LevelLoadMode>({{"BuiltIn", LevelLoadMode::BuiltIn}, {"AssetPack", LevelLoadMode::AssetPack}});
  // A new enumerator needs its own pair here as well; the table is written by hand and does not
  // follow the C++ enum.
  r.Enum<ELevelState>({{"None", ELevelState::None},
                       {"Playing", ELevelState::Playing},
                       {"Win", ELevelState::Win},
                       {"Lose", ELevelState::Lose}});

  r.Asset<LevelStorage>("LevelStorage");
  r.Asset<LevelSettings>("LevelSettings");
  r.Asset<GameModeData>("GameModeData");
  r.Asset<GameModeSetup>("GameModeSetup");
  // The level events name their base at registration, which ties them to the general asset type.
  r.Asset<PlayLevelEvent>("PlayLevelEvent").Base<EntityAsset>();
  r.Asset<LoadLevelEvent>("LoadLevelEvent").Base<EntityAsset>();
  r.Asset<LevelStartEvent>("LevelStartEvent").Base<EntityAsset>();
  r.Asset<LevelWinEvent>("LevelWinEvent").Base<EntityAsset>();
  r.Asset<LevelLoseEvent>("LevelLoseEvent").Base<EntityAsset>();
  RegisterLevelEventListener<LevelWinEvent, LevelWinEventListener>(r, "LevelWinEventListener");
  RegisterLevelEventListener<LevelLoseEvent, LevelLoseEventListener>(r, "LevelLoseEventListener");
  r.Component<LevelTitleUI>("LevelTitleUI");
  r.Asset<GamePlayConfigs>("GamePlayConfigs");
  r.Asset<FeatureInGameData>("FeatureInGameData").Base<EntityAsset>();
  // The base is the feature data registered just above, not EntityAsset directly, so race data can
  // stand where feature data is expected.
  r.Asset<LevelRaceData>("LevelRaceData").Base<FeatureInGameData>();
  r.Asset<FeatureInGameSource>("FeatureInGameSource");
  // The type of the state field that GamePlayManagerBase reflects; it is registered ahead of that
  // component.
  r.Enum<EGamePlayManagerState>({{"None", EGamePlayManagerState::None},
                                 {"Playing", EGamePlayManagerState::Playing},
                                 {"Win", EGamePlayManagerState::Win},
                                 {"Lose", EGamePlayManagerState::Lose},
                                 {"Finished", EGamePlayManagerState::Finished}});

  r.Component<LevelLoadManager>("LevelLoadManager");
  r.Component<LevelInstance>("LevelInstance");
  r.Component<LevelBase>("LevelBase");
  r.Component<EnergyManager>("EnergyManager");
  r.Component<EnergyUI>("EnergyUI");
  r.Component<GamePlayManagerBase>("GamePlayManagerBase");
  r.Component<GamePlayManager>("GamePlayManager");
  r.Component<FeatureInGameUI>("FeatureInGameUI");
  r.Component<FeatureInGameIconUITemplate>("FeatureInGameIconUITemplate");
  // The timed match level and the scene's spawner statistic; the board and the scene grow them.
  r.Component<LevelNormal>("LevelNormal");
}

}  // namespace game
