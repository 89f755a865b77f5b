/*
 * Checks how a skeleton is posed: world transforms built from local bone values, keyed values
 * sampled over time, and slot attachments chosen by skins. The pose tests change flips or local
 * values on a skeleton and then call UpdateWorldTransform, because the world values they read are
 * computed there. The skin tests read the slots straight after each call, with no update between.
 */
#include "tests/anim/AnimTestSupport.h"

namespace animtest {
namespace {

using Poses = AnimFixture;

// Where the bone's own (0, 0) lands in the world.
Vec2 Origin(const Bone& b) { return {b.world.tx, b.world.ty}; }

TEST_F(Poses, BoneWorldTransformsChainParentFirstAndFlip) {
  Skeleton s(Data(Doc())->model());
  struct Case {
    bool flipX, flipY;
    Vec2 arm, hand, handXAxis;
  } cases[] = {
      // arm: (100, 0) turned 90 degrees, so the hand's local x = 50 points up.
      {false, false, {100, 0}, {100, 50}, {0, 1}},
      {true, false, {-100, 0}, {-100, 50}, {0, 1}},
      {false, true, {100, 0}, {100, -50}, {0, -1}},
      {true, true, {-100, 0}, {-100, -50}, {0, -1}},
  };
  // One skeleton serves all four cases, so every pass sets both flips, and the update must work
  // from the local values rather than build on the last result.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
    s.flipX = c.flipX;
    s.flipY = c.flipY;
    s.UpdateWorldTransform();
    Vec2 arm = Origin(*s.FindBone("arm")), hand = Origin(*s.FindBone("hand"));
    EXPECT_NEAR(arm.x, c.arm.x, 1e-3);
    EXPECT_NEAR(arm.y, c.arm.y, 1e-3);
    EXPECT_NEAR(hand.x, c.hand.x, 1e-3);
    EXPECT_NEAR(hand.y, c.hand.y, 1e-3);
    // Transforms a direction, so the bone's position plays no part. The axis points straight up,
    // which is why flipX leaves it at (0, 1) while flipY turns it to (0, -1).
    Vec2 axis = s.FindBone("hand")->world.ApplyVector({1, 0});
    EXPECT_NEAR(axis.x, c.handXAxis.x, 1e-3);
    EXPECT_NEAR(axis.y, c.handXAxis.y, 1e-3);
  }
}

TEST_F(Poses, ChangingALocalValueMovesTheChildren) {
  Skeleton s(Data(Doc())->model());
  // With no rotation the hand's local x of 50 runs along the arm, and the scale doubles it: 100 +
  // 2 * 50 = 200, with y at 0.
  s.FindBone("arm")->rotation = 0;
  s.FindBone("arm")->scaleX = 2;
  s.UpdateWorldTransform();
  EXPECT_NEAR(Origin(*s.FindBone("hand")).x, 200, 1e-3);
  EXPECT_NEAR(Origin(*s.FindBone("hand")).y, 0, 1e-3);
}

TEST(Sampling, KeysAreLinearSteppedOrSmooth) {
  // A key's curve shapes the stretch from that key to the next. At 2.25 a quarter of the smooth
  // stretch is done: 3 * 0.0625 - 2 * 0.015625 = 0.15625, so the value is 20 + 20 * 0.15625 =
  // 23.125.
  const std::vector<FloatKey> keys = {{0, 0, CurveType::Linear}, {1, 10, CurveType::Stepped}, {2, 20, CurveType::Smooth}, {3, 40}};
  struct Case {
    float time, value;
  } cases[] = {
      {-1, 0},     // before the first key: its value
      {0, 0},      {0.25f, 2.5f}, {1, 10},  // linear up to the key, the key's own value on it
      {1.5f, 10},  {1.99f, 10},             // stepped holds until the next key
      {2, 20},     {2.25f, 20 + 20 * 0.15625f}, {2.5f, 30},  // smoothstep: 3p^2 - 2p^3
      {3, 40},     {9, 40},                 // at and after the last key
  };
  for (const Case& c : cases) EXPECT_NEAR(Sample(keys, c.time), c.value, 1e-4) << "t=" << c.time;

  // KeyIndex gives the last key at or before the time, and -1 ahead of the first key, so a caller
  // must check for -1 before indexing.
  const std::vector<AttachmentKey> att = {{0.5f, "a"}, {1, ""}};
  EXPECT_EQ(KeyIndex(att, 0.4f), -1);
  EXPECT_EQ(KeyIndex(att, 0.5f), 0);
  EXPECT_EQ(KeyIndex(att, 1.0f), 1);
  const std::vector<Vec2Key> single = {{1, {3, 4}}};
  EXPECT_EQ(Sample(single, 0), (Vec2{3, 4}));
  EXPECT_EQ(Sample(single, 5), (Vec2{3, 4}));
}

TEST_F(Poses, MixedSkinsTakeLaterSkinsFirstAndFallBackToDefault) {
  json doc = Doc();
  doc["skins"]["hat"] = {{"front", {{"a", {{"sprite", "t/red"}}}}}, {"mid", {{"a", {{"sprite", "t/wide"}}}}}};
  doc["skins"]["cap"] = {{"front", {{"a", {{"sprite", "t/green"}}}}}};
  Skeleton s(Data(doc)->model());
  // Reads the slot's present attachment on every call, so the same lambda shows the effect of each
  // skin change below.
  auto spriteOf = [&](const char* slot) {
    const RegionAttachment* a = s.FindSlot(slot)->attachment;
    return a ? a->spriteKey : std::string("none");
  };
  ASSERT_TRUE(s.SetSkins({"hat", "cap"}));
  EXPECT_EQ(spriteOf("front"), "t/green");  // cap overrides hat
  EXPECT_EQ(spriteOf("mid"), "t/wide");     // only hat has it
  EXPECT_EQ(spriteOf("back"), "t/red");     // neither: the default skin
  // An unknown name is passed over as long as another skin in the list is found. The order is
  // reversed here, so hat now wins the front slot.
  ASSERT_TRUE(s.SetSkins({"cap", "nonsense", "hat"}));
  EXPECT_EQ(spriteOf("front"), "t/red");
  EXPECT_FALSE(s.SetSkins({"nonsense"}));
  EXPECT_EQ(spriteOf("front"), "t/red");  // a failed mix keeps the skin in use

  // A single skin replaces the whole mix: hat's sprite for mid is dropped too.
  ASSERT_TRUE(s.SetSkin("cap"));
  EXPECT_EQ(spriteOf("front"), "t/green");
  EXPECT_EQ(spriteOf("mid"), "t/green");  // back to the default's attachment
  EXPECT_FALSE(s.SetSkin("nonsense"));
  EXPECT_FALSE(s.SetAttachment("front", "nonsense"));
  EXPECT_FALSE(s.SetAttachment("tail", "a"));
  EXPECT_TRUE(s.SetAttachment("front", ""));
  EXPECT_EQ(s.FindSlot("front")->attachment, nullptr);
}

}  // namespace
}  // namespace animtest
