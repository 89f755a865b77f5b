// World pointer input: a scripted press, drag and release over pieces on a layer, with the UI
// taking presses that land on it.
#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "shell/input/InputPointerManager.h"

using namespace game;
using engine::Vec2;

namespace {
// Feeds scripted presses, moves and releases to the engine's input and checks which pieces
// InputPointerManager calls, and in what order. Each Piece appends its callbacks to this shared
// trace, and Take joins and empties it, so a check sees only what happened since the one before.
// An input call needs a Frame after it before the manager can react.
std::vector<std::string> gTrace;

class Piece : public engine::Component, public IPointerInputHandler {
 public:
  std::string tag;
  void OnPointerEnter(Vec2) override { gTrace.push_back("enter " + tag); }
  void OnPointerDown(Vec2) override { gTrace.push_back("down " + tag); }
  void OnPointerDrag(Vec2) override { gTrace.push_back("drag " + tag); }
  void OnPointerUp(Vec2) override { gTrace.push_back("up " + tag); }
};

class PointerInputTest : public uikittest::ServicesTest {
 protected:
  static constexpr int kPieceLayer = 8;

  void SetUp() override {
    ServicesTest::SetUp();
    gTrace.clear();
    scene->CreateObject("Camera")->AddComponent<engine::Camera>();
    a = PieceAt("A", {0, 0});
    b = PieceAt("B", {200, 0});
    c = PieceAt("C", {-200, 0});
    // A collider on another layer, and one on the layer without a handler.
    auto* other = scene->CreateObject("OtherLayer");
    other->transform().SetPosition({0, 300});
    other->AddComponent<engine::BoxCollider2D>();
    auto* bare = scene->CreateObject("Bare");
    bare->layer = kPieceLayer;
    bare->transform().SetPosition({0, -300});
    bare->AddComponent<engine::BoxCollider2D>();
    // A UI panel over piece C.
    auto* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* panel = canvas->CreateChild("Panel");
    auto* rt = panel->AddComponent<engine::RectTransform>();
    // With anchors and pivot at the centre, the anchored position counts from the middle of the
    // canvas. At -200 with a width of 150 the panel spans x from -275 to -125 and so covers the
    // centre of piece C.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({150, 150});
    rt->SetAnchoredPosition({-200, 0});
    panel->AddComponent<engine::Image>();

    manager = scene->CreateObject("Input")->AddComponent<InputPointerManager>();
    // The layer is an index but the manager wants a bit mask: layer 8 becomes 1 << 8 = 256.
    manager->inputLayer = 1u << kPieceLayer;
    Frame();
    // The first frame may already have reported a piece under the pointer's starting position, so
    // the trace is emptied again.
    gTrace.clear();
  }
  engine::GameObject* PieceAt(const char* tag, Vec2 world) {
    auto* o = scene->CreateObject(tag);
    o->layer = kPieceLayer;
    o->transform().SetPosition(world);
    // The collider sits on a child: the handler is found on its nearest parent.
    auto* shape = o->CreateChild("Shape");
    shape->layer = kPieceLayer;
    shape->AddComponent<engine::BoxCollider2D>();
    o->AddComponent<Piece>()->tag = tag;
    return o;
  }
  /// Screen position of a world point under the default camera.
  static Vec2 Screen(Vec2 world) { return {540 + world.x, 960 - world.y}; }
  std::string Take() {
    std::string s;
    for (auto& t : gTrace) s += (s.empty() ? "" : ", ") + t;
    gTrace.clear();
    return s;
  }
  engine::Input& input() { return engine().input(); }

  engine::GameObject *a = nullptr, *b = nullptr, *c = nullptr;
  InputPointerManager* manager = nullptr;
};
}  // namespace

// Enter goes to the piece under the pointer, whereas drag and up stay with the piece that was
// pressed. After the move to B each frame therefore reports "enter B, drag A", and the release
// over B still ends with "up A".
TEST_F(PointerInputTest, PressOnAPieceThenDragOntoItsNeighbour) {
  input().PointerDown(Screen({0, 0}));
  Frame();
  EXPECT_EQ(Take(), "down A, enter A, drag A");
  // Maps to screen (740, 950): x is shifted by 540, and y is flipped because the screen counts
  // downwards.
  input().PointerMove(Screen({200, 10}));
  Frame();
  EXPECT_EQ(Take(), "enter B, drag A");
  Frame();
  EXPECT_EQ(Take(), "enter B, drag A");  // every frame while held
  input().PointerUp();
  Frame();
  EXPECT_EQ(Take(), "up A");
  EXPECT_FALSE(manager->IsPointerActive());
}

// The three starts hit nothing, a collider outside the mask, and a collider on the right layer
// without a handler. None of them sets a target, so passing over B gives its enter but no drag or
// up.
TEST_F(PointerInputTest, PressOnEmptySpaceOrOtherLayersDragsNothing) {
  for (Vec2 start : {Vec2{0, 600}, Vec2{0, 300}, Vec2{0, -300}}) {
    input().PointerDown(Screen(start));
    Frame();
    input().PointerMove(Screen({200, 0}));
    Frame();
    input().PointerUp();
    Frame();
    EXPECT_EQ(Take(), "enter B") << start.x << "," << start.y;
    EXPECT_EQ(manager->CurrentTarget(), nullptr);
  }
}

// The press decides for the whole gesture. Once the panel has taken it, moving off the panel onto
// A does not even produce an enter.
TEST_F(PointerInputTest, PressOnTheUIReachesNoPieceEvenOneBeneathIt) {
  input().PointerDown(Screen({-200, 0}));
  Frame();
  input().PointerMove(Screen({0, 0}));
  Frame();
  input().PointerUp();
  Frame();
  EXPECT_EQ(Take(), "");
}

TEST_F(PointerInputTest, WhilePausedEverythingIsIgnored) {
  manager->Pause(true);
  input().PointerDown(Screen({0, 0}));
  Frame();
  input().PointerMove(Screen({200, 0}));
  Frame();
  input().PointerUp();
  Frame();
  EXPECT_EQ(Take(), "");
  manager->Pause(false);
  // A fresh press after the pause behaves as usual, so the ignored gesture has left no state
  // behind.
  input().PointerDown(Screen({0, 0}));
  Frame();
  EXPECT_EQ(Take(), "down A, enter A, drag A");
}
