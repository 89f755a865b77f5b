#pragma once
// Draws a sprite at its object's world position, rotation and scale, around the sprite's pivot.
// One texel is one world pixel at the sprite's default 100 pixels per unit; `size` overrides the
// world size: the whole sprite scaled to it (Simple) or nine-sliced so its borders keep their size
// (Sliced, for panels and floors).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"

namespace engine {

class RenderSystem;
template <class T>
class TypeBuilder;

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer final : public Component {
 public:
  ~SpriteRenderer() override;
  static void Reflect(TypeBuilder<SpriteRenderer>& t);
  void OnEnable() override;
  void OnDisable() override;

  /// World size in pixels before the transform's scale.
  Vec2 WorldSize() const;

  AssetRef<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  int sortingOrder = 0;
  Vec2 size{};  // world pixels; (0, 0): the sprite's own size
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
  int slot_ = -1;       // index in the system's list
  uint32_t sequence_ = 0;  // enable order, breaks ties of sortingOrder
};

}  // namespace engine
