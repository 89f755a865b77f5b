// Version prompt, haptics switch, review flow fallbacks and the link opener.
#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "platform/device/Device.h"
#include "engine/scene/SceneLoader.h"
#include "shell/device/DeviceServices.h"
#include "shell/popups/PopupManager.h"

using namespace game;

TEST(VersionCompare, ComparesPartByPartAsNumbers) {
  struct Case { const char* app; const char* remote; std::optional<int> result; };
  // Parts compare as numbers from the left: for 1.2.10 against 1.2.9 the first two are equal and
  // 10 > 9 gives 1, though as text 1.2.10 would sort first. A missing part counts as zero, so 1.3
  // equals 1.3.0. There is no result when either side is empty, has an empty part or a character
  // that is not a digit, or holds a part too large, such as 99999999999.
  const Case cases[] = {
      {"1.2.9", "1.3.0", -1}, {"1.2.10", "1.3.0", -1}, {"1.3.0", "1.2.10", 1}, {"1.2.10", "1.2.9", 1},
      {"1.3.0", "1.3.0", 0},  {"1.3", "1.3.0", 0},      {"2", "10", -1},        {"", "1.0", std::nullopt},
      {"1.0", "", std::nullopt}, {"1..0", "1.0", std::nullopt}, {"1.0-beta", "1.0", std::nullopt},
      {"v1.0", "1.0", std::nullopt}, {"1.0.", "1.0", std::nullopt}, {"99999999999.0", "1.0", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareVersions(c.app, c.remote), c.result) << c.app << " vs " << c.remote;
}

namespace {
// Runs the device services against platform fakes that record what they are asked to do. Haptics,
// the review flow and the link opener are static, so SetUp resets them and installs an opener that
// only stores its arguments. Tests then set variables or script an error, let time run and compare
// the recorded calls.
class DeviceTest : public uikittest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    platform::Haptics::Reset();
    platform::ReviewFlow::Reset();
    platform::LinkOpener::SetOpener([this](const std::vector<std::string>& argv) {
      opened.push_back(argv);
      return true;
    });
  }
  // The opener captures this fixture, so it must be removed before the object goes away. Vibration
  // is static as well and is switched off for the next test.
  void TearDown() override {
    platform::LinkOpener::SetOpener(nullptr);
    Vibration::SetEnable(false);
    ServicesTest::TearDown();
  }
  InAppReview* Review() {
    auto* r = Asset<InAppReview>("review");
    r->storeAddress = "https://store.invalid/details";
    r->applicationId = "com.team.puzzle";
    return r;
  }
  // One entry for each link opened: the program name first, then the link.
  std::vector<std::vector<std::string>> opened;
};
}  // namespace

TEST_F(DeviceTest, VersionPromptOpensOnceOnlyForAnOlderBuild) {
  // The register is static, so managers left by other tests are removed before the prefab adds its
  // own under the name Menu.
  PopupManagerRegister::Clear();
  ASSERT_NE(engine::SceneLoader::Instantiate("prefabs/popups/manager_menu", scene), nullptr);
  PopupManagerBase* menu = PopupManagerRegister::Get("Menu");
  ASSERT_NE(menu, nullptr);
  struct Case { const char* app; const char* remote; bool prompt; };
  for (const Case c : {Case{"1.2.9", "1.3.0", true}, Case{"1.2.10", "1.3.0", true}, Case{"1.3.0", "1.3.0", false},
                       Case{"1.3.0", "", false}, Case{"1.3.0", "garbage", false}}) {
    // The versions are part of each name, so a case starts with its own shown flag and not the one
    // set by the case before.
    auto* remote = Asset<StringVariable>(std::string("vars/remote_") + c.app + c.remote);
    auto* shown = Asset<BoolVariable>(std::string("vars/shown_") + c.app + c.remote);
    remote->SetValue(c.remote);
    int opens = 0;
    // The second launch makes a new manager over the same variables. Only the shown flag links the
    // two, and it must keep the prompt from opening again.
    for (int launch = 0; launch < 2; ++launch) {
      auto* m = scene->CreateObject("Version")->AddComponent<VersionUpdateManager>();
      m->appVersion = c.app;
      m->versionRemoteConfig = remote;
      m->isShowed = shown;
      Run(0.1f);
      auto* popup = menu->GetPopup<VersionUpdatePopup>();
      // The popup can be missing if it was never opened, or present but inactive after an earlier
      // case, so both are tested.
      if (popup && popup->gameObject()->activeSelf()) {
        ++opens;
        popup->Close();
        Run(0.5f);
      }
    }
    EXPECT_EQ(opens, c.prompt ? 1 : 0) << c.app << " vs " << c.remote;
    // The flag is set only when the prompt really opened; an equal, empty or unreadable remote
    // version leaves it false.
    EXPECT_EQ(shown->GetValue(), c.prompt);
  }
  PopupManagerRegister::Clear();
}

