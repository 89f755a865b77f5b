/*
 * Resolves keys to content files and runs loads, copies and unloads as handles that finish through
 * Post. A public operation counts itself, creates its handle and posts the work; the work resolves
 * the key, calls the engine, stores the result and then calls Finish, which runs the callbacks.
 * The table, counters and prefab templates sit in one process-wide State without a lock, so the
 * code relies on being used from one thread. Fresh rereads the table when the current
 * AssetDatabase has changed, while S gives the state as it stands.
 */
#include "shell/assets/AssetCatalogue.h"

#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneLoader.h"
#include "framework/runner/App.h"

namespace game {
namespace {

namespace fs = std::filesystem;
constexpr const char* kTableKey = "catalogue/catalogue.json";

// ReadTable refills only the table part (database, loaded, id, entries, keys). The counters and
// templates live on until Reset.
struct State {
  engine::AssetDatabase* database = nullptr;  // the table was read for this database
  bool loaded = false;
  std::string id = "local";
  std::map<std::string, AssetCatalogue::Entry> entries;
  std::vector<std::string> keys;  // in table order
  size_t held = 0;
  std::map<std::string, size_t> started;
  // Keyed by content path, so two keys for the same file share one template. The state owns these
  // objects; LoadAsset hands out plain pointers to them.
  std::map<std::string, std::unique_ptr<PrefabTemplate>> templates;
};

State& S() {
  static State s;
  return s;
}

engine::World* CurrentWorld() {
  auto* e = engine::Engine::Current();
  return e ? &e->world() : nullptr;
}

// A key or path that stays inside the content folder.
bool SafePath(const std::string& p) {
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos || p.find('\0') != std::string::npos) return false;
  // Checks the path part by part: "a/../b" is cut into "a", ".." and "b" and refused at the
  // second. A name that merely contains dots, such as "a..b", passes.
  for (size_t i = 0; i < p.size();) {
    size_t j = p.find('/', i);
    std::string part = p.substr(i, j == std::string::npos ? std::string::npos : j - i);
    if (part.empty() || part == "." || part == "..") return false;
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return true;
}

void AddEntry(State& s, const std::string& key, AssetCatalogue::EntryKind kind, const std::string& path) {
  if (key.empty() || !SafePath(path)) {
    spdlog::warn("[AssetCatalogue] entry '{}' -> '{}' is not a content path; skipped", key, path);
    return;
  }
  // A repeated key keeps its first place in `keys` and appears there once, although its entry is
  // replaced below.
  if (!s.entries.count(key)) s.keys.push_back(key);
  else spdlog::warn("[AssetCatalogue] key '{}' is listed twice; the last entry wins", key);
  s.entries[key] = {kind, path};
}

void ReadSection(State& s, const nlohmann::json& doc, const char* name, AssetCatalogue::EntryKind kind) {
  if (!doc.contains(name)) return;
  const auto& sec = doc[name];
  if (!sec.is_object()) {
    spdlog::warn("[AssetCatalogue] \"{}\" is not an object; skipped", name);
    return;
  }
  // nlohmann::json keeps an object's members sorted and unique, so keys arrive in name order
  // within a section, and a key listed twice means that two sections have it.
  for (auto it = sec.begin(); it != sec.end(); ++it) {
    if (!it.value().is_string()) {
      spdlog::warn("[AssetCatalogue] {}.{} is not a text; skipped", name, it.key());
      continue;
    }
    AddEntry(s, it.key(), kind, it.value().get<std::string>());
  }
}

// The component types of a prefab document's root object, read as the text streams by: nothing is
// built, and reading stops once the root's "components" list has ended (a level file's objects
// follow it). Values other than the components' "type" are skipped.
class RootTypesReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::vector<std::string> types;
  bool failed = false;  // the text broke off or was malformed before the list ended
  bool finished = false;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool string(string_t& v) override {
    // Depth 3 is a component object itself, so a "type" inside one of its nested values is not
    // collected.
    if (inComponents_ && depth_ == 3 && typeKey_) types.push_back(v);
    return Value();
  }
  bool start_object(std::size_t) override {
    typeKey_ = componentsKey_ = false;
    ++depth_;
    return true;
  }
  bool key(string_t& k) override {
    componentsKey_ = depth_ == 1 && k == "components";
    typeKey_ = inComponents_ && depth_ == 3 && k == "type";
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    // Only a list right after the root's "components" key counts. If that key holds anything else,
    // `finished` stays false and the file adds no types.
    if (componentsKey_ && depth_ == 1) inComponents_ = true;
    typeKey_ = componentsKey_ = false;
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    // Lists nested inside a component close at a greater depth, so only the end of the components
    // list brings the depth back to 1 here.
    if (inComponents_ && depth_ == 1) {
      finished = true;
      return false;  // the rest of the file is not needed
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    failed = true;
    return false;
  }

 private:
  bool Value() {
    typeKey_ = componentsKey_ = false;
    return true;
  }
  // In {"components":[{"type":"X"}]} the depth is 1 inside the root, 2 inside the list and 3
  // inside the component.
  int depth_ = 0;
  bool inComponents_ = false;
  bool componentsKey_ = false;  // the last key was the root's "components"
  bool typeKey_ = false;        // the last key was a component's "type"
};

// Adds the component types of the prefab file's root object to `byType` (a file that breaks off or
// is malformed before its root's components end adds nothing; loading it later reports its fault).
void IndexRootTypes(const std::string& file, const std::string& key, std::map<std::string, std::vector<std::string>>& byType) {
  auto text = engine::ReadFileText(file);
  if (!text) return;
  RootTypesReader reader;
  nlohmann::json::sax_parse(*text, &reader, nlohmann::json::input_format_t::json, /*strict=*/true);
  // The result of sax_parse cannot be used: stopping early on purpose also makes it return false.
  // The reader's own flags tell the two cases apart.
  if (reader.failed || !reader.finished) return;
  // A root may carry the same component twice. Without this set the file would be listed twice
  // under that type and look like two prefabs sharing it.
  std::set<std::string> seen;
  for (const auto& type : reader.types)
    if (SafePath(type) && seen.insert(type).second) byType[type].push_back(key);
}

// Reads the table; false (logged) when it is missing or unreadable.
bool ReadTable(State& s) {
  auto* db = engine::AssetDatabase::Current();
  s.database = db;
  // Set before anything can fail, so a missing or bad table is reported once and not read again at
  // each lookup.
  s.loaded = true;
  s.entries.clear();
  s.keys.clear();
  s.id = "local";
  if (!db) return false;
  auto text = engine::ReadFileText(db->PathOf(kTableKey));
  if (!text) {
    spdlog::warn("[AssetCatalogue] content/{} is missing; keys resolve by file name", kTableKey);
    return false;
  }
  // With exceptions turned off, malformed text gives a discarded value, which the object test
  // below catches.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    spdlog::warn("[AssetCatalogue] content/{} is not a JSON object; keys resolve by file name", kTableKey);
    return false;
  }
  if (doc.contains("id") && doc["id"].is_string()) s.id = doc["id"].get<std::string>();
  // The order decides conflicts: a key in both "scenes" and "assets" ends up as the asset.
  ReadSection(s, doc, "scenes", AssetCatalogue::EntryKind::Scene);
  ReadSection(s, doc, "prefabs", AssetCatalogue::EntryKind::Prefab);
  ReadSection(s, doc, "assets", AssetCatalogue::EntryKind::Asset);
  if (doc.contains("prefabFolders")) {
    // Gathered over all folders before any type becomes a key, since only then is it known whether
    // a type is unique.
    std::map<std::string, std::vector<std::string>> byType;
    if (!doc["prefabFolders"].is_array()) {
      spdlog::warn("[AssetCatalogue] \"prefabFolders\" is not a list; skipped");
    } else {
      for (const auto& f : doc["prefabFolders"]) {
        if (!f.is_string() || !SafePath(f.get<std::string>())) {
          spdlog::warn("[AssetCatalogue] prefab folder {} is not a content path; skipped", f.dump());
          continue;
        }
        const std::string folder = f.get<std::string>();
        std::error_code ec;
        std::vector<std::string> names;
        // Looks at the folder's direct files only. With the error code a missing folder yields no
        // names instead of an exception.
        for (fs::directory_iterator it(db->PathOf(folder), ec), end; !ec && it != end; it.increment(ec))
          if (it->is_regular_file(ec) && it->path().extension() == ".json") names.push_back(it->path().stem().string());
        // Directory order is unspecified; sorting keeps the order of the keys the same on each
        // device.
        std::sort(names.begin(), names.end());
        // A file name gives way to keys already present, so an explicit entry beats it, and of two
        // folders holding the same name the one listed first wins. The types on its root are
        // indexed even then.
        for (const auto& n : names)
          if (!s.entries.count(n)) AddEntry(s, n, AssetCatalogue::EntryKind::Prefab, folder + "/" + n);
        for (const auto& n : names) IndexRootTypes(db->PathOf(folder + "/" + n + ".json"), folder + "/" + n, byType);
      }
      // A prefab is also found by the type of a component on its root ("ClaimRewardPopup"), so a
      // popup manager asking by type name finds every popup of the folders. A type on the roots of
      // two files names neither.
      for (const auto& [type, paths] : byType) {
        // Explicit entries and file names take precedence over component types.
        if (s.entries.count(type)) continue;
        if (paths.size() == 1)
          AddEntry(s, type, AssetCatalogue::EntryKind::Prefab, paths.front());
        else
          spdlog::debug("[AssetCatalogue] type '{}' is on the roots of {} prefabs; not a key", type, paths.size());
      }
    }
  }
  return true;
}

// Comparing the database pointer makes a new engine's content get its own table without a call to
// Initialize.
State& Fresh() {
  State& s = S();
  if (!s.loaded || s.database != engine::AssetDatabase::Current()) ReadTable(s);
  return s;
}

std::string SceneFile(const std::string& name) { return "scenes/" + name + ".json"; }

bool FileExists(const std::string& key) {
  auto* db = engine::AssetDatabase::Current();
  std::error_code ec;
  return db && fs::is_regular_file(db->PathOf(key), ec);
}

}  // namespace

