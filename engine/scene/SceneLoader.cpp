#include "engine/scene/SceneLoader.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/io/Files.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/Registry.h"

namespace engine {
namespace {

constexpr int kMaxPrefabDepth = 16;  // prefabs naming each other in a loop stop here

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buf;
  buf << in.rdbuf();
  out = buf.str();
  return true;
}

bool ParseDocument(const std::string& key, nlohmann::json& doc, LoadContext& ctx) {
  AssetDatabase* db = AssetDatabase::Current();
  if (!db) {
    ctx.Error("", "no content folder");
    return false;
  }
  std::string text;
  std::string path = db->PathOf(key + ".json");
  if (key.find("..") != std::string::npos || key.empty() || key[0] == '/') {
    ctx.Error("", "\"" + key + "\" is not a valid content key");
    return false;
  }
  if (!ReadFile(path, text)) {
    ctx.Error("", "file not found: " + path);
    return false;
  }
  // Nested past the limit is refused like malformed text: building, copying and writing a tree
  // recurse once per level.
  std::string error;
  if (!ParseJson(text, doc, error)) {
    ctx.Error("", "not valid JSON (" + error + ")");
    return false;
  }
  return true;
}

// The prefab `key` as a template: read and parsed on its first use, then kept by the content folder
// (until it reloads) and shared by every instance built from it.
std::shared_ptr<const nlohmann::json> PrefabDocument(const std::string& key, LoadContext& ctx) {
  AssetDatabase* db = AssetDatabase::Current();
  if (db)
    if (auto kept = db->PrefabDocument(key)) return kept;
  auto doc = std::make_shared<nlohmann::json>();
  if (!ParseDocument(key, *doc, ctx)) return nullptr;
  db->KeepPrefabDocument(key, doc);
  return doc;
}

// "a.b", or "b" at the top of a file.
std::string Member(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

class Builder {
 public:
  explicit Builder(LoadContext& ctx) : ctx_(ctx) {}

  std::unique_ptr<GameObject> Object(const nlohmann::json& j, const std::string& path, int depth) {
    if (!j.is_object()) {
      ctx_.Expected(path, "an object", j);
      return nullptr;
    }
    std::unique_ptr<GameObject> obj;
    if (j.contains("prefab")) {
      obj = PrefabInstance(j, path, depth);
      if (!obj) return nullptr;
    } else {
      obj = std::make_unique<GameObject>("GameObject");
    }
    Apply(*obj, j, path, depth);
    return obj;
  }

 private:
  // Sets the fields `j` names on `obj`. What `obj` already holds (a prefab's own components and
  // children) is overridden: the n-th entry of a component type sets fields on the object's n-th
  // component of that type, and a child entry sets fields on the first child of that name not yet
  // matched. Anything else is added.
  void Apply(GameObject& obj, const nlohmann::json& j, const std::string& path, int depth) {
    std::vector<engine::Component*> ownComponents;
    for (auto& c : obj.components()) ownComponents.push_back(c.get());
    std::vector<GameObject*> ownChildren;
    for (auto& ch : obj.children()) ownChildren.push_back(ch.get());
    std::string p;  // the field's path for messages; one buffer for all of them
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      const auto& v = it.value();
      if (k == "prefab") continue;
      if (path.empty()) p.assign(k);
      else p.assign(path).append(".").append(k);
      if (k == "generated") {
        // A note naming the tool that writes the file; nothing to build.
        if (!v.is_string()) ctx_.Expected(p, "the name of the tool that writes this file", v);
        continue;
      }
      if (k == "name") {
        std::string n = obj.Name();
        Codec<std::string>::Read(n, v, ctx_, p);
        obj.SetName(n);
      } else if (k == "active") {
        bool a = obj.activeSelf();
        Codec<bool>::Read(a, v, ctx_, p);
        obj.SetActive(a);
      } else if (k == "layer") {
        Codec<int>::Read(obj.layer, v, ctx_, p);
        if (obj.layer < 0 || obj.layer > 31) ctx_.Error(p, "layer must be 0..31");
      } else if (k == "tag") {
        Codec<std::string>::Read(obj.tag, v, ctx_, p);
      } else if (k == "keepAcrossScenes") {
        Codec<bool>::Read(obj.keepAcrossScenes, v, ctx_, p);
      } else if (k == "transform") {
        TransformFields(obj.transform(), v, p);
      } else if (k == "components") {
        if (!v.is_array()) {
          ctx_.Expected(p, "a list of components", v);
          continue;
        }
        std::map<const TypeInfo*, size_t> seen;
        std::string cp;
        for (size_t i = 0; i < v.size(); ++i) Component(obj, v[i], Indexed(cp, p, i), ownComponents, seen);
      } else if (k == "children") {
        if (!v.is_array()) {
          ctx_.Expected(p, "a list of objects", v);
          continue;
        }
        std::string cp;
        for (size_t i = 0; i < v.size(); ++i) {
          Indexed(cp, p, i);
          if (GameObject* own = MatchChild(v[i], ownChildren)) {
            Apply(*own, v[i], cp, depth);
          } else if (auto child = Object(v[i], cp, depth)) {
            obj.AddChild(std::move(child));
          }
        }
      } else {
        ctx_.Error(p, "unknown object field \"" + k + "\"");
      }
    }
  }

  // `base[i]` written into `out`, whose storage is reused from one entry to the next.
  static const std::string& Indexed(std::string& out, const std::string& base, size_t i) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    out.assign(base).append("[").append(digits, end).append("]");
    return out;
  }

