/*
 * Turns a skeleton's JSON document into a SkeletonModel, and provides the name lookups and key
 * sampling used on the result. ParseSkeleton clears the error list, lets Parser read the sections
 * in dependency order, then checks the slots' set-up attachments against the skins. Names in the
 * document become indices into the model's lists as they are read, so what is referred to must be
 * parsed first. Errors are collected rather than thrown, and a single one makes the result null.
 */
#include "engine/anim/SkeletonModel.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

// ---- skins ----

const RegionAttachment* Skin::Find(int slot, std::string_view name) const {
  // bySlot_ reaches only as far as the highest slot that was set, so a valid slot of the skeleton
  // can lie past its end; that simply means the skin has nothing there.
  if (slot < 0 || size_t(slot) >= bySlot_.size()) return nullptr;
  auto& m = bySlot_[slot];
  auto it = m.find(name);
  // The result points into this skin's own storage, so it must not outlive the skin.
  return it == m.end() ? nullptr : &it->second;
}

void Skin::Set(int slot, const RegionAttachment& attachment) {
  if (slot < 0) return;
  // Grows on demand: setting slot 5 in an empty skin makes six entries, the first five of them
  // empty.
  if (size_t(slot) >= bySlot_.size()) bySlot_.resize(slot + 1);
  // Keyed by the attachment's own name, so a second one with the same slot and name replaces the
  // first.
  bySlot_[slot][attachment.name] = attachment;
}

// Entries of `other` win over those with the same slot and name, so when skins are merged the
// order of the calls decides.
void Skin::AddAll(const Skin& other) {
  for (size_t s = 0; s < other.bySlot_.size(); ++s)
    for (auto& [name, att] : other.bySlot_[s]) Set(int(s), att);
}

// Counts attachments over all slots, not the slots themselves.
size_t Skin::size() const {
  size_t n = 0;
  for (auto& m : bySlot_) n += m.size();
  return n;
}

// ---- sampling ----

float CurveFactor(CurveType curve, float p) {
  // Keeps the factor within 0 to 1, so no curve can overshoot the two keys it blends.
  p = Clamp01(p);
  switch (curve) {
    // A factor of 0 for the whole segment holds the left key's value until the next key is
    // reached.
    case CurveType::Stepped: return 0;
    // Eases in and out: p = 0.25 gives 0.0625 * 2.5 = 0.15625, and p = 0.5 gives 0.5.
    case CurveType::Smooth: return p * p * (3 - 2 * p);
    case CurveType::Linear: break;
  }
  return p;
}

namespace {
// Segment of `keys` holding `time`: i with keys[i].time <= time < keys[i + 1].time and the
// factor between them. i == size - 1 (factor 0) at or after the last key, 0 before the first.
template <class K>
size_t Segment(const std::vector<K>& keys, float time, float& factor) {
  // `keys` must not be empty, since front() and back() are read next, and must be in ascending
  // time for the search; the Sample functions check the first, and Parser the second.
  factor = 0;
  if (time <= keys.front().time) return 0;
  if (time >= keys.back().time) return keys.size() - 1;
  // Finds the first key later than `time`, so the one before it starts the segment. Keys at 0, 1
  // and 3 with time 1.5: the search stops at index 2, i = 1, the span is 2 and the linear factor
  // is 0.25. If keys inside the list share a time, the last of them is taken, which makes a jump.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
  size_t i = size_t(it - keys.begin()) - 1;
  float span = keys[i + 1].time - keys[i].time;
  // The curve belongs to the key on the left and shapes the way from it to the next.
  factor = span > 0 ? CurveFactor(keys[i].curve, (time - keys[i].time) / span) : 0;
  return i;
}
}  // namespace

float Sample(const std::vector<FloatKey>& keys, float time) {
  if (keys.empty()) return 0;
  float f;
  size_t i = Segment(keys, time, f);
  // The test on f also guards the index: at or after the last key i is the final element and f is
  // 0, so keys[i + 1] must not be read. The other Sample overloads rely on the same rule.
  return f > 0 ? Lerp(keys[i].value, keys[i + 1].value, f) : keys[i].value;
}

