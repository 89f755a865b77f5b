#pragma once
// The store manager: installs the file-backed store when the services scene is created and writes
// the progress file when the save event is raised and when the application loses focus. Once per
// frame, at the end of the frame, it performs the auto-save that the frame's writes asked for. When the
// application quits (window closed, Escape, end of a headless run) it writes the store once more.
// There is one store manager per process: a second one (a scene loaded twice) logs an error and
// does nothing, so the installed store and its unsaved changes stay.
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"

namespace game {

class LocalStorageSettings;

class DataManager : public SceneEntity {
 public:
  engine::AssetRef<LocalStorageSettings> settings;
  engine::AssetRef<GameEvent> saveGameEvent;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void CleanUp() override;

  /// Writes the progress file and logs the outcome.
  void Save();
  /// Whether the save made when the application quit failed (the program then exits with code 3).
  static bool QuitSaveFailed() { return quitSaveFailed_; }
  /// The store manager that installed the store, or nullptr.
  static DataManager* Instance() { return instance_; }
  bool IsInstalled() const { return instance_ == this; }

  static void Reflect(engine::TypeBuilder<DataManager>& t);

 private:
  void OnFocus(bool focused);
  bool SaveAndLog();
  Subscription focus_;
  Subscription quit_;
  Subscription save_;
  static inline DataManager* instance_ = nullptr;
  static inline bool quitSaveFailed_ = false;
};

/// Saves on every scene switch: the scene-switch event raises the save event.
class Game : public engine::Component {
 public:
  engine::AssetRef<StringGameEvent> onLoadSceneEvent;
  engine::AssetRef<GameEvent> onSaveDataEvent;

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<Game>& t);

 private:
  void OnLoadScene(const std::string& sceneName);
  Subscription loadScene_;
};

/// An event class whose payload is the event class itself; the save event in use is a GameEvent.
class SaveGameDataEvent : public GameEventBase<SaveGameDataEvent*> {};

/// A tool asset for inspecting exported stores by hand.
class PlayerDataConvert : public engine::Asset {
 public:
  std::string text;
  /// A double quote, the Base64 text of `text`, a double quote.
  std::string Encode() const;
  /// `text` without double quotes, Base64-decoded and written again as indented JSON; empty (logged)
  /// when it is not Base64 of a JSON document.
  std::string Decode() const;

  static void Reflect(engine::TypeBuilder<PlayerDataConvert>& t);
};

}  // namespace game