  // The unmatched child an entry overrides: same name, and the entry names no prefab of its own
  // (such an entry is always a new instance). Taken out of `own` so each child matches once.
  static GameObject* MatchChild(const nlohmann::json& entry, std::vector<GameObject*>& own) {
    if (own.empty() || !entry.is_object() || entry.contains("prefab")) return nullptr;
    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string()) return nullptr;
    for (auto& c : own)
      if (c && c->Name() == name->get_ref<const std::string&>()) {
        GameObject* match = c;
        c = nullptr;
        return match;
      }
    return nullptr;
  }

  void TransformFields(Transform& t, const nlohmann::json& j, const std::string& path) {
    if (!j.is_object()) return ctx_.Expected(path, "{position, rotation, scale}", j);
    std::string p;
    for (auto it = j.begin(); it != j.end(); ++it) {
      p.assign(path).append(".").append(it.key());
      if (it.key() == "position") {
        Vec2 v = t.localPosition();
        Codec<Vec2>::Read(v, it.value(), ctx_, p);
        t.SetLocalPosition(v);
      } else if (it.key() == "rotation") {
        float r = t.localRotation();
        Codec<float>::Read(r, it.value(), ctx_, p);
        t.SetLocalRotation(r);
      } else if (it.key() == "scale") {
        Vec2 s = t.localScale();
        if (it.value().is_number()) s = {it.value().get<float>(), it.value().get<float>()};
        else Codec<Vec2>::Read(s, it.value(), ctx_, p);
        t.SetLocalScale(s);
      } else {
        ctx_.Error(p, "unknown transform field \"" + it.key() + "\"");
      }
    }
  }

  void Component(GameObject& obj, const nlohmann::json& j, const std::string& path, const std::vector<engine::Component*>& own,
                 std::map<const TypeInfo*, size_t>& seen) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      ctx_.Error(path, "expected a component {\"type\": ..., fields}");
      return;
    }
    const std::string& typeName = j["type"].get_ref<const std::string&>();
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type || type->kind != TypeKind::Component) {
      ctx_.Error(path + ".type", "unknown component type \"" + typeName + "\"");
      return;
    }
    engine::Component* target = nullptr;
    size_t n = seen[type]++;
    for (engine::Component* c : own)
      if (c->Type() == type && n-- == 0) {
        target = c;
        break;
      }
    std::unique_ptr<engine::Component> added;
    if (!target) {
      if (!type->createComponent) {
        ctx_.Error(path + ".type", "\"" + typeName + "\" cannot be created from data");
        return;
      }
      added = type->createComponent();
      target = added.get();
    }
    std::string p;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      if (k == "type") continue;
      p.assign(path).append(".").append(k);
      if (k == "enabled") {
        bool e = target->enabled();
        Codec<bool>::Read(e, it.value(), ctx_, p);
        target->SetEnabled(e);
        continue;
      }
      const FieldInfo* f = type->FindField(k);
      if (!f) {
        ctx_.Error(p, "\"" + typeName + "\" has no field \"" + k + "\"");
        continue;
      }
      f->read(target, it.value(), ctx_, p);
    }
    if (added) obj.AddComponent(std::move(added), type, type->hooks);
  }

  std::unique_ptr<GameObject> PrefabInstance(const nlohmann::json& j, const std::string& path, int depth) {
    if (!j["prefab"].is_string()) {
      ctx_.Expected(Member(path, "prefab"), "a prefab key", j["prefab"]);
      return nullptr;
    }
    std::string key = j["prefab"].get<std::string>();
    if (depth >= kMaxPrefabDepth) {
      ctx_.Error(Member(path, "prefab"), "prefabs nest too deep (a loop?) at \"" + key + "\"");
      return nullptr;
    }
    // The prefab wires its own references relative to its root, in a context of its own; the
    // instance's overrides are then read in this one (paths from this scene or prefab).
    LoadContext inner(key + ".json");
    std::shared_ptr<const nlohmann::json> doc = PrefabDocument(key, inner);
    if (!doc) {
      ctx_.Error(Member(path, "prefab"), inner.errors().front());
      return nullptr;
    }
    Builder b(inner);
    auto obj = b.Object(*doc, "", depth + 1);
    if (obj) {
      inner.prefabRoot = obj.get();
      inner.RunDeferred();
      obj->prefabKey = key;
    }
    for (auto& e : inner.errors()) ctx_.Error(Member(path, "prefab"), e);
    return inner.ok() ? std::move(obj) : nullptr;
  }

  LoadContext& ctx_;
};