// Looked up by name at each call, so a SceneInstance kept after unloading holds no stale pointer.
// A scene loaded later under the same name would be found again.
engine::Scene* SceneInstance::Scene() const {
  auto* w = CurrentWorld();
  return (w && !name.empty()) ? w->GetScene(name) : nullptr;
}

engine::GameObject* PrefabTemplate::Instantiate(engine::Scene* scene, engine::GameObject* parent) const {
  // An explicit scene is used as given; the parent's scene only fills in for a missing one.
  if (!scene && parent) scene = parent->scene();
  if (!scene) return nullptr;
  return engine::SceneLoader::Instantiate(prefabKey, scene, parent);
}

void AsyncOperationBase::OnCompleted(std::function<void()> fn) {
  if (!fn) return;
  if (IsDone()) fn();
  else completed_.push_back(std::move(fn));
}

// The result must be stored before this call, because the callbacks run inside it. Only the first
// call counts.
void AsyncOperationBase::Finish(bool ok, std::string error) {
  if (IsDone()) return;
  status_ = ok ? AsyncStatus::Succeeded : AsyncStatus::Failed;
  error_ = std::move(error);
  // The callbacks are moved out first, so one that calls OnCompleted cannot disturb the loop; the
  // status is already set, so the new callback runs at once.
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& cb : callbacks) cb();
}

