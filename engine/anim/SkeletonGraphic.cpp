/*
 * Draws a skeleton inside a UI rectangle by building it through a SkeletonInstance and scaling its
 * measured box to fit. Initialize builds the instance from the public fields, and Fit then stores
 * the set-up box that Draw reads as fitBounds_. The build is lazy: accessors, operations and Draw
 * run it on first use once skeletonData is set, so they work before Awake or Start. Update only
 * moves the animation on; the box is measured again on a build or a skin change made through this
 * component.
 */
#include "engine/anim/SkeletonGraphic.h"

#include <spdlog/spdlog.h>

#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void SkeletonGraphic::Reflect(TypeBuilder<SkeletonGraphic>& t) {
  t.Base<Graphic>()
      .Field("skeletonData", &SkeletonGraphic::skeletonData)
      .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
      .Field("startingLoop", &SkeletonGraphic::startingLoop)
      .Field("initialFlipX", &SkeletonGraphic::initialFlipX)
      .Field("initialFlipY", &SkeletonGraphic::initialFlipY)
      .Field("initialSkin", &SkeletonGraphic::initialSkin)
      .Field("defaultMix", &SkeletonGraphic::defaultMix)
      .Field("timeScale", &SkeletonGraphic::timeScale)
      .Field("unscaledTime", &SkeletonGraphic::unscaledTime);
  t.Method("Initialize", &SkeletonGraphic::Initialize).Method("ApplyNow", &SkeletonGraphic::ApplyNow);
}

SkeletonSetup SkeletonGraphic::Setup() const {
  return {startingAnimation, startingLoop, initialFlipX, initialFlipY, initialSkin, defaultMix};
}

void SkeletonGraphic::Initialize(bool reload) {
  // Set before the build so that a failed one also counts as done; otherwise Draw would retry and
  // log a warning every frame. After a failure, or when skeletonData is changed later, Initialize
  // must be called again.
  initialized_ = true;
  if (core_.Initialize(skeletonData.Get(), Setup(), reload, "SkeletonGraphic")) Fit();
  else fitBounds_ = {};
}

void SkeletonGraphic::Fit() {
  // Measured in the set-up pose so the figure does not breathe with its animation.
  Skeleton* s = core_.skeleton();
  if (!s) return;
  s->SetToSetupPose();
  s->UpdateWorldTransform();
  fitBounds_ = core_.Bounds();
  // Measuring overwrote the current pose, so the animated one is put back.
  core_.ApplyNow();
}

bool SkeletonGraphic::Ready(const char* what) {
  if (!initialized_ && skeletonData) Initialize(false);
  if (core_.valid()) return true;
  spdlog::warn("[SkeletonGraphic] {} on '{}': no skeleton", what, gameObject() ? gameObject()->Name() : "");
  return false;
}

Skeleton* SkeletonGraphic::skeleton() {
  if (!initialized_ && skeletonData) Initialize(false);
  return core_.skeleton();
}

AnimationState* SkeletonGraphic::state() {
  if (!initialized_ && skeletonData) Initialize(false);
  return core_.state();
}

TrackEntryHandle SkeletonGraphic::SetAnimation(int track, const std::string& name, bool loop) {
  return Ready("SetAnimation") ? core_.state()->SetAnimation(track, name, loop) : TrackEntryHandle{};
}
TrackEntryHandle SkeletonGraphic::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  return Ready("AddAnimation") ? core_.state()->AddAnimation(track, name, loop, delay) : TrackEntryHandle{};
}
void SkeletonGraphic::ClearTrack(int track) {
  if (Ready("ClearTrack")) core_.state()->ClearTrack(track);
}
void SkeletonGraphic::ClearTracks() {
  if (Ready("ClearTracks")) core_.state()->ClearTracks();
}
bool SkeletonGraphic::SetSkin(const std::string& name) {
  // A skin can bring attachments of other sizes, so success refits the box; changing the skin
  // directly through skeleton() leaves the old box in use.
  if (!Ready("SetSkin") || !core_.skeleton()->SetSkin(name)) return false;
  Fit();
  return true;
}
bool SkeletonGraphic::MixSkins(const std::vector<std::string>& names) {
  if (!Ready("MixSkins") || !core_.skeleton()->SetSkins(names)) return false;
  Fit();
  return true;
}
void SkeletonGraphic::ApplyNow() {
  if (Ready("ApplyNow")) core_.ApplyNow();
}

void SkeletonGraphic::Awake() {
  Graphic::Awake();
  if (skeletonData && !initialized_) Initialize(false);
}

void SkeletonGraphic::Start() {
  // Unlike Awake, this does not test skeletonData, so a component left without data gets its
  // warning here, once.
  if (!initialized_) Initialize(false);
}

void SkeletonGraphic::Update() {
  core_.Update((unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale);
}

void SkeletonGraphic::Draw(Renderer& renderer, float alpha) {
  if (!initialized_ && skeletonData) Initialize(false);  // drawn before its first Start
  RectTransform* rt = rectTransform();
  if (!rt || !core_.valid() || fitBounds_.w <= 0 || fitBounds_.h <= 0) return;
  const Rect r = rt->rect();
  if (r.w <= 0 || r.h <= 0) return;
  // The smaller ratio keeps the whole box inside: a 100x200 box in a 200x100 rectangle gives
  // min(2, 0.5) = 0.5 and is drawn 50x100. The offsets in `fit` then bring the box centre onto the
  // rectangle centre.
  const float k = std::min(r.w / fitBounds_.w, r.h / fitBounds_.h);
  const Vec2 rc = r.Center(), bc = fitBounds_.Center();
  const Affine2 fit{k, 0, 0, k, rc.x - bc.x * k, rc.y - bc.y * k};
  // The rectangle's local space to the screen: through the world, then y flipped at the top.
  const Affine2 toScreen = Affine2{1, 0, 0, -1, 0, UISystem::ScreenHeight()} * transform().LocalToWorld();
  core_.Draw(renderer, toScreen * fit, FinalColor(alpha), false);
}

}  // namespace engine
