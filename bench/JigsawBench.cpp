// BM_JigsawDragScan: what one pointer move of a dragged jigsaw piece costs the board: the search
// for the nearest of the shipped board's 105 slots (centres cached in table space) and the reach
// test. Allocations per move are counted after the warm-up.
#include <benchmark/benchmark.h>

#include "BenchAllocations.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "app/GameTypes.h"
#include "jigsaw/BoardController.h"
#include "jigsaw/BoardSlot.h"
#include "jigsaw/PuzzleBoardData.h"

static void BM_JigsawDragScan(benchmark::State& state) {
  game::RegisterGameTypes();
  engine::Engine e(engine::EngineConfig{});
  auto* board = e.assets().Load<game::PuzzleBoardData>("jigsaw/boards/ChapterSprite1_Board1");
  if (!board) {
    state.SkipWithError("the shipped board did not load");
    return;
  }
  engine::Scene* scene = e.world().CreateScene("bench");
  engine::GameObject* canvas = scene->CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* table = canvas->CreateChild("Table");
  auto* root = table->AddComponent<engine::RectTransform>();
  root->SetSizeDelta({940, 540});
  for (const game::SlotData& s : board->slots) {
    engine::GameObject* o = table->CreateChild("Slot");
    auto* r = o->AddComponent<engine::RectTransform>();
    r->SetSizeDelta({54, 54});
    r->SetAnchoredPosition({s.tablePos.x - 470, s.tablePos.y - 270});
    o->AddComponent<game::BoardSlot>()->SetGridPos(s.gridPos);
  }
  auto* controller = canvas->AddComponent<game::BoardController>();
  controller->tableRoot.Set(root);
  e.Frame(1 / 60.f);
  controller->RebuildSlots();
  float d = 0;
  controller->FindNearestSlotLocal({0, 0}, d);  // warm-up: fills the centre cache
  engine::Vec2 p{-400, -200};
  const uint64_t before = BenchAllocationCount();
  int64_t moves = 0;
  for (auto _ : state) {
    p.x = p.x > 400 ? -400 : p.x + 7.3f;
    p.y = p.y > 200 ? -200 : p.y + 3.1f;
    game::BoardSlot* s = controller->FindNearestSlotLocal(p, d);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(controller->WithinReach(d));
    ++moves;
  }
  state.counters["allocs_per_move"] = double(BenchAllocationCount() - before) / double(std::max<int64_t>(moves, 1));
}
BENCHMARK(BM_JigsawDragScan);
