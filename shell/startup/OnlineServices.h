#pragma once
// The process's online game-services connection. By default the local stand-in over the data folder
// (created on first use); tests install their own.
#include <memory>

#include "platform/gameservices/GameServices.h"

namespace game {

class OnlineServices {
 public:
  static platform::IGameServices& Get();
  /// Replaces the connection (nullptr: the default one again on next use).
  static void Install(std::shared_ptr<platform::IGameServices> services);
};

}  // namespace game
