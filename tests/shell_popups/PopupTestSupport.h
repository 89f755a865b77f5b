#pragma once
// A headless engine over a fresh data folder and a temporary content folder, with popup managers
// built in code and small traced popups written as prefabs. Frames advance a virtual clock.
#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "data/DataTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "shell/popups/PopupManager.h"

namespace popuptest {

/// Everything the traced popups and listeners did, in order.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}
inline std::string TakeTrace() {
  std::string s;
  for (auto& e : Trace()) s += (s.empty() ? "" : " ") + e;
  Trace().clear();
  return s;
}

template <char N>
class TracedPopup : public game::PopupBase {
 public:
  static void Reflect(engine::TypeBuilder<TracedPopup>& t) { t.template Base<game::PopupBase>(); }

 protected:
  void AfterDismissed() override { Trace().push_back(std::string("after-dismiss-") + N); }
};
using PopupA = TracedPopup<'A'>;
using PopupB = TracedPopup<'B'>;
using PopupC = TracedPopup<'C'>;

void RegisterTestPopups();

class PopupTest : public datatest::DataEngineTest {
 protected:
  static constexpr int kBase = 10;

  void SetUp() override {
    DataEngineTest::SetUp();
    RegisterTestPopups();
    game::PopupManagerRegister::Clear();
    Trace().clear();
    WriteAsset("anim/fade", {{"type", "FadePopupAnimation"}});
    for (const char* n : {"A", "B", "C"}) {
      WriteAsset(std::string("popups/") + n,
                 {{"name", n},
                  {"components",
                   {{{"type", "Canvas"}},
                    {{"type", std::string("Popup") + n}, {"animationAsset", "anim/fade"}, {"animationTarget", ""}}}}});
    }
    Start();
    scene = engine_->world().CreateScene("test");
    log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    spdlog::default_logger()->sinks().push_back(log);
  }
  void TearDown() override {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, log);
    game::PopupManagerRegister::Clear();
    DataEngineTest::TearDown();
  }

  /// A registered manager on a canvas at sorting order kBase with the traced popups as templates.
  game::PopupManager* AddManager(game::EPopupManagerType type = game::EPopupManagerType::Menu) {
    engine::GameObject* o = scene->CreateObject("Manager");
    o->SetActive(false);
    o->AddComponent<engine::Canvas>()->sortingOrder = kBase;
    auto* m = o->AddComponent<game::PopupManager>();
    m->managerType = type;
    m->popupTemplates = {"popups/A", "popups/B", "popups/C"};
    o->SetActive(true);
    return m;
  }

  /// Runs frames of 0.02 s (unscaled) for `seconds`.
  void Run(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

  static int Order(game::PopupBase* p) { return p->GetComponent<engine::Canvas>()->sortingOrder; }
  static bool Visible(game::PopupBase* p) { return p->gameObject()->activeSelf(); }

  bool Logged(const std::string& text) const {
    for (auto& line : log->last_formatted())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  engine::Scene* scene = nullptr;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log;
};

}  // namespace popuptest
