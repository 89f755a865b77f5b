/*
 * Owns the subsystems and drives them through each frame. The constructor makes the new engine
 * current and keeps the previous one, to which the destructor hands back. Frame turns real time
 * into scaled, capped time, spends it in fixed slices from an accumulator, then runs the
 * once-per-frame updates and draws last. Render can also be called alone, since it only draws the
 * current state.
 */
#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;
// maximumDeltaTime already bounds catch-up; this only guards against a misconfigured tiny step.
constexpr int kMaxFixedStepsPerFrame = 64;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), previous_(gEngine) {
  gEngine = this;
  RegisterEngineTypes();
  time_.fixedDeltaTime = config_.fixedDeltaTime;
  time_.maximumDeltaTime = config_.maximumDeltaTime;
  Time::Install(&time_);
  assets_ = std::make_unique<AssetDatabase>(config_.contentRoot.empty() ? std::string(engine::ShippedContentDir()) : config_.contentRoot);
  world_ = std::make_unique<World>();
  physics_ = std::make_unique<Physics2D>();
  routines_ = std::make_unique<RoutineScheduler>();
  tweens_ = std::make_unique<TweenManager>();
  audio_ = std::make_unique<Audio>(config_.headless);
  input_ = std::make_unique<Input>();
  ui_ = std::make_unique<UISystem>();
  renderSystem_ = std::make_unique<RenderSystem>();
}

// The explicit resets set the order. Left to the language, members would go in reverse order of
// declaration, taking physics, routines and tweens before the world that still uses them.
Engine::~Engine() {
  // Scenes go first: their components still reach physics, tweens and routines while destroyed.
  world_.reset();
  renderSystem_.reset();
  ui_.reset();
  tweens_.reset();
  routines_.reset();
  physics_.reset();
  audio_.reset();
  assets_.reset();
  if (gEngine == this) gEngine = previous_;
  Time::Install(previous_ ? &previous_->time_ : nullptr);
}

Engine* Engine::Current() { return gEngine; }

void Engine::Frame(float unscaledDelta) {
  // Preferences saved during the frame are written once, as it ends.
  Preferences::FrameScope preferencesSaveOnce;
  // A negative or NaN delta counts as zero, so unscaled time cannot run backwards.
  unscaledDelta = std::max(0.0f, unscaledDelta);
  TimeState& t = time_;
  t.unscaledDeltaTime = unscaledDelta;
  t.unscaledTime += unscaledDelta;
  // The cap applies after scaling: with the defaults, a 0.5 s hitch gives a deltaTime of 1/3 s
  // while unscaledDeltaTime stays 0.5.
  t.deltaTime = std::min(unscaledDelta * t.timeScale, t.maximumDeltaTime);
  t.time += t.deltaTime;

  world_->RunStarts();

  // Fixed steps: consume the scaled time in fixed slices; the cap drops time we cannot catch up.
  accumulator_ += t.deltaTime;
  int steps = 0;
  if (t.fixedDeltaTime > 0) {
    // A 0.05 s frame with 0.02 s slices runs two steps and carries about 0.01 s over. The small
    // tolerance keeps float rounding from postponing a step that is due.
    while (accumulator_ >= t.fixedDeltaTime - 1e-7 && steps < kMaxFixedStepsPerFrame) {
      accumulator_ -= t.fixedDeltaTime;
      t.fixedTime += t.fixedDeltaTime;
      t.inFixedStep = true;
      world_->RunFixedUpdate();
      physics_->Step(t.fixedDeltaTime);
      t.inFixedStep = false;
      physics_->DispatchContacts();
      world_->Sweep();
      ++steps;
    }
    // After hitting the cap, at most one slice stays owed, so the backlog does not grow from frame
    // to frame.
    if (steps == kMaxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, double(t.fixedDeltaTime));
  }
  lastFixedSteps = steps;

  ui_->ProcessPointer(*input_);
  world_->RunUpdate();
  routines_->Tick();
  tweens_->Tick(t.deltaTime, t.unscaledDeltaTime);
  world_->RunLateUpdate();
  world_->Sweep();
  input_->EndFrame();
  ++t.frameCount;

  if (renderer_ && drawFrames) Render();
}

void Engine::Render() {
  if (!renderer_) return;
  ui_->Layout();
  renderer_->BeginFrame(renderSystem_->clearColor);
  renderSystem_->DrawWorld(*renderer_, *world_);
  ui_->Draw(*renderer_);
  renderer_->EndFrame();
}

}  // namespace engine