void LogErrors(const std::vector<std::string>& errors) {
  for (auto& e : errors) spdlog::error("[SceneLoader] {}", e);
}

void DiscardScene(World& world, Scene* scene) {
  // The scene never activated, so this runs no lifecycle; the objects go at the next sweep.
  world.UnloadScene(scene);
}

}  // namespace

LoadResult SceneLoader::Load(World& world, const std::string& name, LoadSceneMode mode, bool activate) {
  LoadContext ctx("scenes/" + name + ".json");
  nlohmann::json doc;
  if (!ParseDocument("scenes/" + name, doc, ctx)) {
    LogErrors(ctx.errors());
    return {nullptr, ctx.errors()};
  }
  auto r = LoadJson(world, name, doc, ctx.file(), mode, activate);
  if (r.scene && AssetDatabase::Current()) r.scene->sourceFile = AssetDatabase::Current()->PathOf("scenes/" + name + ".json");
  return r;
}

LoadResult SceneLoader::LoadJson(World& world, const std::string& name, const nlohmann::json& doc, const std::string& file,
                                 LoadSceneMode mode, bool activate) {
  LoadContext ctx(file);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    ctx.Error("objects", "expected {\"objects\": [...]}");
    LogErrors(ctx.errors());
    return {nullptr, ctx.errors()};
  }
  Scene* scene = world.CreateScene(name, false);
  ctx.scene = scene;
  Builder b(ctx);
  const auto& objects = doc["objects"];
  for (size_t i = 0; i < objects.size(); ++i)
    if (auto obj = b.Object(objects[i], "objects[" + std::to_string(i) + "]", 0)) scene->AddRoot(std::move(obj));
  ctx.RunDeferred();
  if (!ctx.ok()) {
    DiscardScene(world, scene);
    LogErrors(ctx.errors());
    return {nullptr, ctx.errors()};
  }
  if (mode == LoadSceneMode::Single) world.UnloadAllExcept(scene);
  if (activate) world.ActivateScene(scene);
  return {scene, {}};
}

