/*
 * Reads and writes the field values too involved for the header's inline codecs, and runs call
 * lists wired in scene data. A reader that meets the wrong shape records an error in the
 * LoadContext and carries on, so one load can report several mistakes. Object references are only
 * queued during reading; RunDeferred resolves their paths later and writes through stored field
 * addresses, so those fields must stay where they are until then. Calls keep component and
 * operation names, which are looked up in the Registry at load to report mistakes and again at
 * each invocation.
 */
#include "engine/reflect/Codec.h"

#include <spdlog/spdlog.h>

#include <cstdio>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace engine {

std::string JsonKind(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

// An empty path means the document itself, as in "a.json: (top): expected a list of calls, got
// null".
void LoadContext::Error(const std::string& path, const std::string& message) {
  errors_.push_back(file_ + ": " + (path.empty() ? "(top)" : path) + ": " + message);
}

void LoadContext::Expected(const std::string& path, const char* what, const nlohmann::json& got) {
  Error(path, std::string("expected ") + what + ", got " + JsonKind(got));
}

// Reverses SaveContext::PathOf: a leading slash selects the scene even while a prefab loads, and
// an empty path is the prefab root itself. Returns nullptr if the lookup needs a scene and none is
// set.
GameObject* LoadContext::ResolvePath(const std::string& path) const {
  if (!path.empty() && path[0] == '/') return scene ? scene->Find(std::string_view(path).substr(1)) : nullptr;
  if (prefabRoot) return path.empty() ? prefabRoot : prefabRoot->Find(path);
  return scene ? scene->Find(path) : nullptr;
}

void LoadContext::RunDeferred() {
  // Taken into a local first, so a callback that defers more work does not grow the list being
  // walked; its additions wait for the next call.
  auto pending = std::move(deferred_);
  deferred_.clear();
  for (auto& f : pending) f(*this);
}

// The object must not be null. For B under A under prefabRoot the result is "A/B", or "X/A/B" when
// rootPath is "X".
std::string SaveContext::PathOf(const GameObject* obj) const {
  if (!prefabRoot) return obj->Path();
  if (obj == prefabRoot) return rootPath;
  std::string p = obj->Name();
  const GameObject* o = obj->parent();
  for (; o && o != prefabRoot; o = o->parent()) p = o->Name() + "/" + p;
  // Running out of parents means prefabRoot was never met on the way up.
  if (!o) return std::string("/").append(obj->Path());  // outside the tree being written
  return rootPath.empty() ? p : rootPath + "/" + p;
}

void Codec<Rect>::Read(Rect& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  // On a mismatch v is left untouched, so a default set beforehand survives.
  if (j.is_array() && j.size() == 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() && j[3].is_number())
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  else
    ctx.Expected(path, "[x, y, width, height]", j);
}

void Codec<Color>::Read(Color& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // The length is tested before s[0] is read, and the digit test means stoul below gets six or
    // eight hex digits, which fit in 32 bits.
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (hex) {
      uint32_t x = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
      // Nine characters means an alpha pair is present.
      v = Color::Hex(x, s.size() == 9);
      return;
    }
  }
  ctx.Expected(path, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
}

nlohmann::json Codec<Color>::Write(const Color& v, SaveContext&) {
  // Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, written as 80. Clamping also
  // keeps each channel to two digits.
  auto b = [](float f) { return static_cast<unsigned>(Clamp01(f) * 255.0f + 0.5f); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(v.r), b(v.g), b(v.b), b(v.a));
  return buf;
}

void Codec<CallList>::Read(CallList& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
  if (!j.is_array()) return ctx.Expected(path, "a list of calls", j);
  v.calls.clear();
  // Sized once before any element is read, because reading a target queues a callback holding that
  // target's address; growing the vector later would leave it dangling.
  v.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    std::string p = path + "[" + std::to_string(i) + "]";
    const auto& c = j[i];
    if (!c.is_object()) {
      // A bad entry stays in the list as an empty call, so later indices still match the JSON.
      ctx.Expected(p, "a call {target, component, operation, argument}", c);
      continue;
    }
    Call& call = v.calls[i];
    // A missing target reads as null and clears the reference without an error.
    Codec<ObjectRef<GameObject>>::Read(call.target, c.value("target", nlohmann::json()), ctx, p + ".target");
    if (!c.contains("component") || !c["component"].is_string()) {
      ctx.Expected(p + ".component", "a component type name", c.value("component", nlohmann::json()));
      continue;
    }
    if (!c.contains("operation") || !c["operation"].is_string()) {
      ctx.Expected(p + ".operation", "an operation name", c.value("operation", nlohmann::json()));
      continue;
    }
    call.component = c["component"].get<std::string>();
    call.operation = c["operation"].get<std::string>();
    // An absent or null argument leaves the pointer empty, which lets the caller of Invoke supply
    // one.
    if (auto arg = c.find("argument"); arg != c.end() && !arg->is_null())
      call.argument = std::make_shared<const nlohmann::json>(*arg);
    // Unknown names are reported, but the call keeps them. Types must be registered before loading
    // for this check to find them.
    const TypeInfo* type = Registry::Get().Find(call.component);
    if (!type) {
      ctx.Error(p + ".component", "unknown component type \"" + call.component + "\"");
    } else if (!type->FindMethod(call.operation)) {
      ctx.Error(p + ".operation", "\"" + call.component + "\" has no operation \"" + call.operation + "\"");
    }
  }
}

