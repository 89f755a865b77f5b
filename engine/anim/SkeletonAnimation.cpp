/*
 * Plays and draws a skeleton in the world, leaving the skeleton and its animation state to core_.
 * The first build happens in Awake, on first use, on first draw or in Start, whichever comes first
 * with data set, and initialized_ keeps it from repeating. After that Update advances core_ every
 * frame, and DrawWorld draws while the component is registered with the render system.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <spdlog/spdlog.h>

#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"

namespace engine {

void SkeletonAnimation::Reflect(TypeBuilder<SkeletonAnimation>& t) {
  t.Field("skeletonData", &SkeletonAnimation::skeletonData)
      .Field("startingAnimation", &SkeletonAnimation::startingAnimation)
      .Field("startingLoop", &SkeletonAnimation::startingLoop)
      .Field("initialFlipX", &SkeletonAnimation::initialFlipX)
      .Field("initialFlipY", &SkeletonAnimation::initialFlipY)
      .Field("initialSkin", &SkeletonAnimation::initialSkin)
      .Field("defaultMix", &SkeletonAnimation::defaultMix)
      .Field("timeScale", &SkeletonAnimation::timeScale)
      .Field("sortingOrder", &SkeletonAnimation::sortingOrder)
      .Field("color", &SkeletonAnimation::color)
      .Field("unscaledTime", &SkeletonAnimation::unscaledTime);
  t.Method("Initialize", &SkeletonAnimation::Initialize).Method("ApplyNow", &SkeletonAnimation::ApplyNow);
}

// Filled by position, so the order has to follow SkeletonSetup's members. These values are handed
// over at Initialize, while timeScale, unscaledTime and color are read afresh every frame.
SkeletonSetup SkeletonAnimation::Setup() const {
  return {startingAnimation, startingLoop, initialFlipX, initialFlipY, initialSkin, defaultMix};
}

void SkeletonAnimation::Initialize(bool reload) {
  // Means that a build was tried, not that it worked, which is why callers also check
  // core_.valid(). Data assigned after a build without any needs an explicit Initialize.
  initialized_ = true;
  core_.Initialize(skeletonData.Get(), Setup(), reload, "SkeletonAnimation");
}

// Guards the forwarding calls below: they use core_'s pointers only when this returns true, and
// otherwise give an empty handle, false or nothing.
bool SkeletonAnimation::Ready(const char* what) {
  // Fields set in code after AddComponent: build on first use.
  if (!initialized_ && skeletonData) Initialize(false);
  if (core_.valid()) return true;
  spdlog::warn("[SkeletonAnimation] {} on '{}': no skeleton", what, gameObject() ? gameObject()->Name() : "");
  return false;
}

Skeleton* SkeletonAnimation::skeleton() {
  if (!initialized_ && skeletonData) Initialize(false);
  return core_.skeleton();
}

AnimationState* SkeletonAnimation::state() {
  if (!initialized_ && skeletonData) Initialize(false);
  return core_.state();
}

TrackEntryHandle SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  return Ready("SetAnimation") ? core_.state()->SetAnimation(track, name, loop) : TrackEntryHandle{};
}
TrackEntryHandle SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  return Ready("AddAnimation") ? core_.state()->AddAnimation(track, name, loop, delay) : TrackEntryHandle{};
}
void SkeletonAnimation::ClearTrack(int track) {
  if (Ready("ClearTrack")) core_.state()->ClearTrack(track);
}
void SkeletonAnimation::ClearTracks() {
  if (Ready("ClearTracks")) core_.state()->ClearTracks();
}
bool SkeletonAnimation::SetSkin(const std::string& name) { return Ready("SetSkin") && core_.skeleton()->SetSkin(name); }
bool SkeletonAnimation::MixSkins(const std::vector<std::string>& names) {
  return Ready("MixSkins") && core_.skeleton()->SetSkins(names);
}
void SkeletonAnimation::ApplyNow() {
  if (Ready("ApplyNow")) core_.ApplyNow();
}

void SkeletonAnimation::Awake() {
  if (skeletonData && !initialized_) Initialize(false);
}

void SkeletonAnimation::Start() {
  if (!initialized_) Initialize(false);  // logs when there is still no data
}

// The registered check prevents adding the drawable twice. With no current RenderSystem nothing is
// added, and nothing here tries again until the next enable.
void SkeletonAnimation::OnEnable() {
  if (!registered())
    if (RenderSystem* rs = RenderSystem::Current()) rs->Add(static_cast<WorldDrawable*>(this));
}

void SkeletonAnimation::OnDisable() { Unregister(); }

void SkeletonAnimation::Update() {
  core_.Update((unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale);
}

bool SkeletonAnimation::DrawWorld(Renderer& renderer, const CameraView& view) {
  if (!initialized_ && skeletonData) Initialize(false);  // drawn before its first Start
  if (!core_.valid() || color.a <= 0) return false;
  // Finds the view's transform by probing the origin and one unit along each axis. At 100 pixels
  // per unit with screen y down, ex is (100, 0) and ey is (0, -100).
  const Vec2 o = view.WorldToScreen({0, 0}), ex = view.WorldToScreen({1, 0}) - o, ey = view.WorldToScreen({0, 1}) - o;
  const Affine2 worldToScreen{ex.x, ex.y, ey.x, ey.y, o.x, o.y};
  // Read right to left: object space to world, then world to screen.
  return core_.Draw(renderer, worldToScreen * transform().LocalToWorld(), color, true) > 0;
}

}  // namespace engine