// The posted work holds a shared pointer to its handle, so the operation completes even if the
// caller drops the handle.
void AssetCatalogue::Post(std::function<void()> work) {
  // Answers come later on the main thread; without a runner (a bare engine) they come at once.
  if (App::HasRunner()) App::ExecuteOnMainThread(std::move(work));
  else work();
}

template <class T>
CatalogueOp<T> AssetCatalogue::Track(const char* kind, const std::string& key) {
  // Counting happens at the start, whatever the outcome, so a failed operation is held until
  // released too. Loading scene "menu" raises both "scene" and "scene:menu" by one.
  State& s = Fresh();
  ++s.held;
  ++s.started[kind];
  if (!key.empty()) ++s.started[std::string(kind) + ":" + key];
  return std::make_shared<AsyncOperation<T>>();
}

// Tries the table, then a scene file, then a content file. An unlisted "menu" becomes a scene if
// content/scenes/menu.json exists, even when content/menu.json does too. `out` is untouched on
// failure.
bool AssetCatalogue::Resolve(const std::string& key, Entry& out) {
  State& s = Fresh();
  auto it = s.entries.find(key);
  if (it != s.entries.end()) {
    out = it->second;
    return true;
  }
  // Table paths were checked when they were added; here the key itself becomes part of a file
  // path.
  if (!SafePath(key)) return false;
  if (FileExists(SceneFile(key))) {
    out = {EntryKind::Scene, key};
    return true;
  }
  if (FileExists(key + ".json")) {
    // A data asset names its type; anything else is an object template.
    auto* db = engine::AssetDatabase::Current();
    auto text = engine::ReadFileText(db->PathOf(key + ".json"));
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // A file that cannot be read or parsed is not an object, so it counts as a prefab.
    const bool isAsset = doc.is_object() && doc.contains("type") && doc["type"].is_string();
    out = {isAsset ? EntryKind::Asset : EntryKind::Prefab, key};
    return true;
  }
  return false;
}

