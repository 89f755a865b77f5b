#pragma once
// Small builders for the store's own screens (purchase confirmation, account choice): boxes,
// panels, labels and buttons made with the engine UI under a parent object.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace game::storeui {

/// A child with a RectTransform: anchored at `anchor` of the parent, centred on `pos` from it.
engine::GameObject* Box(engine::GameObject* parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                        engine::Vec2 size);
/// A child that fills its parent.
engine::GameObject* Fill(engine::GameObject* parent, const char* name);
/// A sliced image of a content sprite ("sprites/panel") tinted `color`.
engine::Image* Panel(engine::GameObject* o, const char* sprite, engine::Color color);
engine::Image* Flat(engine::GameObject* o, engine::Color color);
engine::Text* Label(engine::GameObject* o, const std::string& text, int size, engine::Color color, bool bold,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, int outline = 0,
                    engine::Color outlineColor = engine::Color::Black());
/// A button with a label on a sliced sprite.
engine::Button* MakeButton(engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                           const std::string& label, engine::Color color, engine::Color outline,
                           std::function<void()> onClick);

}  // namespace game::storeui
