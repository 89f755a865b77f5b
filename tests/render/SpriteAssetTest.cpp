/*
 * Checks how sprites are read from JSON, given pixels and turned into textures. The fixture builds
 * a temporary content folder with one small picture, each test writes JSON assets into it, and an
 * asset database over that folder loads them. The tests then look at size, borders, pixels and
 * textures, or at the errors a load context gathered. A last test, outside the fixture, loads the
 * sprites that ship with the program through a database of its own.
 */
#include "engine/core/ContentDir.h"
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceRenderer.h"
#include "tests/render/RenderTestUtil.h"
#include "support/LogCheck.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ColorNear;

// A content folder of its own per test, with a 4x2 PNG: red left half, blue right half.
class SpriteAsset : public ::testing::Test {
 protected:
  // The running test's name is part of the path, so two tests of this fixture do not write into
  // each other's folder. Anything left by an earlier run is removed before the picture is made.
  SpriteAsset() : root(fs::temp_directory_path() / ("sprite_assets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    RegisterEngineTypes();
    fs::remove_all(root);
    fs::create_directories(root / "sprites");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        // Rows are stepped by pitch because SDL may pad them beyond width * 4 bytes.
        uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = x < 2 ? 255 : 0, p[1] = 0, p[2] = x < 2 ? 0 : 255, p[3] = 255;
      }
    IMG_SavePNG(s, (root / "sprites/pic.png").c_str());
    SDL_FreeSurface(s);
    db = std::make_unique<AssetDatabase>(root.string());
  }
  ~SpriteAsset() override {
    // The database goes first, while the folder it was opened on still exists.
    db.reset();
    fs::remove_all(root);
  }
  // The temporary stream is flushed and closed at the end of the statement, so a Load right after
  // it sees the whole file. The folder part of the key must already exist, since a stream does not
  // create directories.
  void Write(const std::string& key, const std::string& json) { std::ofstream(root / (key + ".json")) << json; }

  fs::path root;
  std::unique_ptr<AssetDatabase> db;
};

TEST_F(SpriteAsset, ImageFileLoadsUnderTheContentRoot) {
  Write("sprites/pic", R"({"type": "Sprite", "image": "sprites/pic.png", "pivot": [0, 1]})");
  Sprite* s = db->Load<Sprite>("sprites/pic");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->size(), Vec2(4, 2));
  EXPECT_EQ(s->pivot, Vec2(0, 1));
  EXPECT_TRUE(ColorNear(s->pixels().At(0, 0), Color::Hex(0xff0000)));
  // Column 3 is in the blue half, so this also shows that the red and blue channels were not
  // swapped.
  EXPECT_TRUE(ColorNear(s->pixels().At(3, 1), Color::Hex(0x0000ff)));
  EXPECT_EQ(s->border[0], 0) << "image sprites get no automatic borders";

  SurfaceRenderer r;
  const Texture* t = s->GetTexture(r);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 4);
  EXPECT_EQ(s->GetTexture(r), t) << "uploaded once per renderer";
  // Textures belong to the renderer that made them, so a second renderer must get one of its own
  // from the same sprite.
  SurfaceRenderer other;
  const Texture* t2 = s->GetTexture(other);
  ASSERT_NE(t2, nullptr);
  EXPECT_NE(t2, t);
  EXPECT_EQ(t2->owner, &other);
}

TEST_F(SpriteAsset, BadImagesGiveNoTextureAndNoCrash) {
  testsupport::ExpectLoggedError("[Sprite]");
  fs::create_directories(root.parent_path() / "outside");
  std::ofstream(root / "sprites/corrupt.png") << "not a png at all";
  const char* cases[] = {"sprites/missing.png", "sprites/corrupt.png", "../outside/x.png", "/etc/hostname", "sprites/../../x.png"};
  SurfaceRenderer r;
  int i = 0;
  for (const char* image : cases) {
    SCOPED_TRACE(image);
    // A fresh key per image, bad0 to bad4, keeps a case from being answered by the sprite loaded
    // for the one before.
    std::string key = "sprites/bad" + std::to_string(i++);
    Write(key, std::string(R"({"type": "Sprite", "image": ")") + image + "\"}");
    Sprite* s = db->Load<Sprite>(key);
    ASSERT_NE(s, nullptr);
    // The asset itself still loads. An unusable image shows up as a zero size and a null texture,
    // which callers have to expect.
    EXPECT_EQ(s->size(), Vec2());
    EXPECT_EQ(s->GetTexture(r), nullptr);
    EXPECT_EQ(s->GetTexture(r), nullptr);  // remembered, not retried
  }
}