/// A prefab built once from its data and never placed; instances are copies of it.
struct PrefabTemplate {
  std::unique_ptr<GameObject> root;  // null when the prefab holds a value that cannot be copied
};

namespace {

// The parts of a tree that are its data: components built in code and not registered, and
// destroyed parts, are not (as when a tree is saved).
bool IsDataPart(const Component& c) { return c.Type() && !c.IsDestroyed(); }

// True when every component of the tree can be made anew and every field of it copied.
bool Copyable(const GameObject& obj) {
  for (const auto& c : obj.components()) {
    if (!IsDataPart(*c)) continue;
    const TypeInfo* type = c->Type();
    if (!type->createComponent) return false;
    for (const TypeInfo* ti = type; ti; ti = ti->base)
      for (const FieldInfo& f : ti->fields)
        if (!f.copy) return false;
  }
  for (const auto& ch : obj.children())
    if (!ch->IsDestroyed() && !Copyable(*ch)) return false;
  return true;
}

struct CopiedComponent {
  std::unique_ptr<Component> to;
  const Component* from;
  GameObject* owner;  // the copy's object that takes `to`
};

// The objects of `from` and its components, not yet attached and without their fields; `parts`
// and `made` list them.
std::unique_ptr<GameObject> CopyParts(const GameObject& from, CopyMap& parts, std::vector<CopiedComponent>& made) {
  auto obj = std::make_unique<GameObject>(from.Name());
  obj->SetActive(from.activeSelf());
  obj->layer = from.layer;
  obj->tag = from.tag;
  obj->keepAcrossScenes = from.keepAcrossScenes;
  obj->prefabKey = from.prefabKey;
  Transform& t = obj->transform();
  t.SetLocalPosition(from.transform().localPosition());
  t.SetLocalRotation(from.transform().localRotation());
  t.SetLocalScale(from.transform().localScale());
  parts.Add(from.Id(), obj.get());
  for (const auto& c : from.components()) {
    if (!IsDataPart(*c)) continue;
    std::unique_ptr<Component> copy = c->Type()->createComponent();
    copy->SetEnabled(c->enabled());
    parts.Add(c->Id(), copy.get());
    made.push_back({std::move(copy), c.get(), obj.get()});
  }
  for (const auto& ch : from.children())
    if (!ch->IsDestroyed()) obj->AddChild(CopyParts(*ch, parts, made));
  return obj;
}

// A copy of a tree: its parts, then every field (the base type's first), each component's fields
// before it joins its object, as when the tree is built from data.
std::unique_ptr<GameObject> CopyTemplate(const GameObject& templ) {
  // One set of lists for every copy; a copy makes no other copy while it runs.
  thread_local CopyMap parts;
  thread_local std::vector<CopiedComponent> made;
  thread_local std::vector<const TypeInfo*> chain;
  parts.Clear();
  made.clear();
  auto obj = CopyParts(templ, parts, made);
  for (CopiedComponent& c : made) {
    chain.clear();
    for (const TypeInfo* ti = c.from->Type(); ti; ti = ti->base) chain.push_back(ti);
    for (auto ti = chain.rbegin(); ti != chain.rend(); ++ti)
      for (const FieldInfo& f : (*ti)->fields) f.copy(c.to.get(), c.from, parts);
  }
  for (CopiedComponent& c : made) {
    const TypeInfo* type = c.from->Type();
    c.owner->AddComponent(std::move(c.to), type, type->hooks);
  }
  parts.Clear();
  made.clear();
  return obj;
}

}  // namespace

std::unique_ptr<GameObject> SceneLoader::BuildPrefab(const std::string& key, std::vector<std::string>* errors) {
  AssetDatabase* db = AssetDatabase::Current();
  if (!db) return BuildPrefabFromData(key, errors);
  if (const PrefabTemplate* kept = db->FindPrefabTemplate(key)) {
    if (kept->root) return CopyTemplate(*kept->root);
    return BuildPrefabFromData(key, errors);
  }
  auto obj = BuildPrefabFromData(key, errors);
  if (!obj) return nullptr;  // a bad prefab keeps no template and reports its errors each time
  auto kept = std::make_shared<PrefabTemplate>();
  if (!Copyable(*obj)) {
    db->KeepPrefabTemplate(key, std::move(kept));
    return obj;
  }
  kept->root = std::move(obj);
  db->KeepPrefabTemplate(key, kept);
  return CopyTemplate(*kept->root);
}