Vec2 Sample(const std::vector<Vec2Key>& keys, float time) {
  if (keys.empty()) return {};
  float f;
  size_t i = Segment(keys, time, f);
  return f > 0 ? Vec2::Lerp(keys[i].value, keys[i + 1].value, f) : keys[i].value;
}

Color Sample(const std::vector<ColorKey>& keys, float time) {
  // White is the neutral tint, as colours are multiplied when drawn.
  if (keys.empty()) return Color::White();
  float f;
  size_t i = Segment(keys, time, f);
  return f > 0 ? Color::Lerp(keys[i].value, keys[i + 1].value, f) : keys[i].value;
}

int KeyIndex(const std::vector<AttachmentKey>& keys, float time) {
  // Gives the last key at or before `time`, with no blending. Keys at 0.5 and 1: time 0.2 gives
  // -1, 0.5 gives 0 and 2 gives 1. An empty list gives -1 as well, so the result must be checked
  // before it is used as an index.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AttachmentKey& k) { return t < k.time; });
  return int(it - keys.begin()) - 1;
}

// ---- model lookups ----

int SkeletonModel::FindBone(std::string_view name) const {
  // During parsing this sees only the bones added so far, which the parent check in Bones depends
  // on.
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return int(i);
  return -1;
}

int SkeletonModel::FindSlot(std::string_view name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return int(i);
  return -1;
}

const Skin* SkeletonModel::FindSkin(std::string_view name) const {
  for (auto& s : skins)
    if (s->name() == name) return s.get();
  return nullptr;
}

