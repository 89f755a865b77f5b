#include "engine/scene/SceneLoader.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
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
  doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    ctx.Error("", "not valid JSON");
    return false;
  }
  return true;
}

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
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      const auto& v = it.value();
      std::string p = path + "." + k;
      if (k == "prefab") continue;
      if (k == "name") {
        std::string n;
        Codec<std::string>::Read(n, v, ctx_, p);
        obj->SetName(n);
      } else if (k == "active") {
        bool a = true;
        Codec<bool>::Read(a, v, ctx_, p);
        obj->SetActive(a);
      } else if (k == "layer") {
        Codec<int>::Read(obj->layer, v, ctx_, p);
        if (obj->layer < 0 || obj->layer > 31) ctx_.Error(p, "layer must be 0..31");
      } else if (k == "tag") {
        Codec<std::string>::Read(obj->tag, v, ctx_, p);
      } else if (k == "keepAcrossScenes") {
        Codec<bool>::Read(obj->keepAcrossScenes, v, ctx_, p);
      } else if (k == "transform") {
        TransformFields(obj->transform(), v, p);
      } else if (k == "components") {
        if (!v.is_array()) {
          ctx_.Expected(p, "a list of components", v);
          continue;
        }
        for (size_t i = 0; i < v.size(); ++i) Component(*obj, v[i], p + "[" + std::to_string(i) + "]");
      } else if (k == "children") {
        if (!v.is_array()) {
          ctx_.Expected(p, "a list of objects", v);
          continue;
        }
        for (size_t i = 0; i < v.size(); ++i)
          if (auto child = Object(v[i], p + "[" + std::to_string(i) + "]", depth)) obj->AddChild(std::move(child));
      } else {
        ctx_.Error(p, "unknown object field \"" + k + "\"");
      }
    }
    return obj;
  }

 private:
  void TransformFields(Transform& t, const nlohmann::json& j, const std::string& path) {
    if (!j.is_object()) return ctx_.Expected(path, "{position, rotation, scale}", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string p = path + "." + it.key();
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

  void Component(GameObject& obj, const nlohmann::json& j, const std::string& path) {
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
    if (!type->createComponent) {
      ctx_.Error(path + ".type", "\"" + typeName + "\" cannot be created from data");
      return;
    }
    auto comp = type->createComponent();
    engine::Component* raw = comp.get();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      std::string p = path + "." + k;
      if (k == "type") continue;
      if (k == "enabled") {
        bool e = true;
        Codec<bool>::Read(e, it.value(), ctx_, p);
        raw->SetEnabled(e);
        continue;
      }
      const FieldInfo* f = type->FindField(k);
      if (!f) {
        ctx_.Error(p, "\"" + typeName + "\" has no field \"" + k + "\"");
        continue;
      }
      f->read(raw, it.value(), ctx_, p);
    }
    obj.AddComponent(std::move(comp), type, type->hooks);
  }

  std::unique_ptr<GameObject> PrefabInstance(const nlohmann::json& j, const std::string& path, int depth) {
    if (!j["prefab"].is_string()) {
      ctx_.Expected(path + ".prefab", "a prefab key", j["prefab"]);
      return nullptr;
    }
    std::string key = j["prefab"].get<std::string>();
    if (depth >= kMaxPrefabDepth) {
      ctx_.Error(path + ".prefab", "prefabs nest too deep (a loop?) at \"" + key + "\"");
      return nullptr;
    }
    // The prefab wires its own references relative to its root, in a context of its own.
    LoadContext inner(key + ".json");
    nlohmann::json doc;
    if (!ParseDocument(key, doc, inner)) {
      ctx_.Error(path + ".prefab", inner.errors().front());
      return nullptr;
    }
    Builder b(inner);
    auto obj = b.Object(doc, "", depth + 1);
    if (obj) {
      inner.prefabRoot = obj.get();
      inner.RunDeferred();
    }
    for (auto& e : inner.errors()) ctx_.Error(path + ".prefab", e);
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

std::unique_ptr<GameObject> SceneLoader::BuildPrefab(const std::string& key, std::vector<std::string>* errors) {
  LoadContext ctx(key + ".json");
  nlohmann::json doc;
  std::unique_ptr<GameObject> obj;
  if (ParseDocument(key, doc, ctx)) {
    Builder b(ctx);
    obj = b.Object(doc, "", 0);
    if (obj) {
      ctx.prefabRoot = obj.get();
      ctx.RunDeferred();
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

GameObject* SceneLoader::Clone(const GameObject& original, GameObject* parent) {
  nlohmann::json doc = SaveObject(original, true);
  LoadContext ctx("clone of " + original.Name());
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
  if (!parent) parent = original.parent();
  if (parent) return parent->AddChild(std::move(obj));
  if (original.scene()) return original.scene()->AddRoot(std::move(obj));
  return nullptr;
}

namespace {
nlohmann::json WriteObject(const GameObject& obj, SaveContext& ctx) {
  nlohmann::json j;
  j["name"] = obj.Name();
  if (!obj.activeSelf()) j["active"] = false;
  if (obj.layer != 0) j["layer"] = obj.layer;
  if (!obj.tag.empty()) j["tag"] = obj.tag;
  if (obj.keepAcrossScenes) j["keepAcrossScenes"] = true;
  const Transform& t = obj.transform();
  j["transform"] = {{"position", {t.localPosition().x, t.localPosition().y}},
                    {"rotation", t.localRotation()},
                    {"scale", {t.localScale().x, t.localScale().y}}};
  auto comps = nlohmann::json::array();
  for (auto& c : obj.components()) {
    const TypeInfo* type = c->Type();
    if (!type || c->IsDestroyed()) continue;  // built in code and not registered: not data
    nlohmann::json cj;
    cj["type"] = type->name;
    if (!c->enabled()) cj["enabled"] = false;
    for (const TypeInfo* ti = type; ti; ti = ti->base)
      for (auto& f : ti->fields)
        if (!cj.contains(f.name)) cj[f.name] = f.write(c.get(), ctx);
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) j["components"] = std::move(comps);
  auto children = nlohmann::json::array();
  for (auto& ch : obj.children())
    if (!ch->IsDestroyed()) children.push_back(WriteObject(*ch, ctx));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}
}  // namespace

nlohmann::json SceneLoader::Save(const Scene& scene) {
  SaveContext ctx;
  nlohmann::json doc;
  doc["objects"] = nlohmann::json::array();
  for (auto& r : scene.roots())
    if (!r->IsDestroyed()) doc["objects"].push_back(WriteObject(*r, ctx));
  return doc;
}

nlohmann::json SceneLoader::SaveObject(const GameObject& obj, bool asPrefab) {
  SaveContext ctx;
  if (asPrefab) ctx.prefabRoot = const_cast<GameObject*>(&obj);
  return WriteObject(obj, ctx);
}

}  // namespace engine