bool SceneLoader::IsCopiedFromTemplate(const std::string& key) {
  AssetDatabase* db = AssetDatabase::Current();
  const PrefabTemplate* kept = db ? db->FindPrefabTemplate(key) : nullptr;
  return kept && kept->root;
}

std::unique_ptr<GameObject> SceneLoader::BuildPrefabFromData(const std::string& key, std::vector<std::string>* errors) {
  LoadContext ctx(key + ".json");
  std::unique_ptr<GameObject> obj;
  if (std::shared_ptr<const nlohmann::json> doc = PrefabDocument(key, ctx)) {
    Builder b(ctx);
    obj = b.Object(*doc, "", 0);
    if (obj) {
      ctx.prefabRoot = obj.get();
      ctx.RunDeferred();
      obj->prefabKey = key;
    }
  }
  if (!ctx.ok()) {
    LogErrors(ctx.errors());
    if (errors) *errors = ctx.errors();
    return nullptr;
  }
  return obj;
}

GameObject* SceneLoader::Instantiate(const std::string& key, Scene* scene, GameObject* parent) {
  auto obj = BuildPrefab(key);
  if (!obj) return nullptr;
  if (parent) return parent->AddChild(std::move(obj));
  if (scene) return scene->AddRoot(std::move(obj));
  spdlog::error("[SceneLoader] Instantiate of '{}' has no scene or parent", key);
  return nullptr;
}

namespace {

std::vector<const Component*> DataComponents(const GameObject& obj) {
  std::vector<const Component*> out;
  for (auto& c : obj.components())
    if (c->Type() && !c->IsDestroyed()) out.push_back(c.get());  // built in code and not registered: not data
  return out;
}

std::vector<const GameObject*> LiveChildren(const GameObject& obj) {
  std::vector<const GameObject*> out;
  for (auto& ch : obj.children())
    if (!ch->IsDestroyed()) out.push_back(ch.get());
  return out;
}

nlohmann::json WriteComponent(const Component& c, SaveContext& ctx) {
  nlohmann::json cj;
  cj["type"] = c.Type()->name;
  if (!c.enabled()) cj["enabled"] = false;
  for (const TypeInfo* ti = c.Type(); ti; ti = ti->base)
    for (auto& f : ti->fields)
      if (!cj.contains(f.name)) cj[f.name] = f.write(&c, ctx);
  return cj;
}

nlohmann::json WriteTransform(const Transform& t) {
  return {{"position", {t.localPosition().x, t.localPosition().y}},
          {"rotation", t.localRotation()},
          {"scale", {t.localScale().x, t.localScale().y}}};
}

// Writes object trees. A prefab instance is written as {"prefab": key} plus what differs from a
// fresh copy of the prefab, in the override form the Builder reads back; an instance that lost
// one of its prefab's components or children cannot be said that way and is written in full.
class Writer {
 public:
  explicit Writer(SaveContext& ctx) : ctx_(ctx) {}

  nlohmann::json Object(const GameObject& obj, bool expand) {
    if (!expand && !obj.prefabKey.empty())
      if (auto j = Instance(obj)) return std::move(*j);
    nlohmann::json j;
    j["name"] = obj.Name();
    if (!obj.activeSelf()) j["active"] = false;
    if (obj.layer != 0) j["layer"] = obj.layer;
    if (!obj.tag.empty()) j["tag"] = obj.tag;
    if (obj.keepAcrossScenes) j["keepAcrossScenes"] = true;
    j["transform"] = WriteTransform(obj.transform());
    auto comps = nlohmann::json::array();
    for (const Component* c : DataComponents(obj)) comps.push_back(WriteComponent(*c, ctx_));
    if (!comps.empty()) j["components"] = std::move(comps);
    auto children = nlohmann::json::array();
    for (const GameObject* ch : LiveChildren(obj)) children.push_back(Object(*ch, expand));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
  }

