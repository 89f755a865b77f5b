/*
 * Drives the skeleton components through a real engine and checks the quads that reach the
 * renderer, together with the tracks and bones behind them. A test puts a component on an object,
 * gives it data, advances with engine.Frame or poses with ApplyNow, then renders and reads the
 * recorded quads. With the shared document, a lone figure's quads 0, 1 and 2 are the back, mid and
 * front slots. World figures, a UI figure and figures loaded from a scene description are covered.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/anim/AnimTestSupport.h"
#include "support/LogCheck.h"

namespace animtest {
namespace {

// The same colours as the slots in Doc(), so a list of tints shows which slots were drawn and in
// what order.
const Color kRed = Color::Hex(0xff0000), kGreen = Color::Hex(0x00ff00), kBlue = Color::Hex(0x0000ff);

class Components : public AnimFixture {
 protected:
  Components() { engine.SetRenderer(&renderer); }

  // The skeleton can be used straight after this returns, with no frame in between; some tests
  // call SetAnimation and skeleton() at once.
  SkeletonAnimation* Place(Vec2 at, int order = 0) {
    GameObject* o = scene->CreateObject("figure");
    o->transform().SetPosition(at);
    auto* sa = o->AddComponent<SkeletonAnimation>();
    sa->skeletonData = Data(Doc());
    sa->sortingOrder = order;
    return sa;
  }
  // Renders afresh without advancing time, so the result reflects changes made since the last
  // frame, such as an object switched off.
  std::vector<Color> Tints() {
    engine.Render();
    std::vector<Color> out;
    for (auto& q : renderer.quads) out.push_back(q.tint);
    return out;
  }

  RecordingRenderer renderer;
};

TEST_F(Components, WorldSkeletonDrawsSlotsInOrderWithBoneTransforms) {
  SkeletonAnimation* sa = Place({10, 20});
  engine.Frame(1 / 60.f);
  EXPECT_EQ(Tints(), (std::vector<Color>{kRed, kGreen, kBlue}));
  // The hand (world 110, 70) on screen, no camera: (540 + x, 960 - y); its 20x10 sprite is
  // turned by the arm's 90 degrees, which is -90 on screen (clockwise positive).
  const auto& hand = renderer.quads[2];
  EXPECT_NEAR(hand.dest.x + hand.dest.w / 2, 540 + 110, 1e-3);
  EXPECT_NEAR(hand.dest.y + hand.dest.h / 2, 960 - 70, 1e-3);
  // dest keeps the sprite's unturned size; the quarter turn is found only in rotation.
  EXPECT_NEAR(hand.dest.w, 20, 1e-3);
  EXPECT_NEAR(hand.rotation, -90, 1e-3);
  EXPECT_FALSE(hand.flipY);

  // Mirrored in x: the hand is left of the origin and its sprite mirrored.
  sa->skeleton()->flipX = true;
  // Poses again with the flip without moving time on, so the next render can show it.
  sa->ApplyNow();
  engine.Render();
  // World x goes from 10 + 100 = 110 to 10 - 100 = -90, which is 450 on screen.
  EXPECT_NEAR(renderer.quads[2].dest.x + renderer.quads[2].dest.w / 2, 540 + 10 - 100, 1e-3);
  EXPECT_TRUE(renderer.quads[2].flipY);  // a mirror is a flip along the turned sprite's y
}

TEST_F(Components, SkeletonsSortWithSpritesAndCullOffScreen) {
  auto* dot = static_cast<Sprite*>(engine.assets().Find("t/wide"));
  auto sprite = [&](int order, Color c) {
    auto* sr = scene->CreateObject("s")->AddComponent<SpriteRenderer>();
    sr->sprite = dot;
    sr->sortingOrder = order;
    sr->color = c;
  };
  const Color kBelow{0.1f, 0.1f, 0.1f, 1}, kAbove{0.9f, 0.9f, 0.9f, 1};
  // The objects are created with orders 10, 5 and 0, the reverse of the expected drawing order, so
  // drawing in creation order would fail.
  sprite(10, kAbove);
  Place({0, 0}, 5);
  sprite(0, kBelow);
  EXPECT_EQ(Tints(), (std::vector<Color>{kBelow, kRed, kGreen, kBlue, kAbove}));
  // Counts renderers, not quads: two sprites and one skeleton make 3, although five quads were
  // drawn.
  EXPECT_EQ(engine.renderSystem().lastDrawn, 3);

  Place({5000, 0}, 5);  // far right of the screen
  EXPECT_EQ(Tints().size(), 5u);
  // The far skeleton is culled as a whole and counts once, not once for each of its three slots.
  EXPECT_EQ(engine.renderSystem().lastCulled, 1);
}

TEST_F(Components, SetAnimationThenApplyNowShowsTheFirstFrameAtOnce) {
  SkeletonAnimation* sa = Place({0, 0});
  engine.Frame(1 / 60.f);
  ASSERT_TRUE(sa->SetAnimation(0, "raise", false));
  sa->ApplyNow();  // no Update in between
  // The key at time 0 holds 30, added to the set-up angle of 90.
  EXPECT_FLOAT_EQ(sa->skeleton()->FindBone("arm")->rotation, 90 + 30);
  engine.Render();
  EXPECT_NEAR(renderer.quads[2].dest.w, 40, 1e-3);  // "raise" switches the hand to the wide sprite at 0
}

TEST_F(Components, BonesAndSlotsTheNewAnimationDoesNotKeyReturnToSetUp) {
  SkeletonAnimation* sa = Place({0, 0});
  sa->SetAnimation(0, "raise", true);
  // Neither animation keys this colour. It is changed by hand to show that the next frame puts
  // back slot values that nothing animates.
  sa->skeleton()->FindSlot("back")->color = kBlue;
  engine.Frame(0.25f);
  // At 0.25 s the angle is a quarter of the way from 30 to 60, which is 37.5.
  EXPECT_FLOAT_EQ(sa->skeleton()->FindBone("arm")->rotation, 90 + 37.5f);
  EXPECT_EQ(sa->skeleton()->FindSlot("front")->attachmentName, "b");
  sa->SetAnimation(0, "beat", true);
  // The hand's offset runs from 0 to 10 over one second, so this frame adds 2.5 to its set-up x of
  // 50, while the arm falls back to 90.
  engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(sa->skeleton()->FindBone("arm")->rotation, 90);
  EXPECT_EQ(sa->skeleton()->FindSlot("front")->attachmentName, "a");
  EXPECT_EQ(sa->skeleton()->FindSlot("back")->color, kRed);
  EXPECT_NEAR(sa->skeleton()->FindBone("hand")->x, 50 + 2.5f, 1e-4);
}

TEST_F(Components, StartingSwitchesAndReinitialise) {
  GameObject* o = scene->CreateObject("figure");
  auto* sa = o->AddComponent<SkeletonAnimation>();
  sa->skeletonData = Data(Doc());
  sa->startingAnimation = "beat";
  sa->startingLoop = true;
  sa->initialFlipY = true;
  // Comes after the fields are set, because the starting animation, loop and flip are read when
  // the skeleton is built.
  sa->Initialize(false);
  ASSERT_NE(sa->state(), nullptr);
  EXPECT_TRUE(sa->skeleton()->flipY);
  EXPECT_TRUE(sa->state()->GetCurrent(0)->loop());
  sa->timeScale = 0.5f;
  // The component's own time scale halves the step: 0.2 s of game time moves the track by 0.1 s.
  engine.Frame(0.2f);
  EXPECT_NEAR(sa->state()->GetCurrent(0)->trackTime(), 0.1, 1e-5);
  TrackEntryHandle before = sa->state()->GetCurrent(0);
  sa->Initialize(false);
  EXPECT_FALSE(before);  // a new state: old handles resolve to nothing
  EXPECT_NEAR(sa->state()->GetCurrent(0)->trackTime(), 0, 1e-6);
}

TEST_F(Components, UnusableDataDrawsNothingAndCallsAreHarmless) {
  testsupport::ExpectLoggedError("[SkeletonData]");
  json bad = Doc();
  // A slot on a bone that does not exist makes the whole document unusable: the component ends up
  // with no skeleton at all rather than a partial one.
  bad["slots"][0]["bone"] = "nowhere";
  GameObject* o = scene->CreateObject("broken");
  auto* sa = o->AddComponent<SkeletonAnimation>();
  sa->skeletonData = Data(bad);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(sa->skeleton(), nullptr);
  EXPECT_FALSE(sa->SetAnimation(0, "raise", true));
  EXPECT_FALSE(sa->SetSkin("default"));
  sa->ApplyNow();
  // The other way to have no skeleton: a component that was never given any data.
  auto* none = scene->CreateObject("empty")->AddComponent<SkeletonAnimation>();
  engine.Frame(1 / 60.f);
  EXPECT_EQ(none->state(), nullptr);
  EXPECT_TRUE(Tints().empty());
}

TEST_F(Components, DestroyedOrDisabledSkeletonsStopDrawing) {
  SkeletonAnimation* a = Place({0, 0});
  SkeletonAnimation* b = Place({0, 0});
  engine.Frame(1 / 60.f);
  // Two figures with three slots each.
  EXPECT_EQ(Tints().size(), 6u);
  // Takes effect at the next render; no frame is needed, unlike Destroy below.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Tints().size(), 3u);
  b->gameObject()->SetActive(true);
  Destroy(a->gameObject());
  engine.Frame(1 / 60.f);  // freed at the end of this frame
  EXPECT_EQ(Tints().size(), 3u);
  Destroy(b);  // just the component
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(Tints().empty());
}

TEST_F(Components, UiSkeletonFitsInsideItsRectAndRunsOnUnscaledTime) {
  GameObject* canvas = scene->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* o = canvas->CreateChild("portrait");
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetSizeDelta({300, 100});
  auto* sg = o->AddComponent<SkeletonGraphic>();
  sg->skeletonData = Data(Doc());
  sg->startingAnimation = "beat";
  // The track must still advance by the full 0.25 s of the next frame, though scaled time stands
  // still.
  engine.time().timeScale = 0;  // the game is paused
  engine.Frame(0.25f);
  EXPECT_NEAR(sg->state()->GetCurrent(0)->trackTime(), 0.25, 1e-5);
  // The fit is measured in the set-up pose; check it there.
  sg->ClearTracks();
  // With the tracks empty this returns the hand, which "beat" had moved, to its set-up place.
  sg->ApplyNow();

  // Layout runs before the render and before ScreenRect is read, so the quads and the box compared
  // below come from the same layout.
  engine.ui().Layout();
  engine.Render();
  ASSERT_EQ(renderer.quads.size(), 3u);
  const Rect box = rt->ScreenRect();
  // The bounds start inside out, so the first quad sets all four of them.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto& q : renderer.quads) {
    // Turned quads: measure their rotated extent.
    const bool turned = std::fabs(std::fabs(q.rotation) - 90) < 1e-3f;
    // The set-up pose has only unturned quads and quarter turns, so swapping the sides is enough:
    // a 20 by 10 sprite turned by 90 covers 10 by 20 before scaling.
    const float w = turned ? q.dest.h : q.dest.w, h = turned ? q.dest.w : q.dest.h;
    const float cx = q.dest.x + q.dest.w / 2, cy = q.dest.y + q.dest.h / 2;
    x0 = std::min(x0, cx - w / 2), x1 = std::max(x1, cx + w / 2), y0 = std::min(y0, cy - h / 2), y1 = std::max(y1, cy + h / 2);
  }
  // Half a unit of slack on each side absorbs rounding in the fit.
  EXPECT_GE(x0, box.x - 0.5f);
  EXPECT_LE(x1, box.x + box.w + 0.5f);
  EXPECT_GE(y0, box.y - 0.5f);
  EXPECT_LE(y1, box.y + box.h + 0.5f);
  // Fitted, not just small: the figure fills the box along one axis.
  EXPECT_TRUE(std::fabs((x1 - x0) - box.w) < 1 || std::fabs((y1 - y0) - box.h) < 1);
}

}  // namespace
}  // namespace animtest

namespace animtest {
namespace {

// Uses the game's own king and emoji instead of Doc(). A skeleton built before its fields were
// filled in would miss the flip, the skin and the starting animation checked here.
TEST_F(Components, SceneFilesSetTheFieldsBeforeTheSkeletonIsBuilt) {
  const json doc = json::parse(R"({"objects": [
    {"name": "King", "components": [{"type": "SkeletonAnimation", "skeletonData": "skeletons/king",
      "startingAnimation": "cheer", "startingLoop": false, "initialFlipX": true, "sortingOrder": 3, "unscaledTime": true}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Face", "components": [{"type": "RectTransform"},
        {"type": "SkeletonGraphic", "skeletonData": "skeletons/emoji", "initialSkin": "blue", "startingAnimation": "happy"}]}]}
  ]})");
  LoadResult loaded = SceneLoader::LoadJson(engine.world(), "skeleton scene", doc, "skeleton_scene.json");
  ASSERT_TRUE(loaded);
  auto* king = loaded.scene->Find("King")->GetComponent<SkeletonAnimation>();
  ASSERT_NE(king->skeleton(), nullptr);
  EXPECT_TRUE(king->skeleton()->flipX);
  EXPECT_EQ(king->state()->GetCurrent(0)->animation().name, "cheer");
  EXPECT_FALSE(king->state()->GetCurrent(0)->loop());
  auto* face = loaded.scene->Find("Canvas/Face")->GetComponent<SkeletonGraphic>();
  ASSERT_NE(face->skeleton(), nullptr);
  EXPECT_EQ(face->skeleton()->skin().name(), "blue");
  // With scaled time stopped, the king advances because its entry sets unscaledTime. The face has
  // no such entry and must advance anyway.
  engine.time().timeScale = 0;
  engine.Frame(0.1f);  // both on unscaled time
  EXPECT_NEAR(king->state()->GetCurrent(0)->trackTime(), 0.1, 1e-5);
  EXPECT_NEAR(face->state()->GetCurrent(0)->trackTime(), 0.1, 1e-5);
}

}  // namespace
}  // namespace animtest
