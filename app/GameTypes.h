#pragma once
namespace game {
/// Registers the engine's and the game's types (idempotent). Call before loading any scene.
void RegisterGameTypes();
}  // namespace game