nlohmann::json Codec<CallList>::Write(const CallList& v, SaveContext& ctx) {
  auto out = nlohmann::json::array();
  for (auto& c : v.calls) {
    nlohmann::json e;
    e["target"] = Codec<ObjectRef<GameObject>>::Write(c.target, ctx);
    e["component"] = c.component;
    e["operation"] = c.operation;
    // Left out when unset, so reading it back gives an unset argument again.
    if (c.argument) e["argument"] = *c.argument;
    out.push_back(std::move(e));
  }
  return out;
}

namespace {
// Runs the operation on the first live component of the named type and then stops, even if more
// would match. Failures are logged and never reach the caller as a standard exception.
void InvokeOne(const Call& c, const nlohmann::json& argument) {
  GameObject* target = c.target.Get();
  if (!target) {
    spdlog::warn("[CallList] {}.{}: the target object is gone", c.component, c.operation);
    return;
  }
  const TypeInfo* type = Registry::Get().Find(c.component);
  const MethodInfo* method = type ? type->FindMethod(c.operation) : nullptr;
  if (!method) {
    spdlog::warn("[CallList] '{}' has no operation {}.{}", target->Name(), c.component, c.operation);
    return;
  }
  for (auto& comp : target->components()) {
    // IsA also accepts derived types, so a call may name a base component type.
    if (!comp->Type() || !comp->Type()->IsA(type) || comp->IsDestroyed()) continue;
    try {
      method->invoke(comp.get(), argument);
    } catch (const std::exception& e) {
      // Caught here so that the remaining calls of the list still run.
      spdlog::error("[CallList] {}.{} on '{}' threw: {}", c.component, c.operation, target->Name(), e.what());
    }
    // Leaving at once also avoids walking on through a component list the operation may have
    // changed.
    return;
  }
  spdlog::warn("[CallList] '{}' has no {} component for {}", target->Name(), c.component, c.operation);
}
}  // namespace

void CallList::Invoke() const {
  // Copy: a call may change the list's owner (a button destroying itself).
  std::vector<Call> snapshot = calls;
  static const nlohmann::json kNoArgument;
  for (auto& c : snapshot) InvokeOne(c, c.argument ? *c.argument : kNoArgument);
}

// The argument wired in the scene wins over the one passed in: a call wired with 3 receives 3 even
// when invoked with 0.7.
void CallList::Invoke(const nlohmann::json& argument) const {
  // Copied for the same reason as above; the copies share ownership of their wired arguments,
  // which stay alive throughout.
  std::vector<Call> snapshot = calls;
  for (auto& c : snapshot) InvokeOne(c, c.argument ? *c.argument : argument);
}

// Returns nullptr on failure. A null expected type skips the type check.
Asset* LoadAssetForField(const std::string& key, const TypeInfo* expected, LoadContext& ctx, const std::string& path) {
  AssetDatabase* db = AssetDatabase::Current();
  if (!db) {
    ctx.Error(path, "no asset database to load \"" + key + "\"");
    return nullptr;
  }
  Asset* a = db->Load(key, ctx, path);
  // No message is added here; Load was handed the context and path.
  if (!a) return nullptr;
  // An asset without type information fails the check whenever a type is expected.
  if (expected && (!a->Type() || !a->Type()->IsA(expected))) {
    ctx.Error(path, "asset \"" + key + "\" is a " + (a->Type() ? a->Type()->name : std::string("?")) + ", expected " + expected->name);
    return nullptr;
  }
  return a;
}

// A null asset gives an empty key.
std::string KeyOfAsset(const Asset* a) { return a ? a->key() : std::string(); }

}  // namespace engine
