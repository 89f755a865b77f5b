// The game's skeletons load, have what the game asks of them, and draw. The poses are saved as
// PNGs anim_*.png in the test's own folder for a person to look at.
#include <filesystem>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SurfaceRenderer.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/render/RenderTestUtil.h"
#include "tests/support/ShotFolder.h"

namespace animtest {
namespace {

// Drawn() compares pixels with this colour, so art within 0.02 of it would count as background.
const Color kBg = Color::Hex(0x2a3f6a);

class Content : public AnimFixture {
 protected:
  // The surface has half the resolution of the logical screen, which is why screen coordinates are
  // halved before a pixel is read: screen point (540, 960) is pixel (270, 480).
  Content() : out(540, 960) {
    engine.SetRenderer(&out);
    engine.renderSystem().clearColor = kBg;
  }
  SkeletonAnimation* Figure(const char* key, Vec2 at, float scale = 1) {
    GameObject* o = scene->CreateObject(key);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale({scale, scale});
    auto* sa = o->AddComponent<SkeletonAnimation>();
    sa->skeletonData = engine.assets().Load<SkeletonData>(key);
    return sa;
  }
  /// Plays `name` from its start for `t` seconds on `sa`, without touching the others.
  void Pose(SkeletonAnimation* sa, const char* name, float t, bool loop = true) {
    // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap Pose
    // in ASSERT_NO_FATAL_FAILURE. Save needs the same.
    ASSERT_TRUE(sa->SetAnimation(0, name, loop)) << name;
    sa->ApplyNow();
    if (t > 0) {
      // Moves this figure's state directly, since engine.Frame would advance the other figures
      // too. Update changes only the time; the ApplyNow after it brings the bones to that time.
      sa->state()->Update(t);
      sa->ApplyNow();
    }
  }
  // Renders first, so the picture holds the current poses and later pixel checks on the surface
  // read the same image.
  void Save(const std::string& name) {
    engine.Render();
    ASSERT_TRUE(shots.Save(out, name));
  }
  // True if the pixel at a world point differs from the background. It reads the last rendered
  // image, so call it after Save.
  bool Drawn(Vec2 world) {
    Vec2 s = engine.renderSystem().View().WorldToScreen(world);
    return !engine::testing::Near(out.PixelAt(int(s.x / 2), int(s.y / 2)), kBg, 0.02f);
  }