CatalogueOp<CatalogueLocator> AssetCatalogue::Initialize() {
  // Not through Track: that would read the table once more only to read it again below.
  State& st = S();
  ++st.held;
  ++st.started["initialize"];
  auto op = std::make_shared<AsyncOperation<CatalogueLocator>>();
  Post([op] {
    State& s = S();
    // A failed read has already emptied the table, so later lookups go by the file conventions.
    if (!ReadTable(s)) {
      op->Finish(false, "the catalogue table content/" + std::string(kTableKey) + " cannot be read");
      return;
    }
    op->result_ = CatalogueLocator{s.id, s.keys};
    op->Finish(true, {});
  });
  return op;
}

CatalogueOp<std::vector<std::string>> AssetCatalogue::LoadResourceLocations(const std::string& key, const std::string& type) {
  auto op = Track<std::vector<std::string>>("locations", key);
  Post([op, key, type] {
    Entry e;
    if (!Resolve(key, e)) {
      op->Finish(false, "no location for key " + key);
      return;
    }
    const char* kind = e.kind == EntryKind::Scene ? "Scene" : e.kind == EntryKind::Prefab ? "Prefab" : "Asset";
    // A kind that does not match the filter still succeeds, with an empty list; only an unknown
    // key fails. The filter is case-sensitive.
    if (type.empty() || type == kind) op->result_.push_back(e.kind == EntryKind::Scene ? SceneFile(e.path) : e.path + ".json");
    op->Finish(true, {});
  });
  return op;
}

CatalogueOp<engine::Asset*> AssetCatalogue::LoadAsset(const std::string& key) {
  auto op = Track<engine::Asset*>("asset", key);
  Post([op, key] {
    Entry e;
    auto* db = engine::AssetDatabase::Current();
    if (!db || !Resolve(key, e) || e.kind == EntryKind::Scene) {
      op->Finish(false, "no asset for key " + key);
      return;
    }
    if (e.kind == EntryKind::Asset) {
      op->result_ = db->Load(e.path);
      if (!op->result_) op->Finish(false, "content/" + e.path + ".json cannot be loaded");
      else op->Finish(true, {});
      return;
    }
    // A template is checked once by building it; a bad file gives no template.
    State& s = S();
    // The lookup creates an empty slot, which has to be erased again if the build fails. Later
    // loads of a good file skip the check and return the same template.
    auto& slot = s.templates[e.path];
    if (!slot) {
      std::vector<std::string> errors;
      if (!engine::SceneLoader::BuildPrefab(e.path, &errors)) {
        s.templates.erase(e.path);
        op->Finish(false, "prefab content/" + e.path + ".json is invalid" + (errors.empty() ? "" : ": " + errors.front()));
        return;
      }
      slot = std::make_unique<PrefabTemplate>();
      slot->prefabKey = e.path;
    }
    op->result_ = slot.get();
    op->Finish(true, {});
  });
  return op;
}

CatalogueOp<SceneInstance> AssetCatalogue::LoadScene(const std::string& key, engine::LoadSceneMode mode, bool activateOnLoad, int) {
  auto op = Track<SceneInstance>("scene", key);
  Post([op, key, mode, activateOnLoad] {
    Entry e;
    auto* world = CurrentWorld();
    if (!world || !Resolve(key, e) || e.kind != EntryKind::Scene) {
      op->Finish(false, "no scene for key " + key);
      return;
    }
    auto r = engine::SceneLoader::Load(*world, e.path, mode, activateOnLoad);
    if (!r) {
      op->Finish(false, "scene " + SceneFile(e.path) + " cannot be loaded" + (r.errors.empty() ? "" : ": " + r.errors.front()));
      return;
    }
    // The name comes from the loaded scene, not from the key, since the table may map a key to a
    // scene of another name.
    op->result_ = SceneInstance{r.scene->name()};
    op->Finish(true, {});
  });
  return op;
}

