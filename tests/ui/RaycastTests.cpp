/*
 * Asks the UI which object lies under a screen point and compares the name of the answer. Each
 * test stacks overlapping boxes and then changes one thing that decides the winner: canvas
 * sorting, sibling order, a pass-through setting or a mask. The boxes differ in size or offset, so
 * a point can be picked that only some of them cover.
 */
#include "UITestSupport.h"

namespace uitest {
namespace {

class RaycastTest : public UIFixture {
 protected:
  // A miss comes back as an empty name, which lets a test expect "nothing" in the same way as a
  // hit.
  std::string HitAt(Vec2 p) {
    GameObject* o = ui().Raycast(p);
    return o ? o->Name() : "";
  }
  const Vec2 centre{540, 960};
};

TEST_F(RaycastTest, HigherSortingOrderWinsOverCreationOrder) {
  ImageBox("Low", nullptr, {0, 0}, {200, 200});
  GameObject* top = scene->CreateObject("TopCanvas");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  ImageBox("High", top, {0, 0}, {200, 200});
  EXPECT_EQ(HitAt(centre), "High");
  // High is still the later of the two, so only the sorting order can put Low in front now.
  top->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(HitAt(centre), "Low");
}

TEST_F(RaycastTest, NestedOverrideCanvasSortsOnItsOwn) {
  GameObject* holder = ImageBox("Holder", nullptr, {0, 0}, {300, 300});
  auto* nested = holder->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->sortingOrder = 10;
  ImageBox("Popup", holder, {0, 0}, {100, 100});
  // Same size as Holder and drawn after it, so Popup can win only through the override.
  ImageBox("LaterSibling", nullptr, {0, 0}, {300, 300});
  EXPECT_EQ(HitAt(centre), "Popup");
  nested->SetOverrideSorting(false);  // a plain nested canvas draws inside its parent's order
  // The order of 10 is still set, but it has no effect without the override.
  EXPECT_EQ(HitAt(centre), "LaterSibling");
}

TEST_F(RaycastTest, LastSiblingIsOnTopAndChildrenOverParents) {
  GameObject* panel = ImageBox("Panel", nullptr, {0, 0}, {400, 400});
  ImageBox("First", panel, {0, 0}, {100, 100});
  ImageBox("Second", panel, {20, 0}, {100, 100});
  EXPECT_EQ(HitAt(centre), "Second");
  // Panel covers x 340..740, First 490..590 and Second 510..610. The centre lies in both children
  // and x = 700 in neither.
  EXPECT_EQ(HitAt({495, 960}), "First");  // only the first covers x = 495
  EXPECT_EQ(HitAt({700, 960}), "Panel");
  EXPECT_EQ(HitAt({100, 100}), "");
}

TEST_F(RaycastTest, PassThroughRules) {
  ImageBox("Back", nullptr, {0, 0}, {400, 400});
  // Has no image, so when Front is skipped the ray goes on to Back and does not stop at Group.
  GameObject* group = Box("Group", nullptr, {0, 0}, {400, 400});
  GameObject* front = ImageBox("Front", group, {0, 0}, {200, 200});
  EXPECT_EQ(HitAt(centre), "Front");

  front->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(HitAt(centre), "Back");
  // Each setting is put back before the next is tried, so every step starts with Front on top.
  front->GetComponent<Image>()->raycastTarget = true;

  auto* cg = group->AddComponent<CanvasGroup>();
  cg->blocksRaycasts = false;
  EXPECT_EQ(HitAt(centre), "Back");
  cg->blocksRaycasts = true;
  EXPECT_EQ(HitAt(centre), "Front");

  // Front's own active flag is untouched here. Being under an inactive parent is enough to skip
  // it.
  group->SetActive(false);
  EXPECT_EQ(HitAt(centre), "Back");
  group->SetActive(true);
  front->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(HitAt(centre), "Back");
}

TEST_F(RaycastTest, MaskClipsHitsOfItsChildren) {
  ImageBox("Behind", nullptr, {0, 0}, {1000, 100});
  GameObject* window = ImageBox("Window", nullptr, {0, 0}, {200, 200});
  window->AddComponent<Mask>();
  ImageBox("Content", window, {0, 0}, {600, 200});  // sticks out 200 each side
  EXPECT_EQ(HitAt(centre), "Content");
  // Inside Content but outside the mask: the hidden part does not block what is behind.
  EXPECT_EQ(HitAt({760, 960}), "Behind");
  // Still inside Content's y range of 860..1060, but below Behind, which ends at 1010. With the
  // hidden part of Content ignored, nothing is left to hit.
  EXPECT_EQ(HitAt({760, 1040}), "");
}

}  // namespace
}  // namespace uitest
