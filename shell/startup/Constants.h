#pragma once
// The game's scene names, in one table.
namespace game {

struct Constants {
  static constexpr const char* SCENE_PRECENT = "present";  // the first scene of the build
  static constexpr const char* SCENE_SERVICES = "services";
  static constexpr const char* SCENE_LOADING = "loading";
  static constexpr const char* SCENE_GAMEMENU = "menu";
  static constexpr const char* SCENE_GAMEPLAY = "gameplay";
  static constexpr const char* SCENE_GAMEMODE = "gamemode";
};

}  // namespace game
