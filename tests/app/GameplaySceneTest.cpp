// The gameplay scene as a player meets it: it loads on its own, and the bodies of its level
// scene land on the floor and stay there.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneLoader.h"
#include "framework/GameTypes.h"

using namespace engine;

TEST(GameplayScene, BodiesSettleOnTheFloor) {
  Engine engine;
  game::RegisterGameTypes();
  LoadResult r = SceneLoader::Load(engine.world(), "gameplay");
  ASSERT_TRUE(r) << (r.errors.empty() ? "" : r.errors.front());
  for (int i = 0; i < 300; ++i) engine.Frame(1 / 60.f);

  GameObject* floor = r.scene->Find("Floor");
  ASSERT_NE(floor, nullptr);
  for (const char* name : {"Crate1", "Crate2", "Crate3", "Ball1", "Gem1", "Star1"}) {
    GameObject* body = r.scene->Find(name);
    ASSERT_NE(body, nullptr) << name;
    EXPECT_NEAR(body->GetComponent<Rigidbody2D>()->velocity().y, 0, 5) << name << " settled";
    EXPECT_GT(body->transform().position().y, floor->transform().position().y) << name << " rests on the floor";
  }
  // The bodies are prefab instances; the smaller crate overrides its prefab's size.
  GameObject* small = r.scene->Find("Crate2");
  EXPECT_EQ(small->prefabKey, "prefabs/bodies/crate");
  EXPECT_EQ(small->GetComponent<BoxCollider2D>()->size, Vec2(130, 130));
  EXPECT_EQ(r.scene->Find("Crate1")->GetComponent<BoxCollider2D>()->size, Vec2(150, 150));
}
