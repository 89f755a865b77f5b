#include "framework/data/DataManager.h"

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/tween/Tween.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/reflect/Registry.h"
#include "framework/data/AESStringEncryptor.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"
#include "framework/runner/App.h"

namespace game {

void DataManager::Awake() {
  SceneEntity::Awake();
  if (instance_ && instance_ != this) {
    spdlog::error("[GameDataService] a second store manager ('{}') was created; it is ignored so the installed "
                  "store keeps its unsaved changes",
                  gameObject() ? gameObject()->Name() : std::string());
    return;
  }
  instance_ = this;
  if (saveGameEvent) save_ = saveGameEvent->AddListener(GameEvent::Callback::Bind<&DataManager::Save>(this));
  if (App::HasRunner()) {
    focus_ = App::OnFocusEvent([this](bool focused) { OnFocus(focused); });
    // Quitting saves the whole store once, also what the frame's auto-save has not written yet.
    quit_ = App::OnQuitEvent([this] {
      if (!IsInstalled() || !Data::IsInitialized()) return;
      quitSaveFailed_ = !SaveAndLog();
    });
  }
  if (settings) {
    Data::Initialize(std::make_shared<FileDataService>(*settings.Get()));
  } else {
    spdlog::warn("[GameDataService] no storage settings assigned; using the defaults");
    LocalStorageSettings defaults;
    Data::Initialize(std::make_shared<FileDataService>(defaults));
  }
}

void DataManager::LateUpdate() {
  if (IsInstalled() && Data::IsInitialized()) Data::FlushPendingSave();
}

void DataManager::OnFocus(bool focused) {
  if (!focused) Save();
}

void DataManager::Save() { SaveAndLog(); }

bool DataManager::SaveAndLog() {
  if (!IsInstalled()) return false;
  bool ok = false;
  try {
    ok = Data::Save();
  } catch (const DataNotInitializedError&) {
    ok = false;
  }
  if (ok)
    spdlog::info("<color=green>[GameDataService]</color> Save successful.");
  else
    spdlog::error("<color=red>[GameDataService]</color> Save failed.");
  return ok;
}

void DataManager::OnDestroy() {
  SceneEntity::OnDestroy();  // runs CleanUp
  if (!IsInstalled()) return;
  // Writes still waiting for the end of the frame are not lost when the manager goes.
  if (Data::IsInitialized()) Data::FlushPendingSave();
  instance_ = nullptr;
}

void DataManager::CleanUp() {
  save_.Reset();
  focus_.Reset();
  quit_.Reset();
}

void DataManager::Reflect(engine::TypeBuilder<DataManager>& t) {
  t.Base<SceneEntity>();
  t.Field("settings", &DataManager::settings).Field("saveGameEvent", &DataManager::saveGameEvent);
  t.Method("Save", &DataManager::Save);
}

void Game::Awake() {
  if (!onLoadSceneEvent) return;
  loadScene_ = onLoadSceneEvent->AddListener(StringGameEvent::TypedCallback::Bind<&Game::OnLoadScene>(this));
}

void Game::OnLoadScene(const std::string&) {
  // Scene loading is asynchronous and the save is not: the file is written before the old scene goes.
  if (onSaveDataEvent) onSaveDataEvent->Raise();
}

void Game::OnDestroy() {
  // Game lives as long as the services scene: when it goes, no tween may outlive it.
  if (auto* engine = engine::Engine::Current()) engine->tweens().KillAll();
  loadScene_.Reset();
}

void Game::Reflect(engine::TypeBuilder<Game>& t) {
  t.Field("onLoadSceneEvent", &Game::onLoadSceneEvent).Field("onSaveDataEvent", &Game::onSaveDataEvent);
}

std::string PlayerDataConvert::Encode() const {
  std::string out(1, '"');
  out.append(AESStringEncryptor::Base64Encode(text));
  out.push_back('"');
  return out;
}

std::string PlayerDataConvert::Decode() const {
  std::string b64 = text;
  std::erase(b64, '"');
  auto bytes = AESStringEncryptor::Base64Decode(b64);
  if (!bytes) {
    spdlog::error("[PlayerDataConvert] the text is not Base64");
    return {};
  }
  // The text is whatever someone pasted: nested past the limit it is refused (writing it again would
  // recurse once per level), and text that is not UTF-8 is written with replacement characters.
  nlohmann::json doc;
  std::string error;
  if (!engine::ParseJson(*bytes, doc, error)) {
    spdlog::error("[PlayerDataConvert] the decoded text is not JSON ({})", error);
    return {};
  }
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PlayerDataConvert::Reflect(engine::TypeBuilder<PlayerDataConvert>& t) {
  t.Field("text", &PlayerDataConvert::text);
}

}  // namespace game
