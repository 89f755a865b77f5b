/*
 * Helpers over a UI skeleton component that read animation lengths, start or queue animations,
 * change skins and swap slot attachments. The four skin calls all end in the local Dress and
 * differ only in whether the pose is applied at once, and the single-attachment call forwards to
 * the list form. OnComplete is a timer measured from the track's current animation, so the
 * animation has to be on its track before the callback is requested.
 */
#include "home/build/SpineCommon.h"

#include <spdlog/spdlog.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonModel.h"
#include "engine/core/Object.h"
#include "framework/runner/App.h"

namespace game {

namespace {
// The slots are reset after the skin is replaced because they may still hold attachments from the
// earlier skin. With `update` false the caller decides when the pose is applied.
engine::SkeletonGraphic* Dress(engine::SkeletonGraphic* graphic, const std::vector<std::string>& names, bool update) {
  if (!graphic) return graphic;
  engine::Skeleton* skeleton = graphic->skeleton();
  if (!skeleton) return graphic;
  skeleton->SetSkins(names);  // a fresh skin of exactly these
  skeleton->SetSlotsToSetupPose();
  if (update) graphic->ApplyNow();
  return graphic;
}
}  // namespace

// A null component or a missing skeleton also gives 0, so the result alone does not tell a missing
// animation from an empty one.
float SpineCommon::Duration(engine::SkeletonGraphic* graphic, const std::string& name) {
  engine::Skeleton* skeleton = graphic ? graphic->skeleton() : nullptr;
  const engine::Animation* a = skeleton ? skeleton->model().FindAnimation(name) : nullptr;
  return a ? a->duration : 0.f;
}

float SpineCommon::Duration(engine::SkeletonGraphic* graphic, int track) {
  engine::AnimationState* state = graphic ? graphic->state() : nullptr;
  if (!state) return 0.f;
  engine::TrackEntryHandle entry = state->GetCurrent(track);
  return entry ? entry->animation().duration : 0.f;
}

// The length is read once, here, and the delay counts from this call: for a 1.2 s animation
// already 0.5 s in, the callback comes 1.2 s from now. A later animation change does not move the
// timer, a looping animation gets one callback, and an empty track means a delay of 0.
engine::SkeletonGraphic* SpineCommon::OnComplete(engine::SkeletonGraphic* graphic, std::function<void()> callback,
                                                 int track) {
  if (!graphic || !callback) return graphic;
  engine::Ref<engine::SkeletonGraphic> ref(graphic);
  App::Delay(Duration(graphic, track), [ref, callback = std::move(callback)] {
    if (ref.Get()) callback();
  });
  return graphic;
}

// The starting fields are set before Initialize(true) so that the re-initialisation finds the new
// animation and loop flag. It also returns to the set-up skin, so a run-time skin has to be put on
// after Play.
engine::SkeletonGraphic* SpineCommon::Play(engine::SkeletonGraphic* graphic, const std::string& name, bool loop,
                                           int track) {
  if (!graphic) return graphic;
  graphic->ClearTracks();
  graphic->startingAnimation = name;
  graphic->startingLoop = loop;
  graphic->SetAnimation(track, name, loop);
  graphic->ApplyNow();
  graphic->Initialize(true);
  return graphic;
}

// Nothing is cleared or re-initialised, so other tracks and a run-time skin stay as they are.
engine::SkeletonGraphic* SpineCommon::PlayOnly(engine::SkeletonGraphic* graphic, const std::string& name, bool loop,
                                               int track) {
  if (!graphic) return graphic;
  graphic->startingAnimation = name;
  graphic->SetAnimation(track, name, loop);
  return graphic;
}

engine::SkeletonGraphic* SpineCommon::AddAnimation(engine::SkeletonGraphic* graphic, int track, const std::string& name,
                                                   bool loop, float delay, float mixDuration) {
  if (!graphic) return graphic;
  engine::TrackEntryHandle entry = graphic->AddAnimation(track, name, loop, delay);
  if (entry) entry->mixDuration = mixDuration;
  return graphic;
}

engine::SkeletonGraphic* SpineCommon::SetSkin(engine::SkeletonGraphic* graphic, const std::string& skinName) {
  return Dress(graphic, {skinName}, true);
}

engine::SkeletonGraphic* SpineCommon::SetSkin(engine::SkeletonGraphic* graphic,
                                              const std::vector<std::string>& skinNames) {
  // The skin is made at run time; a later re-initialisation starts again from the set-up skin
  // (the engine's initial skin names one of the skeleton's own skins).
  return Dress(graphic, skinNames, true);
}

// Replaces the earlier skin just as SetSkin does, but without ApplyNow.
engine::SkeletonGraphic* SpineCommon::MixSkin(engine::SkeletonGraphic* graphic, const std::string& skinName) {
  return Dress(graphic, {skinName}, false);
}

engine::SkeletonGraphic* SpineCommon::MixSkin(engine::SkeletonGraphic* graphic,
                                              const std::vector<std::string>& skinNames) {
  return Dress(graphic, skinNames, false);
}

engine::SkeletonGraphic* SpineCommon::ChangeAttachment(engine::SkeletonGraphic* graphic, const std::string& slot,
                                                       const std::string& attachment) {
  return ChangeAttachment(graphic, slot, std::vector<std::string>{attachment});
}

// An empty list leaves the slot as it is rather than clearing it. The pose is applied once, after
// the last name.
engine::SkeletonGraphic* SpineCommon::ChangeAttachment(engine::SkeletonGraphic* graphic, const std::string& slot,
                                                       const std::vector<std::string>& attachments) {
  engine::Skeleton* skeleton = graphic ? graphic->skeleton() : nullptr;
  if (!skeleton || attachments.empty()) return graphic;
  for (const std::string& name : attachments) skeleton->SetAttachment(slot, name);
  graphic->ApplyNow();
  return graphic;
}

}  // namespace game
