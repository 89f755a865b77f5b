// Colour and fade shortcuts reach their components and die with them.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"

using namespace engine;

// The handle is kept apart from the component on purpose of the last check: it can still be asked
// once the group is gone.
TEST(TweenShortcuts, FadeAndColourReachTheirTargetsAndStopWithTheComponent) {
  Engine engine;
  Scene* s = engine.world().CreateScene("s");
  auto* image = s->CreateObject("img")->AddComponent<Image>();
  auto* sprite = s->CreateObject("spr")->AddComponent<SpriteRenderer>();
  auto* group = s->CreateObject("grp")->AddComponent<CanvasGroup>();
  DoFade(image, 0.25f, 0.5f);
  DoColor(sprite, Color{1, 0, 0, 1}, 0.5f);
  TweenHandle fade = DoFade(group, 0.0f, 1.0f);
  // Forty frames are about 0.67 s. That is past the two 0.5 s tweens, so image and sprite must
  // have landed, but short of the 1 s group fade, which is still running when its object is
  // destroyed.
  for (int i = 0; i < 40; ++i) engine.Frame(1 / 60.f);
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1}));
  EXPECT_GT(group->alpha, 0.0f);
  Destroy(group->gameObject());
  for (int i = 0; i < 40; ++i) engine.Frame(1 / 60.f);  // must not write into the freed group
  EXPECT_FALSE(fade.IsActive());
}
