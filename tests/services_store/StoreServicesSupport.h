#pragma once
// Devices for the store tests: each has its own data folder (progress file, billing orders, the
// game-services session) and shares one game-services store with the others; the store services
// prefab runs in a headless engine. Everything advances on the virtual clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneLoader.h"
#include "app/GameTypes.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"
#include "framework/runner/App.h"
#include "platform/billing/LocalBilling.h"
#include "platform/core/Dispatch.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/signin/LocalAccountPicker.h"
#include "services/auth/Authentication.h"
#include "services/iap/StoreBackends.h"

namespace storetest {
namespace fs = std::filesystem;

/// One running game on one device: its data folder, stand-ins, engine and the services prefab.
struct Device {
  fs::path dir;
  game::LocalStorageSettings settings;
  std::shared_ptr<game::FileDataService> data;
  std::shared_ptr<platform::LocalBilling> billing;
  std::shared_ptr<platform::LocalGameServices> services;
  std::shared_ptr<platform::LocalAccountPicker> facebook;
  std::unique_ptr<engine::Engine> engine;
  engine::GameObject* root = nullptr;

  /// Starts the game on this device: the progress file is read again, the stand-ins are new.
  void Boot(const fs::path& sharedStore, bool withPrefab = true, bool windowed = false) {
    engine::DataFolder::SetOverride(dir.string());
    engine::Preferences::Reload();
    settings.aesKey = "store_test_key";
    settings.aesIV = "store_test_iv";
    data = std::make_shared<game::FileDataService>(settings);
    game::Data::Initialize(data);
    billing = std::make_shared<platform::LocalBilling>(platform::ProductCatalogue::LoadFile(platform::ProductCatalogue::DefaultPath()));
    platform::LocalGameServicesConfig config;
    config.storePath = sharedStore.string();
    services = std::make_shared<platform::LocalGameServices>(config);
    facebook = std::make_shared<platform::LocalAccountPicker>(platform::provider_id::kFaceBook);
    game::StoreBackends::SetBilling(billing);
    game::StoreBackends::SetGameServices(services);
    game::StoreBackends::SetIdentity(platform::provider_id::kFaceBook, facebook);
    engine::EngineConfig engineConfig;
    engineConfig.headless = !windowed;
    engine = std::make_unique<engine::Engine>(engineConfig);
    game::App::Create(engine->world());
    if (!withPrefab) return;
    root = engine::SceneLoader::Instantiate("prefabs/services/store", engine->world().CreateScene("services"));
    engine->Frame(0.01f);  // the services start on their first frame
  }
  /// The game ends at once (killed): nothing more is ticked, saved or answered.
  void Kill() {
    root = nullptr;
    engine.reset();
    game::AuthenticationServiceSingin::Shutdown();
    game::StoreBackends::Reset();
    billing.reset();
    services.reset();
    facebook.reset();
    game::Data::Initialize(nullptr);
    data.reset();
  }
  template <class T>
  T* Find() const {
    return root ? root->GetComponentInChildren<T>() : nullptr;
  }
  template <class T>
  T* Asset(const std::string& key) const {
    return engine->assets().Load<T>(key);
  }
  /// Runs frames of `dt` for `seconds`, ticking the stand-ins' clock with them.
  void Run(double seconds = 3, float dt = 0.05f) {
    for (double t = 0; t < seconds; t += dt) {
      engine->Frame(dt);
      platform::Dispatch::Tick(dt);
    }
  }
};

/// The paid orders still unconfirmed on a device's store books (read by a fresh stand-in), or -1
/// when the books could not be read.
inline int UnconfirmedOrders(const Device& d) {
  platform::LocalBilling books(platform::ProductCatalogue::LoadFile(platform::ProductCatalogue::DefaultPath()),
                               (d.dir / "billing_pending.json").string());
  int unconfirmed = -1;
  books.Connect([&](bool, const std::string&) {
    books.FetchPurchases([&](const platform::PurchaseSet& set) { unconfirmed = int(set.unconfirmed.size()); });
  });
  for (int i = 0; i < 40; ++i) platform::Dispatch::Tick(0.05f);
  return unconfirmed;
}

class StoreServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterGameTypes();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = fs::temp_directory_path() / ("services_store_" + std::to_string(::getpid())) / name;
    fs::remove_all(root_);
    fs::create_directories(root_);
    platform::Dispatch::Reset();
    a.dir = root_ / "device_a";
    b.dir = root_ / "device_b";
    fs::create_directories(a.dir);
    fs::create_directories(b.dir);
  }
  void TearDown() override {
    b.Kill();
    a.Kill();
    platform::Dispatch::Reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path SharedStore() const { return root_ / "game_services.db"; }

  fs::path root_;
  Device a, b;
};

}  // namespace storetest