 private:
  std::optional<nlohmann::json> Instance(const GameObject& obj) {
    const GameObject* base = Base(obj.prefabKey);
    if (!base) return std::nullopt;
    // The fresh copy writes its paths as if it stood where the instance stands, so references
    // inside the instance compare equal.
    SaveContext baseCtx;
    baseCtx.prefabRoot = base;
    baseCtx.rootPath = ctx_.PathOf(&obj);
    auto diff = Diff(obj, *base, baseCtx, true);
    if (!diff) {
      spdlog::warn("[SceneLoader] '{}' lost parts of its prefab \"{}\"; saved in full", obj.Name(), obj.prefabKey);
      return std::nullopt;
    }
    (*diff)["prefab"] = obj.prefabKey;
    return diff;
  }

  const GameObject* Base(const std::string& key) {
    auto it = bases_.find(key);
    if (it == bases_.end()) it = bases_.emplace(key, SceneLoader::BuildPrefab(key)).first;
    return it->second.get();
  }

  // What `live` changes on `base` (the same part of a fresh prefab), or nullopt when a part of
  // `base` is missing from `live`.
  std::optional<nlohmann::json> Diff(const GameObject& live, const GameObject& base, SaveContext& baseCtx, bool root) {
    nlohmann::json j = nlohmann::json::object();
    if (!root || live.Name() != base.Name()) j["name"] = live.Name();
    if (live.activeSelf() != base.activeSelf()) j["active"] = live.activeSelf();
    if (live.layer != base.layer) j["layer"] = live.layer;
    if (live.tag != base.tag) j["tag"] = live.tag;
    if (live.keepAcrossScenes != base.keepAcrossScenes) j["keepAcrossScenes"] = live.keepAcrossScenes;
    nlohmann::json lt = WriteTransform(live.transform()), bt = WriteTransform(base.transform()), t = nlohmann::json::object();
    for (auto it = lt.begin(); it != lt.end(); ++it)
      if (bt[it.key()] != it.value()) t[it.key()] = it.value();
    if (!t.empty()) j["transform"] = std::move(t);

    // Components: the n-th of a type matches the prefab's n-th of that type. Entries up to the last
    // one that says something are kept, so the ones after still match the right component.
    std::vector<const Component*> baseComps = DataComponents(base);
    std::vector<std::pair<const TypeInfo*, nlohmann::json>> entries;  // per live component; null: same as the prefab
    std::map<const TypeInfo*, size_t> seen, last;
    for (const Component* c : DataComponents(live)) {
      size_t n = seen[c->Type()]++;
      const Component* match = nullptr;
      for (auto& b : baseComps)  // the first one of the type not matched yet is the n-th
        if (b && b->Type() == c->Type()) {
          match = b;
          b = nullptr;
          break;
        }
      nlohmann::json e = WriteComponent(*c, ctx_);
      if (match) {
        nlohmann::json b = WriteComponent(*match, baseCtx), d = {{"type", c->Type()->name}};
        if (b.contains("enabled") != e.contains("enabled")) d["enabled"] = c->enabled();
        for (auto it = e.begin(); it != e.end(); ++it)
          if (it.key() != "type" && it.key() != "enabled" && (!b.contains(it.key()) || b[it.key()] != it.value()))
            d[it.key()] = it.value();
        e = d.size() > 1 ? std::move(d) : nlohmann::json();
      }
      if (!e.is_null()) last[c->Type()] = n + 1;
      entries.emplace_back(c->Type(), std::move(e));
    }
    for (const Component* b : baseComps)
      if (b) return std::nullopt;
    auto comps = nlohmann::json::array();
    seen.clear();
    for (auto& [type, e] : entries)
      if (seen[type]++ < last[type]) comps.push_back(e.is_null() ? nlohmann::json{{"type", type->name}} : std::move(e));
    if (!comps.empty()) j["components"] = std::move(comps);

    // Children: matched by name, in order; the rest are new and written whole.
    std::vector<const GameObject*> baseKids = LiveChildren(base);
    struct Kid {
      const GameObject* obj;
      std::optional<nlohmann::json> entry;  // matched: what it changes; unmatched: nullopt
      size_t index;                          // among the prefab's children of its name
    };
    std::vector<Kid> kids;
    std::map<std::string, size_t> named, lastNamed;
    for (const GameObject* ch : LiveChildren(live)) {
      const GameObject* match = nullptr;
      for (auto& b : baseKids)
        if (b && b->Name() == ch->Name()) {
          match = b;
          b = nullptr;
          break;
        }
      if (!match) {
        lastNamed[ch->Name()] = named[ch->Name()];  // every matched one of this name is kept before it
        kids.push_back({ch, std::nullopt, 0});
        continue;
      }
      auto d = Diff(*ch, *match, baseCtx, false);
      if (!d) return std::nullopt;
      size_t n = named[ch->Name()]++;
      if (d->size() > 1) lastNamed[ch->Name()] = std::max(lastNamed[ch->Name()], n + 1);
      kids.push_back({ch, std::move(d), n});
    }
    for (const GameObject* b : baseKids)
      if (b) return std::nullopt;
    auto children = nlohmann::json::array();
    for (auto& k : kids) {
      if (!k.entry) children.push_back(Object(*k.obj, false));
      else if (k.index < lastNamed[k.obj->Name()]) children.push_back(std::move(*k.entry));
    }
    if (!children.empty()) j["children"] = std::move(children);
    return j;
  }

