// Weak stand-ins for the Sprite operations the UI calls, so the engine links while sprite loading
// lives in its own change. A real definition anywhere in the program replaces these; delete this
// file once engine/render/Sprite.cpp defines them.
#include "engine/render/Sprite.h"

namespace engine {

[[gnu::weak]] const Texture* Sprite::GetTexture(Renderer&) { return nullptr; }
[[gnu::weak]] Vec2 Sprite::size() const { return {rect.w, rect.h}; }

}  // namespace engine
