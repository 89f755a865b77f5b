#pragma once
// AppStart: the start component of the first scene. At its first frame it replaces the first scene
// with "services" and then adds "loading" on top. When "services" cannot be loaded the game cannot
// run: the failure is logged and the program is asked to exit with a message.
#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"

namespace game {

class AppStart : public engine::Component {
 public:
  void Start() override;
  static void Reflect(engine::TypeBuilder<AppStart>&) {}

  /// The chain itself (owned by nothing: the first scene goes away while it runs).
  static engine::Routine StartGame();
};

/// ServicesBootstrap: starts the online game services at its first frame; a failure is a warning.
class ServicesBootstrap : public engine::Component {
 public:
  void Start() override;
  static void Reflect(engine::TypeBuilder<ServicesBootstrap>&) {}
};

}  // namespace game