TEST_F(SpriteAsset, GeneratedShapesReadTheirFieldsAndSliceRoundrects) {
  Write("sprites/btn", R"({"type": "Sprite", "shape": "roundrect", "width": 120, "height": 60, "radius": 20,
    "gradient": "vertical", "color": "#ff0000", "color2": "#0000ff", "outline": 4, "outlineColor": "#00ff00"})");
  Write("sprites/framed", R"({"type": "Sprite", "shape": "roundrect", "width": 64, "height": 64, "border": [5, 6, 7, 8]})");
  Write("sprites/ball", R"({"type": "Sprite", "shape": "circle", "width": 50, "height": 50})");
  Sprite* btn = db->Load<Sprite>("sprites/btn");
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->size(), Vec2(120, 60));
  EXPECT_EQ(btn->art.fill, ArtFill::Vertical);
  // Row 2 lies within the 4-pixel outline along the top edge, so it has the outline colour and not
  // the gradient's.
  EXPECT_TRUE(ColorNear(btn->pixels().At(60, 2), Color::Hex(0x00ff00)));
  // Pixel rows count downwards: row 10 is near the red start of the gradient and row 50 near its
  // blue end.
  EXPECT_GT(btn->pixels().At(60, 10).r, btn->pixels().At(60, 50).r);
  for (float b : btn->border) {
    EXPECT_GE(b, 21);  // past the radius and the outline
    EXPECT_LT(b, 30);  // not half of the height
  }
  Sprite* framed = db->Load<Sprite>("sprites/framed");
  // A border given in the JSON wins over the automatic one of a roundrect.
  EXPECT_EQ(framed->border[0], 5);
  EXPECT_EQ(framed->border[3], 8);
  EXPECT_EQ(db->Load<Sprite>("sprites/ball")->border[0], 0);

  // A sheet sub-rectangle is given from the bottom-left, as every rect in the engine.
  btn->rect = {10, 0, 20, 10};
  EXPECT_EQ(btn->size(), Vec2(20, 10));
  // TextureRect counts from the top, so y is flipped within the 60-pixel height: 60 - 0 - 10 = 50.
  EXPECT_EQ(btn->TextureRect(), (Rect{10, 50, 20, 10}));
}

TEST_F(SpriteAsset, BadFieldsAreReportedWithTheirPath) {
  // Three separate mistakes: an unknown shape name, two border values where four are needed, and a
  // number as a colour. One bad field must not hide the others or stop the sprite from being
  // created.
  Write("sprites/typo", R"({"type": "Sprite", "shape": "hexagon", "border": [1, 2], "color": 12})");
  LoadContext ctx("test");
  Sprite* s = dynamic_cast<Sprite*>(db->Load("sprites/typo", ctx, "sprite"));
  ASSERT_NE(s, nullptr);
  std::string all;
  for (auto& e : ctx.errors()) all += e + "\n";
  EXPECT_NE(all.find("hexagon"), std::string::npos) << all;
  EXPECT_NE(all.find("border"), std::string::npos) << all;
  EXPECT_NE(all.find("color"), std::string::npos) << all;
}

// Every sprite shipped in content/ loads cleanly and has pixels of its declared size.
TEST(ContentSprites, AllLoadWithPixels) {
  RegisterEngineTypes();
  AssetDatabase db(engine::ShippedContentDir());
  int count = 0;
  for (auto& entry : fs::directory_iterator(fs::path(engine::ShippedContentDir()) / "sprites")) {
    if (entry.path().extension() != ".json") continue;
    std::string key = "sprites/" + entry.path().stem().string();
    SCOPED_TRACE(key);
    LoadContext ctx(key);
    auto* s = dynamic_cast<Sprite*>(db.Load(key, ctx, ""));
    ASSERT_NE(s, nullptr);
    // front() may be called only on a non-empty list, hence the test of ok() inside the message
    // too.
    EXPECT_TRUE(ctx.ok()) << (ctx.ok() ? "" : ctx.errors().front());
    EXPECT_FALSE(s->pixels().empty());
    EXPECT_EQ(s->size(), Vec2(float(s->pixels().width), float(s->pixels().height)));
    ++count;
  }
  // Without this an empty folder would pass, as the loop would check nothing.
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace engine
