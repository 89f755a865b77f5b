// A move on the 9x9 match board: the search for a swap, the swap's clears, the fill with its
// slides and refills until the board settles, and the breaks; animation time is not spent.
// BM_BoardMove9x9 is the board as data; BM_BoardMove9x9WithViews the same move on the shipped board
// prefab, whose piece views follow the model (made, moved and destroyed, then swept by a frame).
// BM_PieceSpawn is one piece view made from its prefab under the board and destroyed again.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench/BenchAllocations.h"
#include "board/BoardModel.h"
#include "board/GameGrid.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"

namespace {

game::BoardLayout Board9x9() {
  game::BoardLayout l;
  l.xDim = l.yDim = 9;
  l.colorTypes = {0, 1, 2, 3, 4};
  l.fillTime = 0.1f;
  // A deal without lines, with two blocks that make the pieces beside them slide.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) l.colors.push_back((x + 2 * y + (y / 2)) % 5);
  l.colors[size_t(3 * 9 + 2)] = -2;
  l.colors[size_t(5 * 9 + 6)] = -2;
  return l;
}

std::array<game::PieceKindTraits, game::kPieceTypeSlots> Traits() {
  std::array<game::PieceKindTraits, game::kPieceTypeSlots> t{};
  t[size_t(game::PieceType::Normal)] = {true, true, true, true, 0.5f, 0.8f};
  t[size_t(game::PieceType::Empty)].present = true;
  t[size_t(game::PieceType::Block)].present = true;
  return t;
}

// One move: the first swap that makes a line, settled, the cleared pieces broken; a board with no
// move is dealt again. False when there was no move.
bool Move(game::BoardModel& m) {
  int x1, y1, x2, y2;
  if (!m.FindFirstValidSwap(x1, y1, x2, y2)) {
    m.ShufflePieces(0);
    return false;
  }
  m.TrySwap(x1, y1, x2, y2);
  m.Settle();
  m.Tick(1.0f);  // the cleared pieces break and go
  return true;
}

// The model's timed move, out of line for the same count as TimedViewMove below.
[[gnu::noinline]] bool TimedModelMove(game::BoardModel& m) { return Move(m); }

void BM_BoardMove9x9(benchmark::State& state) {
  game::BoardModel m;
  m.Init(Board9x9(), Traits(), 42);
  m.Settle();
  // Warm-up: the piece slots and every list reach their working size.
  for (int i = 0; i < 200; ++i) Move(m);
  uint64_t allocs = 0, moves = 0, steps = 0;
  for (auto _ : state) {
    const uint64_t before = BenchAllocationCount();
    if (TimedModelMove(m)) ++moves;
    steps += uint64_t(m.fillSteps());
    allocs += BenchAllocationCount() - before;
  }
  state.counters["allocs_per_move"] = benchmark::Counter(double(allocs) / double(state.iterations()));
  state.counters["fill_steps_per_move"] = benchmark::Counter(moves ? double(steps) / double(moves) : 0);
  state.counters["match_total"] = benchmark::Counter(double(m.matchTotal()));
}
BENCHMARK(BM_BoardMove9x9)->Unit(benchmark::kMicrosecond);

// The shipped board prefab placed as a level places it, in a live scene.
struct BoardScene {
  std::unique_ptr<engine::Engine> engine;
  engine::GameObject* board = nullptr;
  game::GameGrid* grid = nullptr;

  BoardScene() {
    game::RegisterGameTypes();
    engine::Random::Seed(42);
    engine = std::make_unique<engine::Engine>();
    engine->drawFrames = false;
    game::App::Create(engine->world());
    engine::Scene* scene = engine->world().CreateScene("board");
    engine::GameObject* level = scene->CreateObject("Level");
    std::unique_ptr<engine::GameObject> built = engine::SceneLoader::BuildPrefab("prefabs/board/board");
    if (!built) return;
    built->transform().SetLocalPosition({45, -465});
    built->transform().SetLocalScale({90, 90});
    board = level->AddChild(std::move(built));
    grid = board->GetComponent<game::GameGrid>();
    Frame();  // the board's own start builds its shipped layout; the benchmark deals its own
  }
  void Frame() { engine->Frame(1.0f / 60); }
};

// One timed move with its frame, kept out of line so a profiler can count one move's instructions
// (callgrind --toggle-collect='*TimedViewMove*': the inclusive cost over the call count).
[[gnu::noinline]] void TimedViewMove(BoardScene& s, game::BoardModel& m) {
  Move(m);
  s.Frame();
}

void BM_BoardMove9x9WithViews(benchmark::State& state) {
  BoardScene s;
  if (!s.grid) {
    state.SkipWithError("the board prefab did not load");
    return;
  }
  s.grid->Init(Board9x9(), {});
  game::BoardModel& m = s.grid->model();
  m.Settle();
  for (int i = 0; i < 200; ++i) {
    Move(m);
    s.Frame();
  }
  uint64_t allocs = 0;
  for (auto _ : state) {
    const uint64_t before = BenchAllocationCount();
    TimedViewMove(s, m);
    allocs += BenchAllocationCount() - before;
  }
  state.counters["allocs_per_move"] = benchmark::Counter(double(allocs) / double(state.iterations()));
  state.counters["views"] = double(s.board->children().size());
}
BENCHMARK(BM_BoardMove9x9WithViews)->Unit(benchmark::kMicrosecond);

void BM_PieceSpawn(benchmark::State& state) {
  BoardScene s;
  if (!s.board) {
    state.SkipWithError("the board prefab did not load");
    return;
  }
  engine::Scene* scene = s.board->scene();
  uint64_t allocs = 0;
  for (auto _ : state) {
    const uint64_t before = BenchAllocationCount();
    engine::GameObject* piece = engine::SceneLoader::Instantiate("prefabs/board/piece_normal", scene, s.board);
    if (!piece) {
      state.SkipWithError("the piece prefab did not load");
      break;
    }
    engine::Destroy(piece);
    s.Frame();
    allocs += BenchAllocationCount() - before;
  }
  state.counters["allocs_per_piece"] = benchmark::Counter(double(allocs) / double(state.iterations()));
}
BENCHMARK(BM_PieceSpawn)->Unit(benchmark::kMicrosecond);

}  // namespace
