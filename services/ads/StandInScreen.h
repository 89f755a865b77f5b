#pragma once
// Building blocks of the platform stand-ins' own screens (the full-screen ad, the banner, the
// consent form): built in code, as a platform draws its screens over the game, not from content.
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game::standin {

engine::Sprite* SpriteOf(const char* key);
engine::RectTransform* Rect(engine::GameObject* o, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 size,
                            engine::Vec2 position);
engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vec2 position, engine::Vec2 size, int fontSize,
                    engine::Color color, bool bold);
/// A sliced plain button of `color` with a bold white label, calling `onClick`.
engine::GameObject* Button(engine::GameObject* parent, const char* name, engine::Vec2 position, engine::Vec2 size,
                           engine::Color color, const char* label, int fontSize, std::function<void()> onClick);
/// A full-size child with its own canvas drawn at `sortingOrder` over the rest.
engine::GameObject* Layer(engine::GameObject* parent, const char* name, int sortingOrder);

}  // namespace game::standin
