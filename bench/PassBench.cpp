// The pass popup of the shipped content (30 levels, the bonus bank) reopened on the menu's popup
// layer once its cells exist: time per reopen (the show and the frame that lays it out; the close
// and its frames are not timed) and heap allocations per reopen, counted by the benchmark binary's
// operator new, with the number of cells (which must stay 30: a reopen creates none).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "BenchAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneLoader.h"
#include "app/GameTypes.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"
#include "framework/runner/App.h"
#include "shell/popups/PopupManager.h"
#include "shop/pass/BattlePassScreens.h"

namespace {
namespace fs = std::filesystem;

void BM_PassPopupReopen(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("pass_bench_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  engine::DataFolder::SetOverride(dir.string());
  game::LocalStorageSettings settings;
  settings.aesKey = "bench_key";
  settings.aesIV = "bench_iv";
  game::Data::Initialize(std::make_shared<game::FileDataService>(settings));
  game::RegisterGameTypes();
  {
    engine::Engine eng;
    eng.drawFrames = false;
    game::App::Create(eng.world());
    engine::Scene* scene = eng.world().CreateScene("menu");
    engine::SceneLoader::Instantiate("prefabs/popups/manager_overlay", scene, nullptr);
    engine::GameObject* layer = engine::SceneLoader::Instantiate("prefabs/popups/manager_menu", scene, nullptr);
    game::PopupManagerBase* menu = layer ? layer->GetComponent<game::PopupManagerBase>() : nullptr;
    if (!menu) {
      state.SkipWithError("the menu's popup layer did not load");
      return;
    }
    eng.Frame(1 / 60.f);
    auto reopen = [&] {
      menu->Show<game::BattlePassPopup>(false, false, {}, game::PopupShowOption::DoNothing);
      eng.Frame(1 / 60.f);
      if (game::BattlePassPopup* p = menu->GetPopup<game::BattlePassPopup>()) p->Close();
      for (int i = 0; i < 3; ++i) eng.Frame(1 / 60.f);
    };
    for (int w = 0; w < 3; ++w) reopen();  // the cells, the tween and routine slots, the texts
    game::BattlePassPopup* popup = menu->GetPopup<game::BattlePassPopup>();
    const size_t cells = popup ? popup->Cells().size() : 0;
    uint64_t allocs = 0, reopens = 0;
    for (auto _ : state) {
      const uint64_t before = BenchAllocationCount();
      menu->Show<game::BattlePassPopup>(false, false, {}, game::PopupShowOption::DoNothing);
      eng.Frame(1 / 60.f);  // the frame that lays the shown popup out
      allocs += BenchAllocationCount() - before;
      ++reopens;
      state.PauseTiming();
      popup->Close();
      for (int i = 0; i < 3; ++i) eng.Frame(1 / 60.f);
      state.ResumeTiming();
    }
    if (!popup || popup->Cells().size() != cells || cells != 30) state.SkipWithError("a reopen created cells");
    state.counters["cells"] = benchmark::Counter(double(cells));
    state.counters["allocs_per_reopen"] = benchmark::Counter(reopens ? double(allocs) / double(reopens) : 0);
  }
  game::Data::Initialize(nullptr);
  fs::remove_all(dir);
}
BENCHMARK(BM_PassPopupReopen)->Unit(benchmark::kMicrosecond);

}  // namespace