TEST_F(DeviceTest, ForcedUpdateHidesCloseAndTheStoreLinkIsOneArgument) {
  auto* force = Asset<BoolVariable>("vars/force");
  force->SetValue(true);
  auto* o = scene->CreateObject("Popup");
  auto* close = o->CreateChild("Close");
  auto* p = o->AddComponent<VersionUpdatePopup>();
  p->isForceUpdate = force;
  p->buttonClose.Set(close);
  p->storeAddress = "https://store.invalid/details";
  p->applicationId = "com.team.puzzle; rm -rf ~";
  Frame();
  EXPECT_FALSE(close->activeSelf());
  p->OnUpdateClicked();
  ASSERT_EQ(opened.size(), 1u);
  // The id has spaces and a semicolon, yet address and id arrive joined as one argument, so the
  // list has just two entries.
  EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", "https://store.invalid/details?id=com.team.puzzle; rm -rf ~"}));
  EXPECT_FALSE(o->activeSelf());

  // Links of another scheme, with a leading option, with a line break or empty are refused before
  // the opener is called, so the count stays at one.
  for (const char* bad : {"file:///etc/passwd", "-x https://a", "javascript:alert(1)", "https://a\nb", ""})
    EXPECT_FALSE(platform::LinkOpener::Open(bad)) << bad;
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(DeviceTest, VibrationFollowsTheSetting) {
  auto* setting = Asset<BoolVariable>("vars/vibration");
  setting->SetValue(false);
  auto* m = scene->CreateObject("Vibration")->AddComponent<VibrationManager>();
  m->isVibrationOn = setting;
  Frame();
  Vibration::Pop();
  EXPECT_FALSE(Vibration::HasVibrator());
  EXPECT_TRUE(platform::Haptics::History().empty());
  setting->SetValue(true);
  Vibration::Pop();
  Vibration::Peek();
  EXPECT_TRUE(Vibration::HasVibrator());
  // Pop records 50 and Peek 100. The Pop made while the setting was off has left no entry.
  EXPECT_EQ(platform::Haptics::History(), (std::vector<int64_t>{50, 100}));

  // Disabled, the manager lets the setting be; enabled again, it follows it once more.
  m->gameObject()->SetActive(false);
  // The manager is inactive and does not hear this change, so it has to read the variable again
  // when it is enabled.
  setting->SetValue(false);
  m->gameObject()->SetActive(true);
  EXPECT_FALSE(Vibration::HasVibrator()) << "the change made while disabled is applied";
  setting->SetValue(true);
  EXPECT_TRUE(Vibration::HasVibrator()) << "and later changes are followed";
}

TEST_F(DeviceTest, ReviewFallsBackToTheStorePageOnErrors) {
  InAppReview* r = Review();
  r->InitInAppReview();
  // Preparation is not immediate; the flow is there only after some time has run.
  Run(0.5f);
  ASSERT_TRUE(r->HasPreparedFlow());
  // Launching uses up the prepared flow, so the next call has to prepare one first.
  r->RateAndReview();
  Run(0.5f);
  EXPECT_EQ(platform::ReviewFlow::LaunchCount(), 1);
  EXPECT_TRUE(opened.empty());

  // Not prepared: a forced preparation fails and opens the store page; nothing is launched.
  platform::ReviewFlow::ScriptRequestError("no store");
  r->RateAndReview();
  Run(0.5f);
  EXPECT_EQ(platform::ReviewFlow::LaunchCount(), 1);
  ASSERT_EQ(opened.size(), 1u);

  // A launch error opens the store page too.
  platform::ReviewFlow::ScriptLaunchError("cancelled");
  // The scripted request error applied to one request only. Preparation now succeeds and the
  // launch is tried, which raises the count to 2 before it fails.
  r->RateAndReview();
  Run(0.5f);
  EXPECT_EQ(platform::ReviewFlow::LaunchCount(), 2);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1][1], "https://store.invalid/details?id=com.team.puzzle");
}
