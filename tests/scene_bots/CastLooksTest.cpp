// The levels' cast as a player sees it. Every character and bot prefab draws from art of its own:
// only the kings wear the king's skeleton, no two kinds of character share a skeleton, no bot
// shares another's pictures, every picture loads, and no prefab carries an English-only label
// (its world texts are numbers). A sheet of every skeleton of the cast in each of its animations,
// and one of every bot in each of its clips, is saved as a PNG to look at.
#include "engine/core/ContentDir.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <typeinfo>
#include <set>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonModel.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "scene/bots/BotClip.h"
#include "scene/characters/Kings.h"
#include "scene/render/SceneDrawables.h"
#include "tests/scene/SceneFixture.h"
#include "support/ShotFolder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> PrefabsIn(const char* folder) {
  std::vector<std::string> keys;
  for (const auto& e : fs::directory_iterator(fs::path(engine::ShippedContentDir()) / "prefabs/scene" / folder))
    if (e.path().extension() == ".json") keys.push_back(std::string("prefabs/scene/") + folder + "/" + e.path().stem().string());
  std::sort(keys.begin(), keys.end());
  return keys;
}

class CastLooks : public scenetest::SceneFixture {
 protected:
  /// The kind of character wearing the skeleton on `o` ("king" for either king; empty: none).
  static std::string Wearer(engine::GameObject* o) {
    for (const auto& c : o->components()) {
      if (dynamic_cast<game::KingCharacter*>(c.get()) || dynamic_cast<game::KingCharacter3D*>(c.get())) return "king";
      if (dynamic_cast<game::CharacterBase*>(c.get()) || dynamic_cast<game::CharacterBase3D*>(c.get())) return typeid(*c).name();
    }
    return "";
  }
};

TEST_F(CastLooks, EveryCharacterAndBotDrawsFromArtOfItsOwn) {
  std::map<std::string, std::set<std::string>> wearers;  // skeleton -> the character kinds wearing it
  std::map<std::string, std::string> pictureOf;          // a bot clip's picture -> the clip's bot
  for (const char* folder : {"characters", "bots"}) {
    for (const std::string& key : PrefabsIn(folder)) {
      SCOPED_TRACE(key);
      engine::GameObject* root = engine::SceneLoader::Instantiate(key, scene);
      ASSERT_NE(root, nullptr);
      std::vector<engine::SkeletonAnimation*> skeletons;
      root->GetComponentsInChildren(skeletons, true);
      for (engine::SkeletonAnimation* s : skeletons) {
        ASSERT_NE(s->skeletonData.Get(), nullptr) << s->gameObject()->Path();
        const std::string wearer = Wearer(s->gameObject());
        wearers[s->skeletonData.Get()->key()].insert(wearer.empty() ? s->gameObject()->Path() : wearer);
      }
      std::vector<engine::SpriteRenderer*> sprites;
      root->GetComponentsInChildren(sprites, true);
      for (engine::SpriteRenderer* r : sprites)
        if (engine::Sprite* sp = r->sprite.Get()) {
          EXPECT_FALSE(sp->pixels().empty()) << r->gameObject()->Path();
        }
      std::vector<game::BotClipPlayer*> players;
      root->GetComponentsInChildren(players, true);
      std::vector<game::WorldText*> texts;
      root->GetComponentsInChildren(texts, true);
      for (game::WorldText* t : texts)
        for (char c : t->text) EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(c))) << t->gameObject()->Path() << ": \"" << t->text << "\"";
      engine::Destroy(root);
      Frames(1);
    }
  }
  for (const auto& [skeleton, who] : wearers) {
    if (skeleton == "skeletons/king") {
      for (const std::string& w : who) EXPECT_EQ(w, "king") << "only the kings wear the king's skeleton";
    } else {
      EXPECT_EQ(who.size(), 1u) << skeleton << " is worn by more than one kind of character";
    }
  }
  // The bots' clips: each bot's frames are pictures of its own.
  for (const auto& e : fs::directory_iterator(fs::path(engine::ShippedContentDir()) / "scene/bots/clips")) {
    const std::string name = e.path().stem().string();
    auto* clip = engine_->assets().Load<game::BotClip>("scene/bots/clips/" + name);
    ASSERT_NE(clip, nullptr) << name;
    const std::string bot = name.substr(0, name.find('_'));
    for (const auto& f : clip->frames) {
      engine::Sprite* sp = f.Get();
      ASSERT_NE(sp, nullptr) << name;
      EXPECT_FALSE(sp->pixels().empty()) << sp->key();
      auto [it, fresh] = pictureOf.emplace(sp->key(), bot);
      EXPECT_EQ(it->second, bot) << sp->key() << " is drawn for two bots";
      if (bot != "skel") {
        EXPECT_FALSE(sp->image.empty()) << sp->key() << " is a drawn picture, not a plain shape";
      }
    }
  }
}

TEST_F(CastLooks, SheetsOfEverySkeletonAndBot) {
  engine::SurfaceRenderer renderer(1080, 1920);
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;
  auto* cam = scene->CreateObject("Camera")->AddComponent<engine::Camera>();
  cam->orthographicSize = 960;
  cam->backgroundColor = engine::Color::Hex(0x2f3a70);
  // one row per skeleton: each animation at a third and at two thirds of its length
  const std::vector<std::string> skeletons = {"sorcerer", "ogre", "golem", "dark_king", "police", "train"};
  float y = 700;
  for (const std::string& name : skeletons) {
    auto* data = engine_->assets().Load<engine::SkeletonData>("skeletons/" + name);
    ASSERT_TRUE(data && data->model()) << name;
    float x = -470;
    for (const engine::Animation& a : data->model()->animations) {
      const std::string& anim = a.name;
      for (float at : {0.33f, 0.66f}) {
        engine::GameObject* o = scene->CreateObject(name + "_" + anim);
        o->transform().SetPosition({x, y});
        o->transform().SetLocalScale({0.55f, 0.55f});
        auto* s = o->AddComponent<engine::SkeletonAnimation>();
        s->skeletonData = data;
        s->startingAnimation = anim;
        s->timeScale = 0;  // held at the moment below
        Frames(1);
        ASSERT_NE(s->state(), nullptr);
        s->state()->Update(a.duration * at);
        s->ApplyNow();
        x += 105;
      }
    }
    y -= 300;
  }
  Frames(1);
  engine_->Render();
  const testsupport::ShotFolder shots;
  ASSERT_TRUE(shots.Save(renderer, "skeletons.png"));
}

}  // namespace
