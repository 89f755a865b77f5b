#pragma once
// The engine: world, time, physics, routines, tweens, audio, input, UI and the player loop.
// Frame(dt) runs one frame in the usual order:
//   starts, fixed steps (FixedUpdate, physics step, contact callbacks) with an accumulator and a
//   catch-up cap, input and pointer events, Update, routines, tweens, LateUpdate, end-of-frame
//   destruction, then render when a renderer is attached and the frame is wanted.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

class Physics2D;
class RoutineScheduler;
class TweenManager;
class Renderer;
class RenderSystem;
class Audio;
class Input;
class UISystem;
class AssetDatabase;

struct EngineConfig {
  float fixedDeltaTime = 0.02f;       // physics at 50 Hz
  float maximumDeltaTime = 1.0f / 3;  // at most this much scaled time per frame
  bool headless = true;
  std::string contentRoot;            // empty: the content/ folder of the source tree
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();

  static Engine* Current();

  World& world() { return *world_; }
  TimeState& time() { return time_; }
  Physics2D& physics() { return *physics_; }
  RoutineScheduler& routines() { return *routines_; }
  TweenManager& tweens() { return *tweens_; }
  Audio& audio() { return *audio_; }
  Input& input() { return *input_; }
  UISystem& ui() { return *ui_; }
  RenderSystem& renderSystem() { return *renderSystem_; }
  AssetDatabase& assets() { return *assets_; }
  const EngineConfig& config() const { return config_; }

  /// Attaches a renderer (not owned). Without one, frames are simulated only.
  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }
  /// When false, Frame() skips drawing (headless runs draw only frames they keep).
  bool drawFrames = true;

  /// Runs one frame that advances unscaled time by `unscaledDelta` seconds.
  void Frame(float unscaledDelta);
  /// Draws the current state once (no simulation).
  void Render();

  /// Fixed steps run by the last Frame() (tests and benchmarks).
  int lastFixedSteps = 0;

 private:
  EngineConfig config_;
  TimeState time_;
  double accumulator_ = 0;
  std::unique_ptr<AssetDatabase> assets_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<UISystem> ui_;
  std::unique_ptr<RenderSystem> renderSystem_;
  Renderer* renderer_ = nullptr;
  Engine* previous_ = nullptr;
};

}  // namespace engine
