#pragma once
// The parsed, immutable description of a skeleton: bones, slots, skins with their attachments,
// named events and animations. Runtime skeletons share one model; reloading a SkeletonData asset
// swaps in a new model while the old one lives on in the skeletons still built from it.
//
// File format (content/skeletons/<name>.json, read through the SkeletonData asset):
// {
//   "type": "SkeletonData",
//   "bones": [                               // parents come before their children
//     {"name": "root"},
//     {"name": "body", "parent": "root", "x": 0, "y": 40, "rotation": 0, "scaleX": 1, "scaleY": 1, "length": 90}
//   ],
//   "slots": [                               // list order is draw order, back to front
//     {"name": "body", "bone": "body", "color": "#ffffff", "attachment": "body"}   // attachment: null or absent = none
//   ],
//   "skins": {                               // skin -> slot -> attachment name -> region
//     "default": {"body": {"body": {"sprite": "sprites/anim/king_body", "x": 0, "y": 0, "rotation": 0,
//                                   "scaleX": 1, "scaleY": 1, "width": 120, "height": 140}}}
//   },                                       // width/height 0 or absent: the sprite's own size
//   "events": {"step": {"int": 0, "float": 0, "string": ""}},   // defaults of each named event
//   "animations": {
//     "walk": {
//       "bones": {"body": {
//          "rotate":    [{"time": 0, "angle": 0, "curve": "smooth"}, {"time": 0.5, "angle": 8}],  // added to set-up
//          "translate": [{"time": 0, "x": 0, "y": 0}],                                           // added to set-up
//          "scale":     [{"time": 0, "x": 1, "y": 1}]}},                                         // times set-up
//       "slots": {"face": {"attachment": [{"time": 0, "name": "face_happy"}],                    // name null: hide
//                          "color": [{"time": 0, "color": "#ffffffff"}]}},
//       "events": [{"time": 0.25, "name": "step", "int": 1, "float": 0.5, "string": "left"}]
//     }
//   }
// }
// Key times are seconds, ascending. "curve" (of the segment from this key to the next) is
// "linear" (default), "stepped" or "smooth" (smoothstep). An animation lasts until its last key
// or event. A skin named "default" is always there (empty when not given).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

struct BoneData {
  std::string name;
  int parent = -1;  // index of a bone before this one, -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color color = Color::White();
  std::string attachment;  // empty: no attachment at set-up
};

/// A textured rectangle centred on its offset from the slot's bone.
struct RegionAttachment {
  std::string name;
  std::string spriteKey;
  Sprite* sprite = nullptr;  // assets live as long as their database
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

/// Attachments by slot index, then by attachment name.
class Skin {
 public:
  explicit Skin(std::string name = {}) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  /// The attachment `name` of slot `slot`, or nullptr.
  const RegionAttachment* Find(int slot, std::string_view name) const;
  /// Adds or replaces an attachment.
  void Set(int slot, const RegionAttachment& attachment);
  /// Copies every attachment of `other` over this skin's.
  void AddAll(const Skin& other);
  size_t size() const;

 private:
  std::string name_;
  std::vector<std::map<std::string, RegionAttachment, std::less<>>> bySlot_;
};

enum class CurveType { Linear, Stepped, Smooth };

struct FloatKey {
  float time = 0;
  float value = 0;
  CurveType curve = CurveType::Linear;
};
struct Vec2Key {
  float time = 0;
  Vec2 value{};
  CurveType curve = CurveType::Linear;
};
struct ColorKey {
  float time = 0;
  Color value = Color::White();
  CurveType curve = CurveType::Linear;
};
struct AttachmentKey {
  float time = 0;
  std::string name;  // empty: hide the slot
};

/// Interpolation factor of `curve` at `p` in [0, 1].
float CurveFactor(CurveType curve, float p);
/// Value of a keyed track at `time`: the first key's value before it, the last after it.
float Sample(const std::vector<FloatKey>& keys, float time);
Vec2 Sample(const std::vector<Vec2Key>& keys, float time);
Color Sample(const std::vector<ColorKey>& keys, float time);
/// Index of the last attachment key at or before `time`, -1 before the first.
int KeyIndex(const std::vector<AttachmentKey>& keys, float time);

struct BoneTimeline {
  int bone = 0;
  std::vector<FloatKey> rotate;
  std::vector<Vec2Key> translate;
  std::vector<Vec2Key> scale;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

/// One keyed event of an animation, with its values (the event's defaults unless overridden).
struct EventKey {
  float time = 0;
  int event = 0;  // index into SkeletonModel::events
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  const std::string* name = nullptr;  // the event's name, owned by the model
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  // by time
};

struct SkeletonModel {
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<std::unique_ptr<Skin>> skins;  // skins[0] is "default"
  std::vector<EventData> events;
  std::vector<Animation> animations;

  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  const Animation* FindAnimation(std::string_view name) const;
  const Skin& defaultSkin() const { return *skins.front(); }
};

/// Finds the sprite for an attachment's key (nullptr: unknown key).
using SpriteResolver = Sprite* (*)(const std::string& key);

/// Builds a model from a skeleton document. On any error returns nullptr and fills `errors` with
/// "<json path>: <message>" lines; a half-valid skeleton is refused as a whole.
std::shared_ptr<const SkeletonModel> ParseSkeleton(const nlohmann::json& doc, std::vector<std::string>& errors,
                                                   SpriteResolver resolveSprite);

}  // namespace engine