// The pointer leads into the model's own list, so it is good only while the model is alive and
// that list is unchanged.
const Animation* SkeletonModel::FindAnimation(std::string_view name) const {
  for (auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

// ---- parsing ----

namespace {
using nlohmann::json;

// Sizes beyond these are not skeletons a casual game draws; they are refused before any work.
constexpr size_t kMaxBones = 512, kMaxSlots = 512, kMaxKeys = 4096, kMaxNames = 1024;
// In seconds. The message in Time spells the limit out as 3600, so the two must change together.
constexpr float kMaxTime = 3600;

// Reads one document into a fresh model. A bad value is recorded through Fail and replaced by a
// default so that reading can go on, which lets one run report many errors; the half-wrong model
// is never returned.
class Parser {
 public:
  Parser(std::vector<std::string>& errors, SpriteResolver resolve) : errors_(errors), resolve_(resolve) {}

  std::shared_ptr<SkeletonModel> Run(const json& doc) {
    auto m = std::make_shared<SkeletonModel>();
    m_ = m.get();
    // The comma expression records the error and then yields the null that is returned; the
    // helpers below use the same form.
    if (!doc.is_object()) return Fail("", "the skeleton must be a JSON object"), nullptr;
    // The order of these calls matters: slots look up bones, skins look up slots, and animations
    // look up bones, slots, skins and events.
    Bones(Member(doc, "bones", ""));
    Slots(Member(doc, "slots", ""));
    // An absent section is read as an empty object, so the default skin is still created. A null
    // is not the same as absent here: Map reports it as an error.
    Skins(doc.contains("skins") ? doc["skins"] : json::object());
    Events(doc.contains("events") ? doc["events"] : json::object());
    if (doc.contains("animations")) Animations(doc["animations"]);
    // Any entry refuses the model, so the list must be empty when Run starts; ParseSkeleton sees
    // to that.
    if (!errors_.empty()) return nullptr;
    return m;
  }

 private:
  void Fail(const std::string& path, const std::string& message) {
    // The cap keeps a badly broken file from flooding the log. Errors beyond it are dropped, but
    // the list is then not empty, so the refusal stands.
    if (errors_.size() < 64) errors_.push_back((path.empty() ? "<root>" : path) + ": " + message);
  }

  const json& Member(const json& obj, const char* name, const std::string& path) {
    // A static null gives the returned reference something that outlives the call. Bones and Slots
    // stop quietly on it, because "missing" has been recorded by then.
    static const json kNull;
    if (!obj.is_object() || !obj.contains(name)) {
      Fail(Join(path, name), "missing");
      return kNull;
    }
    return obj[name];
  }
  static std::string Join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "." + name; }
  static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

  // An absent field takes `def` without complaint, while a present one of the wrong type or beyond
  // 1e7 in size is an error, null included.
  float Number(const json& obj, const char* name, float def, const std::string& path) {
    if (!obj.contains(name)) return def;
    const json& v = obj[name];
    if (!v.is_number()) return Fail(Join(path, name), "expected a number"), def;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e7) return Fail(Join(path, name), "number out of range"), def;
    return float(d);
  }
  // Only JSON integers pass: 3 is accepted, 3.0 is refused.
  int Integer(const json& obj, const char* name, int def, const std::string& path) {
    if (!obj.contains(name)) return def;
    const json& v = obj[name];
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
      return Fail(Join(path, name), "expected a 32-bit integer"), def;
    return int(v.get<int64_t>());
  }
  std::string String(const json& obj, const char* name, const std::string& def, const std::string& path, bool nullable = false) {
    if (!obj.contains(name)) return def;
    const json& v = obj[name];
    // Gives an empty string rather than `def`; the callers that allow null use it for "no
    // attachment".
    if (nullable && v.is_null()) return {};
    if (!v.is_string()) return Fail(Join(path, name), "expected a string"), def;
    return v.get<std::string>();
  }
  Color ColorOf(const json& obj, const char* name, const std::string& path) {
    if (!obj.contains(name)) return Color::White();
    const json& v = obj[name];
    if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      // All characters after '#' are checked first, so stoul cannot throw. "#FF8000" has 7
      // characters and is passed as 0xFF8000 with false; "#FF800080" has 9 and is passed as
      // 0xFF800080 with true, its last two digits being the alpha.
      if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
        return Color::Hex(uint32_t(std::stoul(s.substr(1), nullptr, 16)), s.size() == 9);
    }
    Fail(Join(path, name), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return Color::White();
  }
  // For an entry that is not an object this records the error and returns an empty name, but the
  // caller must still skip the entry itself.
  std::string Name(const json& obj, const std::string& path) {
    if (!obj.is_object()) return Fail(path, "expected an object"), std::string();
    std::string n = String(obj, "name", "", path);
    if (n.empty()) Fail(Join(path, "name"), "missing or empty");
    return n;
  }
  float Time(const json& key, const std::string& path, float last, size_t i) {
    float t = Number(key, "time", 0, path);
    if (t < 0 || t > kMaxTime) Fail(Join(path, "time"), "must be within [0, 3600] seconds");
    // Equal times are allowed: 0, 0.5, 0.5, 1 passes, and the doubled key makes a sudden change. A
    // key without a time counts as 0, so it fails here after any later key.
    if (i > 0 && t < last) Fail(Join(path, "time"), "keys must be in ascending time");
    return t;
  }
  CurveType Curve(const json& key, const std::string& path) {
    std::string c = String(key, "curve", "linear", path);
    if (c == "linear") return CurveType::Linear;
    if (c == "stepped") return CurveType::Stepped;
    if (c == "smooth") return CurveType::Smooth;
    Fail(Join(path, "curve"), "must be \"linear\", \"stepped\" or \"smooth\"");
    return CurveType::Linear;
  }
  bool List(const json& v, const std::string& path, size_t max) {
    if (!v.is_array()) return Fail(path, "expected a list"), false;
    if (v.size() > max) return Fail(path, "too many entries"), false;
    return true;
  }
  bool Map(const json& v, const std::string& path) {
    if (!v.is_object()) return Fail(path, "expected an object"), false;
    // Applies to each object on its own, so skins, slots within a skin and attachments within a
    // slot each have the full allowance.
    if (v.size() > kMaxNames) return Fail(path, "too many entries"), false;
    return true;
  }

  void Bones(const json& list) {
    if (list.is_null() || !List(list, "bones", kMaxBones)) return;
    if (list.empty()) Fail("bones", "a skeleton needs at least one bone");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string p = Index("bones", i);
      const json& b = list[i];
      BoneData d;
      d.name = Name(b, p);
      // Skipping shifts the indices of the bones that follow, which does no harm because Name has
      // recorded an error and the model will be refused.
      if (!b.is_object()) continue;
      if (!d.name.empty() && m_->FindBone(d.name) >= 0) Fail(Join(p, "name"), "duplicate bone \"" + d.name + "\"");
      if (b.contains("parent") && !b["parent"].is_null()) {
        std::string parent = String(b, "parent", "", p);
        // The bone itself is not in the list yet, so a parent always has a lower index than its
        // child. That rules out cycles and lets parents be handled before children in one forward
        // pass.
        d.parent = m_->FindBone(parent);
        if (d.parent < 0) Fail(Join(p, "parent"), "unknown bone \"" + parent + "\" (parents come first)");
      }
      d.x = Number(b, "x", 0, p);
      d.y = Number(b, "y", 0, p);
      d.rotation = Number(b, "rotation", 0, p);
      d.scaleX = Number(b, "scaleX", 1, p);
      d.scaleY = Number(b, "scaleY", 1, p);
      d.length = Number(b, "length", 0, p);
      m_->bones.push_back(std::move(d));
    }
  }

  // A slot's position in this list becomes the index that skins and slot timelines store.
  void Slots(const json& list) {
    if (list.is_null() || !List(list, "slots", kMaxSlots)) return;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string p = Index("slots", i);
      const json& s = list[i];
      SlotData d;
      d.name = Name(s, p);
      if (!s.is_object()) continue;
      if (!d.name.empty() && m_->FindSlot(d.name) >= 0) Fail(Join(p, "name"), "duplicate slot \"" + d.name + "\"");
      std::string bone = String(s, "bone", "", p);
      d.bone = m_->FindBone(bone);
      if (d.bone < 0) Fail(Join(p, "bone"), "unknown bone \"" + bone + "\"");
      d.color = ColorOf(s, "color", p);
      // Missing and null both mean an empty slot. The name cannot be checked here, as the skins
      // are not read yet; ParseSkeleton does it at the end.
      d.attachment = String(s, "attachment", "", p, true);
      m_->slots.push_back(std::move(d));
    }
  }

  void Skins(const json& skins) {
    // The default skin is created first whatever the document holds, so it is at the front; a
    // "default" entry fills it instead of adding a second one.
    m_->skins.push_back(std::make_unique<Skin>("default"));
    if (!Map(skins, "skins")) return;
    for (auto it = skins.begin(); it != skins.end(); ++it) {
      std::string p = Join("skins", it.key());
      // The skins are held by pointer, so this one stays put when the list grows.
      Skin* skin = it.key() == "default" ? m_->skins.front().get()
                                         : m_->skins.emplace_back(std::make_unique<Skin>(it.key())).get();
      if (!Map(it.value(), p)) continue;
      for (auto s = it.value().begin(); s != it.value().end(); ++s) {
        std::string sp = Join(p, s.key());
        int slot = m_->FindSlot(s.key());
        if (slot < 0) {
          Fail(sp, "unknown slot \"" + s.key() + "\"");
          continue;
        }
        if (!Map(s.value(), sp)) continue;
        for (auto a = s.value().begin(); a != s.value().end(); ++a) {
          std::string ap = Join(sp, a.key());
          if (!a.value().is_object()) {
            Fail(ap, "expected an object");
            continue;
          }
          RegionAttachment r;
          r.name = a.key();
          r.spriteKey = String(a.value(), "sprite", "", ap);
          // Without a key or a resolver the sprite is null, which is an error below, so each
          // attachment of an accepted model had a sprite when it was parsed.
          r.sprite = r.spriteKey.empty() || !resolve_ ? nullptr : resolve_(r.spriteKey);
          if (!r.sprite) Fail(Join(ap, "sprite"), "unknown sprite \"" + r.spriteKey + "\"");
          r.x = Number(a.value(), "x", 0, ap);
          r.y = Number(a.value(), "y", 0, ap);
          r.rotation = Number(a.value(), "rotation", 0, ap);
          r.scaleX = Number(a.value(), "scaleX", 1, ap);
          r.scaleY = Number(a.value(), "scaleY", 1, ap);
          // 0 is allowed and leaves that axis to the sprite's own size, as AttachmentSize in
          // SkeletonInstance.cpp reads it.
          r.width = Number(a.value(), "width", 0, ap);
          r.height = Number(a.value(), "height", 0, ap);
          if (r.width < 0 || r.height < 0) Fail(ap, "width and height must not be negative");
          skin->Set(slot, r);
        }
      }
    }
  }

  void Events(const json& events) {
    if (!Map(events, "events")) return;
    for (auto it = events.begin(); it != events.end(); ++it) {
      std::string p = Join("events", it.key());
      EventData e;
      e.name = it.key();
      if (!it.value().is_object()) {
        Fail(p, "expected an object");
        continue;
      }
      // These three values are defaults, used by event keys that do not give their own.
      e.intValue = Integer(it.value(), "int", 0, p);
      e.floatValue = Number(it.value(), "float", 0, p);
      e.stringValue = String(it.value(), "string", "", p);
      m_->events.push_back(std::move(e));
    }
  }

  // Reads any kind of timeline: the time is handled here, and `fill` reads the fields that belong
  // to the key type K.
  template <class K, class Fill>
  void Keys(const json& list, const std::string& path, std::vector<K>& out, float& duration, Fill fill) {
    if (!List(list, path, kMaxKeys)) return;
    float last = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string p = Index(path, i);
      const json& k = list[i];
      if (!k.is_object()) {
        Fail(p, "expected an object");
        continue;
      }
      K key;
      key.time = last = Time(k, p, last, i);
      fill(key, k, p);
      // Shared by all timelines of an animation, so its length is the latest key in any of them:
      // rotation ending at 1 and colour at 1.5 gives 1.5. The document has no length field of its
      // own, so a pause at the end needs a key there.
      duration = std::max(duration, key.time);
      out.push_back(std::move(key));
    }
  }

  void Animations(const json& anims) {
    if (!Map(anims, "animations")) return;
    for (auto it = anims.begin(); it != anims.end(); ++it) {
      std::string p = Join("animations", it.key());
      Animation a;
      a.name = it.key();
      const json& body = it.value();
      if (!body.is_object()) {
        Fail(p, "expected an object");
        continue;
      }
      if (body.contains("bones") && Map(body["bones"], Join(p, "bones")))
        for (auto b = body["bones"].begin(); b != body["bones"].end(); ++b) {
          std::string bp = Join(Join(p, "bones"), b.key());
          BoneTimeline t;
          t.bone = m_->FindBone(b.key());
          if (t.bone < 0) {
            Fail(bp, "unknown bone \"" + b.key() + "\"");
            continue;
          }
          if (!Map(b.value(), bp)) continue;
          for (auto k = b.value().begin(); k != b.value().end(); ++k) {
            std::string kp = Join(bp, k.key());
            if (k.key() == "rotate")
              Keys(k.value(), kp, t.rotate, a.duration, [&](FloatKey& key, const json& j, const std::string& jp) {
                key.value = Number(j, "angle", 0, jp);
                key.curve = Curve(j, jp);
              });
            else if (k.key() == "translate" || k.key() == "scale") {
              // The neutral value for an axis left out: {"x": 2} means (2, 1) for scale and (2, 0)
              // for translate.
              float def = k.key() == "scale" ? 1.0f : 0.0f;
              Keys(k.value(), kp, k.key() == "scale" ? t.scale : t.translate, a.duration,
                   [&](Vec2Key& key, const json& j, const std::string& jp) {
                     key.value = {Number(j, "x", def, jp), Number(j, "y", def, jp)};
                     key.curve = Curve(j, jp);
                   });
            } else
              Fail(kp, "unknown bone timeline (rotate, translate or scale)");
          }
          a.bones.push_back(std::move(t));
        }
      if (body.contains("slots") && Map(body["slots"], Join(p, "slots")))
        for (auto s = body["slots"].begin(); s != body["slots"].end(); ++s) {
          std::string sp = Join(Join(p, "slots"), s.key());
          SlotTimeline t;
          t.slot = m_->FindSlot(s.key());
          if (t.slot < 0) {
            Fail(sp, "unknown slot \"" + s.key() + "\"");
            continue;
          }
          if (!Map(s.value(), sp)) continue;
          for (auto k = s.value().begin(); k != s.value().end(); ++k) {
            std::string kp = Join(sp, k.key());
            if (k.key() == "attachment")
              Keys(k.value(), kp, t.attachment, a.duration, [&](AttachmentKey& key, const json& j, const std::string& jp) {
                key.name = String(j, "name", "", jp, true);
                // Any skin will do, since the skin can be changed while the animation plays; an
                // empty name needs no match.
                if (!key.name.empty() && !AnySkinHas(t.slot, key.name))
                  Fail(Join(jp, "name"), "no skin has attachment \"" + key.name + "\" in slot \"" + s.key() + "\"");
              });
            else if (k.key() == "color")
              Keys(k.value(), kp, t.color, a.duration, [&](ColorKey& key, const json& j, const std::string& jp) {
                key.value = ColorOf(j, "color", jp);
                key.curve = Curve(j, jp);
              });
            else
              Fail(kp, "unknown slot timeline (attachment or color)");
          }
          a.slots.push_back(std::move(t));
        }
      if (body.contains("events"))
        Keys(body["events"], Join(p, "events"), a.events, a.duration, [&](EventKey& key, const json& j, const std::string& jp) {
          std::string name = String(j, "name", "", jp);
          auto e = std::find_if(m_->events.begin(), m_->events.end(), [&](const EventData& d) { return d.name == name; });
          if (e == m_->events.end()) {
            Fail(Join(jp, "name"), "unknown event \"" + name + "\"");
            // Keys still appends this key without an event index. The last loop of Animations runs
            // only when there are no errors, so that index is not used.
            return;
          }
          key.event = int(e - m_->events.begin());
          // Falls back to the event's own value: an event with "int": 5 gives 5 for a key that
          // leaves it out and 7 for one that says 7.
          key.intValue = Integer(j, "int", e->intValue, jp);
          key.floatValue = Number(j, "float", e->floatValue, jp);
          key.stringValue = String(j, "string", e->stringValue, jp);
        });
      m_->animations.push_back(std::move(a));
    }
    // Names point into the event table, which no longer grows.
    if (errors_.empty())
      for (auto& a : m_->animations)
        for (auto& k : a.events) k.name = &m_->events[k.event].name;
  }

  bool AnySkinHas(int slot, const std::string& name) const {
    for (auto& s : m_->skins)
      if (s->Find(slot, name)) return true;
    return false;
  }

  std::vector<std::string>& errors_;
  SpriteResolver resolve_;
  // Borrowed from the shared pointer in Run, so it is valid only while Run is working.
  SkeletonModel* m_ = nullptr;
};
}  // namespace

std::shared_ptr<const SkeletonModel> ParseSkeleton(const nlohmann::json& doc, std::vector<std::string>& errors,
                                                   SpriteResolver resolveSprite) {
  errors.clear();
  Parser p(errors, resolveSprite);
  auto m = p.Run(doc);
  if (m) {
    // Set-up attachments must exist in the default skin (skins may only replace them).
    for (size_t i = 0; i < m->slots.size(); ++i)
      if (!m->slots[i].attachment.empty() && !m->defaultSkin().Find(int(i), m->slots[i].attachment)) {
        // A name the default skin lacks is still accepted when another skin has it for the same
        // slot; one found in no skin refuses the model.
        bool inAny = false;
        for (auto& s : m->skins) inAny = inAny || s->Find(int(i), m->slots[i].attachment);
        if (!inAny)
          errors.push_back("slots[" + std::to_string(i) + "].attachment: no skin has \"" + m->slots[i].attachment + "\"");
      }
    if (!errors.empty()) return nullptr;
  }
  return m;
}

}  // namespace engine
