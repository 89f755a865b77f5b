// The first scene as a player meets it: it loads, its bodies land on the floor, and the button
// answers a click by making them hop.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneLoader.h"
#include "framework/GameTypes.h"

using namespace engine;

TEST(TitleScene, BodiesSettleOnTheFloorAndTheButtonMakesThemHop) {
  Engine engine;
  game::RegisterGameTypes();
  LoadResult r = SceneLoader::Load(engine.world(), "title");
  ASSERT_TRUE(r) << (r.errors.empty() ? "" : r.errors.front());
  for (int i = 0; i < 240; ++i) engine.Frame(1 / 60.f);

  GameObject* crate = r.scene->Find("Crate1");
  GameObject* floor = r.scene->Find("Floor");
  ASSERT_TRUE(crate && floor);
  auto* body = crate->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(body->velocity().y, 0, 5) << "settled";
  EXPECT_GT(crate->transform().position().y, floor->transform().position().y) << "resting on the floor, not through it";

  // Click the button: bottom-centre of the screen, 110 px up, 180 px tall.
  const Vec2 button{540, 1920 - 110 - 90};
  engine.input().PointerDown(button);
  engine.Frame(1 / 60.f);
  engine.input().PointerUp(button);
  engine.Frame(1 / 60.f);
  EXPECT_GT(body->velocity().y, 500) << "the click reached the crates through the scene-wired calls";
}
