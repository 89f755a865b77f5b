#pragma once
// Scenes and prefabs from JSON. A scene file content/scenes/<name>.json is {"objects": [<object>...]};
// a prefab file content/<key>.json is one <object>. An object is
//   {"name": "Box", "active": true, "layer": 0, "tag": "", "keepAcrossScenes": false,
//    "transform": {"position": [x, y], "rotation": deg, "scale": [sx, sy]},
//    "components": [{"type": "SpriteRenderer", "enabled": true, <fields>...}],
//    "children": [<object>...]}
// or a prefab instance {"prefab": "prefabs/box", <object fields>...}: a fresh copy of the prefab,
// on which the instance's fields override the prefab's. "name", "active", "layer", "tag",
// "keepAcrossScenes" and each transform field set what they name; in "components" the n-th entry
// of a type sets only the fields it names on the prefab's n-th component of that type (past the
// prefab's count, or for a type it lacks, the entry adds a component); in "children" an entry sets
// fields, recursively by the same rules, on the prefab's first not yet matched child of its name
// (a name the prefab lacks, or an entry naming a "prefab" of its own, adds a child). A prefab may
// itself be an instance of another prefab. The prefab's own references are wired inside it first;
// an override's references resolve where the instance stands (the scene, or the outer prefab).
// Object paths are relative to the scene's roots, or to the prefab's root in a prefab; "/a/b" names
// an object from the scene's roots (how a clone refers to objects outside itself).
// Loading is: parse, build every object, wire object references by path, then (when activated) run
// the lifecycle. A file with any error builds nothing and reports every error with the file and the
// JSON path of the field.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace engine {

class SaveContext;

struct LoadResult {
  Scene* scene = nullptr;
  std::vector<std::string> errors;
  explicit operator bool() const { return scene != nullptr; }
};

class SceneLoader {
 public:
  /// Loads the scene named `name` from content/scenes/<name>.json. Single mode unloads every other
  /// scene (but the keep-across-scenes one) once the new one is built; `activate` false preloads it.
  static LoadResult Load(World& world, const std::string& name, LoadSceneMode mode = LoadSceneMode::Single, bool activate = true);
  /// Builds a scene from an already parsed document; `file` names it in errors.
  static LoadResult LoadJson(World& world, const std::string& name, const nlohmann::json& doc, const std::string& file,
                             LoadSceneMode mode = LoadSceneMode::Single, bool activate = true);

  /// Builds a detached object tree from the prefab `key` (nullptr, errors logged, when bad). The
  /// first build of a key is kept by the content folder as the prefab's template, and later ones
  /// copy it part by part (objects, components, fields, references inside it) instead of reading
  /// the data again; a prefab holding a value that cannot be copied is built from its data each time.
  static std::unique_ptr<GameObject> BuildPrefab(const std::string& key, std::vector<std::string>* errors = nullptr);
  /// True when instances of the prefab `key` are copied from its kept template (once it is built).
  static bool IsCopiedFromTemplate(const std::string& key);
  /// Builds the prefab `key` from its data, as its template is built.
  static std::unique_ptr<GameObject> BuildPrefabFromData(const std::string& key, std::vector<std::string>* errors = nullptr);
  /// Instantiates the prefab `key` under `parent` (or as a root of `scene`); it starts its
  /// lifecycle at once when the scene is live. nullptr when the prefab is bad.
  static GameObject* Instantiate(const std::string& key, Scene* scene, GameObject* parent = nullptr);
  /// Copies a live object tree (through its data), placed beside the original. References inside
  /// the tree go to the copy's own parts; references outside it stay on the objects of the
  /// original's scene they named.
  static GameObject* Clone(const GameObject& original, GameObject* parent = nullptr);

  /// The scene as a document LoadJson reads back to the same scene. A prefab instance is written as
  /// {"prefab": key} plus the fields that differ from a fresh copy of the prefab (in full, with a
  /// warning, when it lost one of the prefab's components or children).
  static nlohmann::json Save(const Scene& scene);
  /// One object tree as a document (paths relative to it when `asPrefab`).
  static nlohmann::json SaveObject(const GameObject& obj, bool asPrefab);
};

}  // namespace engine
