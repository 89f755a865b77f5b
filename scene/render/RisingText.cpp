#include "engine/reflect/Registry.h"
#include "scene/render/RisingText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace game {

namespace {
// The texts rising now, in the order they started (the spots are chosen in that order, so a run
// repeats exactly).
std::vector<engine::Ref<RisingText>>& Rising() {
  static std::vector<engine::Ref<RisingText>> r;
  return r;
}
// Spots tried, in text widths and heights from the asked start, nearest first.
constexpr float kSpots[][2] = {{0, 0},  {1, 0},  {-1, 0}, {2, 0},  {-2, 0},  {3, 0},
                               {-3, 0}, {0, 1},  {1, 1},  {-1, 1}, {2, 1},   {-2, 1}};
}  // namespace

void RisingText::Reflect(engine::TypeBuilder<RisingText>& t) { t.Field("rise", &RisingText::rise).Field("duration", &RisingText::duration); }

WorldText* RisingText::Text() { return GetComponent<WorldText>(); }

void RisingText::SetUpStartPos(engine::Vec2 pos) {
  start_ = pos;
  transform().SetPosition(pos);
}

void RisingText::UpdateText(const std::string& text) {
  if (WorldText* t = Text()) t->SetText(text);
}

engine::Vec2 RisingText::Extent() {
  WorldText* t = Text();
  if (!t) return {0, 0};
  float scale = 1;
  if (engine::Engine* e = engine::Engine::Current())
    if (engine::Camera* cam = e->renderSystem().mainCamera()) scale = cam->orthographicSize > 1e-3f ? 960.0f / cam->orthographicSize : 1;
  // The drawn size in world units; bold digits and signs are about six tenths of it wide.
  const float size = float(t->ScreenSize(scale)) / scale;
  return {0.62f * size * float(std::max<size_t>(1, t->text.size())), size};
}

engine::Vec2 RisingText::FreeStart(engine::Vec2 wanted) {
  auto& rising = Rising();
  std::erase_if(rising, [](const engine::Ref<RisingText>& r) { return !r.Get(); });
  const engine::Vec2 ext = Extent();
  if (ext.x <= 0) return wanted;
  // Each rising text's place and size, read once for all the spots tried (the list is kept, so a
  // busy stream of points places its texts without allocating).
  struct Box {
    engine::Vec2 p, e;
  };
  static std::vector<Box> boxes;
  boxes.clear();
  for (const auto& r : rising)
    if (RisingText* o = r.Get(); o && o != this) boxes.push_back({o->transform().position(), o->Extent()});
  engine::Vec2 best = wanted;
  int fewest = -1;
  for (const auto& spot : kSpots) {
    const engine::Vec2 at{wanted.x + spot[0] * ext.x, wanted.y + spot[1] * ext.y};
    int overlaps = 0;
    for (const Box& b : boxes)
      if (std::fabs(b.p.x - at.x) < (b.e.x + ext.x) / 2 && std::fabs(b.p.y - at.y) < (b.e.y + ext.y) / 2) ++overlaps;
    if (fewest < 0 || overlaps < fewest) {
      fewest = overlaps;
      best = at;
    }
    if (overlaps == 0) break;
  }
  return best;
}

void RisingText::Show(std::function<void()> onShowComplete) {
  show_.Kill();
  Leave();
  WorldText* text = Text();
  if (text) text->color.a = 1;
  start_ = FreeStart(start_);
  transform().SetPosition(start_);
  Rising().push_back(this);
  rising_ = true;
  engine::Transform* tr = &transform();
  const engine::Vec2 to = start_ + engine::Vec2{0, rise};
  const float half = duration / 2;
  show_ = engine::Tween::Sequence(this);
  // One frame's wait stands in as a tiny interval before the rise starts.
  show_.Append(engine::Tween::DelayedCall(this, 1.0f / 60, [] {}));
  show_.Append(engine::Tween::Move(*tr, to, duration));
  if (text)
    show_.Insert(1.0f / 60 + half, engine::Tween::To<float>(this, [text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0.0f, half));
  onShown_ = std::move(onShowComplete);
  show_.OnComplete([this] {
    Leave();
    std::function<void()> done = std::move(onShown_);
    onShown_ = nullptr;
    if (done) done();
  });
}

void RisingText::Leave() {
  if (!rising_) return;
  rising_ = false;
  std::erase_if(Rising(), [this](const engine::Ref<RisingText>& r) { return !r.Get() || r.Get() == this; });
}

void RisingText::OnDisable() {
  show_.Kill();
  Leave();
}

}  // namespace game
