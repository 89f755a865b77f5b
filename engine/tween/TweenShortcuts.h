#pragma once
// Colour and fade tweens for the engine's visible components, over Tween::To. The component is
// the owner: the tween dies with it.
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

inline TweenHandle DoColor(Graphic* g, Color to, float duration) {
  return Tween::To<Color>(g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}
inline TweenHandle DoFade(Graphic* g, float alpha, float duration) {
  return Tween::Fade(g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}
inline TweenHandle DoColor(SpriteRenderer* s, Color to, float duration) {
  return Tween::To<Color>(s, [s] { return s->color; }, [s](Color c) { s->color = c; }, to, duration);
}
inline TweenHandle DoFade(SpriteRenderer* s, float alpha, float duration) {
  return Tween::Fade(s, [s] { return s->color.a; }, [s](float a) { s->color.a = a; }, alpha, duration);
}
inline TweenHandle DoFade(CanvasGroup* g, float alpha, float duration) {
  return Tween::Fade(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

}  // namespace engine