  SaveContext& ctx_;
  std::map<std::string, std::unique_ptr<GameObject>> bases_;  // fresh prefabs, built once per save
};

// Marks the parts of a clone that are prefab instances as the original's are.
void CopyPrefabKeys(const GameObject& from, GameObject& to) {
  to.prefabKey = from.prefabKey;
  std::vector<const GameObject*> src = LiveChildren(from);
  for (size_t i = 0; i < src.size() && i < to.children().size(); ++i) CopyPrefabKeys(*src[i], *to.children()[i]);
}

}  // namespace

GameObject* SceneLoader::Clone(const GameObject& original, GameObject* parent) {
  if (!parent) parent = original.parent();
  // References inside the copy go to the copy's own parts; those outside it stay on the objects
  // the original refers to. A tree whose every field copies is copied part by part; any other
  // goes through its data, outside references by their path from the scene root.
  if (Copyable(original)) {
    std::unique_ptr<GameObject> copy = CopyTemplate(original);
    if (parent) return parent->AddChild(std::move(copy));
    if (original.scene()) return original.scene()->AddRoot(std::move(copy));
    return nullptr;
  }
  SaveContext save;
  save.prefabRoot = &original;
  nlohmann::json doc = Writer(save).Object(original, true);
  LoadContext ctx("clone of " + original.Name());
  ctx.scene = original.scene();
  Builder b(ctx);
  auto obj = b.Object(doc, "", 0);
  if (obj) {
    ctx.prefabRoot = obj.get();
    ctx.RunDeferred();
  }
  if (!ctx.ok() || !obj) {
    LogErrors(ctx.errors());
    return nullptr;
  }
  CopyPrefabKeys(original, *obj);
  if (parent) return parent->AddChild(std::move(obj));
  if (original.scene()) return original.scene()->AddRoot(std::move(obj));
  return nullptr;
}

nlohmann::json SceneLoader::Save(const Scene& scene) {
  SaveContext ctx;
  Writer w(ctx);
  nlohmann::json doc;
  doc["objects"] = nlohmann::json::array();
  for (auto& r : scene.roots())
    if (!r->IsDestroyed()) doc["objects"].push_back(w.Object(*r, false));
  return doc;
}

nlohmann::json SceneLoader::SaveObject(const GameObject& obj, bool asPrefab) {
  SaveContext ctx;
  if (asPrefab) ctx.prefabRoot = &obj;
  return Writer(ctx).Object(obj, false);
}

}  // namespace engine
