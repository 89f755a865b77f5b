#pragma once
// VideoImage: the UI element that shows a VideoPlayer's output, fitted into its rectangle with the
// picture's aspect kept (or stretched), tinted by its colour. Nothing is drawn before a frame.
#include "engine/reflect/FieldTypes.h"
#include "engine/ui/Graphic.h"

namespace engine {

class VideoPlayer;

class VideoImage : public Graphic {
 public:
  static void Reflect(TypeBuilder<VideoImage>& t);

  ObjectRef<VideoPlayer> player;
  bool preserveAspect = true;

  void SetSource(VideoPlayer* p) { player.Set(p); }
  void Draw(Renderer& renderer, float alpha) override;
  /// The local rectangle the picture covers (its whole rectangle when stretched or without a frame).
  Rect DrawnRect() const;
};

}  // namespace engine
