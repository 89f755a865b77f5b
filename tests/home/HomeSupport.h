#pragma once
// The shipped game on its home screen: the start-up chain up to "menu" with the renderer attached
// (only kept frames are drawn), taps on objects by path, the room screen's parts and a log that
// fails the test on an error nobody expected.
#include <gtest/gtest.h>

#include <string>

#include "home/build/BuildData.h"
#include "home/build/BuildUI.h"
#include "level_screens/LevelScreensSupport.h"
#include "support/LogCapture.h"

namespace hometest {

class HomeTest : public levelscreens::LevelScreensTest {
 protected:
  void TearDown() override {
    const std::string log = logs_.text();
    for (const char* bad : {"[error]", "[critical]"})
      EXPECT_EQ(log.find(bad), std::string::npos) << "logged: " << log.substr(log.find(bad), 400);
    LevelScreensTest::TearDown();
  }
  void ToHome() {
    ToMenu();
    engine_->SetRenderer(&renderer);
    engine_->drawFrames = false;
    Run(0.5);
  }
  engine::Scene* Menu() { return world().GetScene("menu"); }
  engine::GameObject* At(const std::string& path) {
    engine::Scene* m = Menu();
    return m ? m->Find(path) : nullptr;
  }
  void TapAt(const std::string& path) {
    engine::GameObject* o = At(path);
    ASSERT_NE(o, nullptr) << path;
    engine_->Render();
    Tap(CenterOf(o));
  }
  void TapOn(engine::GameObject* o) {
    ASSERT_NE(o, nullptr);
    engine_->Render();
    Tap(CenterOf(o));
  }
  game::BuildManagerUI* Screen() {
    engine::GameObject* o = At("Canvas/RoomScreen");
    return o ? o->GetComponent<game::BuildManagerUI>() : nullptr;
  }
  game::BuildManagerData* Rooms() { return assets().Load<game::BuildManagerData>("home/build_manager"); }
  game::PopupManagerBase* MenuLayer() { return game::PopupManagerRegister::Get("Menu"); }
  template <class T>
  bool MenuShowing() {
    game::PopupManagerBase* m = MenuLayer();
    T* p = m ? m->GetPopup<T>() : nullptr;
    return p && p->gameObject()->activeInHierarchy();
  }
  template <class T>
  T* MenuPopup() {
    game::PopupManagerBase* m = MenuLayer();
    return m ? m->GetPopup<T>() : nullptr;
  }
  /// The shown room's item view of `kind`.
  game::BuildItemUI* Item(const std::string& kind) {
    game::BuildUI* view = Screen() ? Screen()->View() : nullptr;
    engine::GameObject* o = view ? view->gameObject()->Find("Items/" + kind) : nullptr;
    return o ? o->GetComponent<game::BuildItemUI>() : nullptr;
  }
  bool Active(const std::string& path) {
    engine::GameObject* o = At(path);
    return o && o->activeInHierarchy();
  }

  testsupport::LogCapture logs_;
};

}  // namespace hometest
