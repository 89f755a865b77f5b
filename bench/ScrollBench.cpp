// A 1000-row recycled list dragged up and down, 20 pixels a frame, so its cells leave the view and
// are refilled all the time: time per engine frame (no drawing) and heap allocations per frame once
// the cells exist (which must be zero). Each row is an image, a badge and a label whose text comes
// from a table made beforehand.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "app/GameTypes.h"

namespace {

engine::GameObject* Box(engine::GameObject* parent, const char* name, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                        engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject* o = parent->CreateChild(name);
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return o;
}

void BM_RecycledListDrag1000Rows(benchmark::State& state) {
  game::RegisterGameTypes();
  engine::Engine eng;
  engine::Scene* scene = eng.world().CreateScene("bench");
  engine::GameObject* canvas = scene->CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* view = Box(canvas, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1400});
  view->AddComponent<engine::Image>();
  view->AddComponent<engine::Mask>();
  engine::GameObject* content = Box(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  engine::GameObject* row = Box(content, "Row", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 120});
  row->AddComponent<engine::Image>();
  Box(row, "Badge", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {70, 0}, {90, 90})->AddComponent<engine::Image>();
  Box(row, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {70, 0}, {-160, 0})->AddComponent<engine::Text>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = content->GetComponent<engine::RectTransform>();
  scroll->horizontal = false;
  auto* list = view->AddComponent<engine::RecycledList>();
  list->cellTemplate = row->GetComponent<engine::RectTransform>();
  list->spacing = 12;
  std::vector<std::string> labels;
  for (int i = 0; i < 1000; ++i) labels.push_back("Room " + std::to_string(i + 1));
  list->fillCell = [&labels](int index, engine::GameObject& cell) {
    cell.GetComponentInChildren<engine::Text>()->SetText(labels[size_t(index)]);
  };
  list->SetCount(1000);
  eng.Frame(1 / 60.f);

  // One long drag that turns back every 60 frames (1200 pixels), so rows keep leaving and entering.
  engine::Input& input = eng.input();
  engine::Vec2 at{540, 1500};
  float step = -20;
  int frame = 0;
  input.PointerDown(at);
  auto one = [&] {
    if (++frame % 60 == 0) step = -step;
    at.y += step;
    input.PointerMove(at);
    eng.Frame(1 / 60.f);
  };
  for (int i = 0; i < 240; ++i) one();  // warm: every cell made, every row label length seen
  const uint64_t before = BenchAllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    one();
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(BenchAllocationCount() - before) / double(frames);
  state.counters["cells"] = list->CellCount();
  input.PointerUp(at);
  eng.Frame(1 / 60.f);
}
BENCHMARK(BM_RecycledListDrag1000Rows);

}  // namespace