  SurfaceRenderer out;
  const testsupport::ShotFolder shots;
};

TEST_F(Content, KingHasItsAnimationsStepsWhenWalkingAndDraws) {
  SkeletonAnimation* king = Figure("skeletons/king", {0, 0}, 1.6f);
  ASSERT_NE(king->skeleton(), nullptr);
  for (const char* a : {"idle", "walk", "push", "cheer", "sad"})
    EXPECT_NE(king->skeleton()->model().FindAnimation(a), nullptr) << a;
  std::vector<std::string> steps;
  // Collects the string each walk event carries, so the check below covers the order of the feet
  // as well as the number of steps.
  king->state()->onEvent = [&](TrackEntry&, const EventKey& e) { steps.push_back(e.stringValue); };
  king->SetAnimation(0, "walk", true);
  for (int i = 0; i < 90; ++i) king->state()->Update(1 / 60.f);  // 1.5 s: into the second cycle's last step
  EXPECT_EQ(steps, (std::vector<std::string>{"left", "right", "left", "right"}));

  SkeletonAnimation* idle = Figure("skeletons/king", {-270, 300}, 1.4f);
  SkeletonAnimation* push = Figure("skeletons/king", {270, 300}, 1.4f);
  SkeletonAnimation* cheer = Figure("skeletons/king", {-270, -450}, 1.4f);
  SkeletonAnimation* sad = Figure("skeletons/king", {270, -450}, 1.4f);
  // Takes the figure used for counting steps out of the picture; the posed figures follow.
  king->gameObject()->SetActive(false);
  // A time of 0 shows the first frame and skips the state update.
  ASSERT_NO_FATAL_FAILURE(Pose(idle, "idle", 0));
  ASSERT_NO_FATAL_FAILURE(Pose(push, "push", 0.3f));
  ASSERT_NO_FATAL_FAILURE(Pose(cheer, "cheer", 0.25f));
  ASSERT_NO_FATAL_FAILURE(Pose(sad, "sad", 0.6f));
  SkeletonAnimation* walk = Figure("skeletons/king", {0, -820}, 1.2f);
  // Set before Pose, whose ApplyNow then poses the figure already mirrored.
  walk->skeleton()->flipX = true;
  ASSERT_NO_FATAL_FAILURE(Pose(walk, "walk", 0.2f));
  ASSERT_NO_FATAL_FAILURE(Save("anim_king.png"));
  // The probe lies 100 units above the figure's origin, scaled by 1.4: y is 300 + 140 = 440 here
  // and -450 + 140 = -310 below.
  EXPECT_TRUE(Drawn({-270, 300 + 100 * 1.4f}));  // the body
  EXPECT_TRUE(Drawn({270, -450 + 100 * 1.4f}));
}

TEST_F(Content, EmojiHasItsFacesAndSkins) {
  SkeletonAnimation* e = Figure("skeletons/emoji", {0, 0});
  ASSERT_NE(e->skeleton(), nullptr);
  for (const char* a : {"idle", "happy", "angry", "surprised"})
    EXPECT_NE(e->skeleton()->model().FindAnimation(a), nullptr) << a;
  for (const char* s : {"default", "red", "blue"}) EXPECT_NE(e->skeleton()->model().FindSkin(s), nullptr) << s;
  // This one served only for the name lookups and would otherwise show up in the middle of the
  // picture.
  e->gameObject()->SetActive(false);

  struct Case {
    const char* animation;
    const char* skin;
    Vec2 at;
    float t;
  } cases[] = {{"idle", "default", {-270, 450}, 0}, {"happy", "red", {270, 450}, 0.25f},
               {"angry", "default", {-270, -250}, 0.4f}, {"surprised", "blue", {270, -250}, 0.3f}};
  for (const Case& c : cases) {
    SkeletonAnimation* f = Figure("skeletons/emoji", c.at, 1.5f);
    // The skin is chosen before the pose, so the attachments the animation shows come from that
    // skin.
    ASSERT_TRUE(f->SetSkin(c.skin));
    ASSERT_NO_FATAL_FAILURE(Pose(f, c.animation, c.t));
  }
  // A UI portrait: fitted into its rectangle, drawn over the world.
  GameObject* canvas = scene->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* portrait = canvas->CreateChild("portrait");
  auto* rt = portrait->AddComponent<RectTransform>();
  rt->SetSizeDelta({420, 300});
  rt->SetAnchoredPosition({0, -700});
  auto* sg = portrait->AddComponent<SkeletonGraphic>();
  sg->skeletonData = engine.assets().Load<SkeletonData>("skeletons/emoji");
  // The order matters: the blue check below expects the later skin to win over the earlier one.
  ASSERT_TRUE(sg->MixSkins({"red", "blue"}));
  ASSERT_TRUE(sg->SetAnimation(0, "surprised", false));
  sg->state()->Update(0.5f);
  sg->ApplyNow();
  // Gives the portrait its place before Save draws it; ScreenRect below then describes the same
  // place.
  engine.ui().Layout();
  ASSERT_NO_FATAL_FAILURE(Save("anim_emoji.png"));
  Rect box = rt->ScreenRect();
  // Samples 30% across and 75% down the box. The box is in screen units, hence the halving.
  Color mid = out.PixelAt(int((box.x + box.w * 0.3f) / 2), int((box.y + box.h * 0.75f) / 2));
  EXPECT_GT(mid.b, mid.r + 0.2f);  // blue mixed over red
  // The red skin's face is red at the happy face's cheek height.
  Vec2 s = engine.renderSystem().View().WorldToScreen({270 - 80, 450 + 150});
  // The sampled world point is (190, 600), which is 80 left of and 150 above the origin of the
  // "happy" figure.
  Color c = out.PixelAt(int(s.x / 2), int(s.y / 2));
  EXPECT_GT(c.r, c.g + 0.2f);
}

}  // namespace
}  // namespace animtest