CatalogueOp<SceneInstance> AssetCatalogue::ActivateScene(const SceneInstance& scene, int) {
  auto op = Track<SceneInstance>("activate", scene.name);
  Post([op, scene] {
    auto* world = CurrentWorld();
    // The scene is looked up when the work runs, so one unloaded since the call gives a failure.
    // One that is already active succeeds unchanged.
    engine::Scene* sc = scene.Scene();
    if (!world || !sc) {
      op->Finish(false, "scene '" + scene.name + "' is not loaded");
      return;
    }
    if (!sc->activated()) world->ActivateScene(sc);
    op->result_ = scene;
    op->Finish(true, {});
  });
  return op;
}

CatalogueOp<SceneInstance> AssetCatalogue::UnloadScene(const CatalogueOp<SceneInstance>& load, bool autoReleaseHandle) {
  auto op = Track<SceneInstance>("unload", load ? load->Result().name : std::string());
  // The name is copied at the call, so the load must have finished by then; a pending or failed
  // one gives an empty name and the unload fails.
  SceneInstance scene = load ? load->Result() : SceneInstance{};
  Post([op, scene, load, autoReleaseHandle] {
    auto* world = CurrentWorld();
    engine::Scene* sc = scene.Scene();
    if (!world || !sc) {
      op->Finish(false, "scene '" + scene.name + "' is not loaded");
      return;
    }
    world->UnloadScene(sc);
    // Done only after a successful unload and before Finish, so callbacks see the load's handle
    // released. The unload's own handle still needs its Release.
    if (autoReleaseHandle) Release(load);
    op->result_ = scene;
    op->Finish(true, {});
  });
  return op;
}

CatalogueOp<engine::GameObject*> AssetCatalogue::Instantiate(const std::string& key, engine::GameObject* parent, bool) {
  auto op = Track<engine::GameObject*>("instantiate", key);
  engine::Ref<engine::GameObject> parentRef(parent);
  // Tells "no parent was given" from "the parent was destroyed while waiting". Without it the
  // second case would put the copy into some other scene as a root.
  const bool hadParent = parent != nullptr;
  Post([op, key, parentRef, hadParent] {
    engine::GameObject* p = parentRef.Get();
    Entry e;
    if (hadParent && !p) {
      op->Finish(false, "the parent is gone");
      return;
    }
    if (!Resolve(key, e) || e.kind != EntryKind::Prefab) {
      op->Finish(false, "no template for key " + key);
      return;
    }
    engine::Scene* scene = p ? p->scene() : nullptr;
    // Without a parent the copy goes into the newest live content scene.
    if (auto* world = CurrentWorld(); !scene && world) {
      // The loop has no break, so the last suitable scene in the world's list wins. If there is
      // none, the operation fails below.
      for (auto& sc : world->scenes())
        if (sc->activated() && !sc->unloading() && sc.get() != world->persistentScene()) scene = sc.get();
    }
    engine::GameObject* obj = scene ? engine::SceneLoader::Instantiate(e.path, scene, p) : nullptr;
    if (!obj) {
      op->Finish(false, "template content/" + e.path + ".json cannot be copied");
      return;
    }
    op->result_ = obj;
    op->Finish(true, {});
  });
  return op;
}

void AssetCatalogue::Release(const std::shared_ptr<AsyncOperationBase>& op) {
  // The flag makes a second release harmless to the count. Releasing does not cancel: pending work
  // still runs and calls its callbacks.
  if (!op || op->released_) return;
  op->released_ = true;
  State& s = S();
  // Reset sets the count to zero while older handles may still exist; releasing one of them would
  // otherwise wrap the unsigned count around.
  if (s.held > 0) --s.held;
}

void AssetCatalogue::ReleaseInstance(engine::GameObject* instance) {
  // Leaves the handle from Instantiate alone; that one needs its own Release to lower the held
  // count.
  if (instance) engine::Destroy(instance);
}

size_t AssetCatalogue::HeldHandles() { return S().held; }

size_t AssetCatalogue::StartedCount(const std::string& kind) {
  auto& m = S().started;
  // Uses find, so asking about a kind that never started adds no entry.
  auto it = m.find(kind);
  return it == m.end() ? 0 : it->second;
}

// Also destroys the templates, so PrefabTemplate pointers from earlier loads must not be used
// afterwards. The next lookup reads the table again.
void AssetCatalogue::Reset() { S() = State{}; }

}  // namespace game
