// Hidden and sticky element pieces: the flip table of hidden pictures under a cap of hidden ones,
// the sticky shake that never grows past 1.1 of its resting scale, and the skin lookup.
#include <gtest/gtest.h>

#include <memory>

#include "board/elements/ElementPiece.h"
#include "engine/core/Engine.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"

namespace {

using namespace game;

// Taps element pieces and checks what their pictures and scales look like some frames later.
// Manager and the elements are joined by the shared show and click events, which is how a tap on
// one hidden piece can bring another one's picture back. Both helpers fill in the fields while the
// object is inactive and enable it last, so the components start with their events and model in
// place.
class ElementPieceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    App::Create(e.world());
    scene = e.world().CreateScene("elements");
    show = std::make_unique<ElementPieceShowEvent>();
    click = std::make_unique<ElementPieceClickEvent>();
  }
  ElementPieceManager* Manager(int countActive) {
    engine::GameObject* o = scene->CreateObject("Manager");
    o->SetActive(false);
    auto* m = o->AddComponent<ElementPieceManager>();
    m->onElementShow = show.get();
    m->onElementClick = click.get();
    m->countActive = countActive;
    o->SetActive(true);
    return m;
  }
  // The element sits on a child of the piece, as OnClick is given the piece and the shake scales
  // it; tests that remove an element destroy that parent.
  template <class T>
  T* Element(const char* name) {
    engine::GameObject* piece = scene->CreateObject(name);
    engine::GameObject* o = piece->CreateChild("Element");
    o->SetActive(false);
    auto* el = o->AddComponent<T>();
    engine::GameObject* pic = o->CreateChild("Picture");
    el->model.Set(pic->AddComponent<engine::SpriteRenderer>());
    el->onElementShowEvent = show.get();
    el->onElementClickEvent = click.get();
    o->SetActive(true);
    return el;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Frame(1.0f / 60);
  }
  engine::Engine e;
  engine::Scene* scene = nullptr;
  std::unique_ptr<ElementPieceShowEvent> show;
  std::unique_ptr<ElementPieceClickEvent> click;
};

TEST_F(ElementPieceTest, HiddenPicturesFlipUnderTheCap) {
  struct Step {
    char tap;
    bool aShowing, bShowing;
  };
  // countActive limits how many pictures may be hidden at once. With 1, tapping A hides it, and
  // tapping B then hides B and brings A back; a second tap on B, already hidden, changes nothing.
  // With 2, both stay hidden and tapping A again leaves it so.
  struct Case {
    int countActive;
    std::vector<Step> steps;
  } cases[] = {
      {1, {{'A', false, true}, {'B', true, false}, {'B', true, false}, {'A', false, true}}},
      {2, {{'A', false, true}, {'B', false, false}, {'A', false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countActive);
    ElementPieceManager* m = Manager(c.countActive);
    auto* a = Element<HiddenElementPiece>("A");
    auto* b = Element<HiddenElementPiece>("B");
    Frames(2);
    ASSERT_TRUE(a->IsShowing());
    ASSERT_TRUE(b->IsShowing());
    for (const Step& s : c.steps) {
      HiddenElementPiece* tapped = s.tap == 'A' ? a : b;
      tapped->OnClick(tapped->gameObject()->parent());
      // A third of a second, enough for the flip to end, so the model's active flag agrees with
      // IsShowing.
      Frames(20);
      EXPECT_EQ(a->IsShowing(), s.aShowing) << "after tapping " << s.tap;
      EXPECT_EQ(b->IsShowing(), s.bShowing) << "after tapping " << s.tap;
      EXPECT_EQ(a->Model()->activeSelf(), s.aShowing);
    }
    // The cases share the same two events, so this case's manager and elements have to go before
    // the next case adds its own.
    engine::Destroy(m->gameObject());
    engine::Destroy(a->gameObject()->parent());
    engine::Destroy(b->gameObject()->parent());
    Frames(1);
  }
}

TEST_F(ElementPieceTest, AStickyElementTappedTwiceNeverGrowsPastItsShake) {
  Manager(1);
  auto* s = Element<StickyElementPiece>("S");
  Frames(2);
  engine::GameObject* piece = s->gameObject()->parent();
  // A resting scale other than 1 shows that the shake is relative to the piece: its peak is 2 x
  // 1.1 = 2.2.
  piece->transform().SetLocalScale({2, 2});
  s->OnClick(piece);
  Frames(3);
  // Tapped in the middle of the first shake and read with no frame in between. Growing from an
  // enlarged 2.2 instead of the resting 2 would give 2.42.
  s->OnClick(piece);
  EXPECT_NEAR(piece->transform().localScale().x, 2.2f, 1e-4f) << "the first shake completed before the second";
  Frames(30);
  EXPECT_NEAR(piece->transform().localScale().x, 2.0f, 1e-4f) << "the resting scale is back";
}

TEST_F(ElementPieceTest, ASpriteElementWithoutEffectGoesAtOnceAndTheSkinFallsBack) {
  auto* el = Element<ElementPiece>("Plain");
  Frames(1);
  // Taken before Clear, because el can't be used once its object is destroyed, while the Ref then
  // reads as null.
  engine::Ref<engine::GameObject> obj = el->gameObject();
  el->Clear();
  Frames(1);
  EXPECT_EQ(obj.Get(), nullptr);

  SceneObjectSkinConfig config;
  config.configDefault = {"default", "prefabs/board/piece_normal"};
  config.listData = {{"gold", "prefabs/board/piece_block"}};
  EXPECT_EQ(config.GetDataById("gold").Go(), "prefabs/board/piece_block");
  EXPECT_EQ(config.GetDataById("unknown").Go(), "prefabs/board/piece_normal");
}

}  // namespace
