#pragma once
// TutorialPopup introduces a booster or a new board element: name, description and icon, with its
// close button revealed after a couple of real seconds. NewElementTutorial opens it once per
// element name, the first time a level with that element starts.
#include <string>
#include <vector>

#include "board/tutorials/LevelTutorial.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/DelayHandle.h"
#include "shell/popups/PopupBase.h"

namespace game {

class LocalizedText;

struct TutorialPopupData {
  std::string name;
  std::string desc;
  std::vector<std::string> desObjects;
  engine::AssetRef<engine::Sprite> icon;
};

class TutorialPopup : public PopupUI {
 public:
  engine::ObjectRef<engine::Image> iconUI;
  engine::ObjectRef<LocalizedText> txtDesc;
  engine::ObjectRef<LocalizedText> txtName;
  engine::ObjectRef<engine::GameObject> button;
  float timeToHide = 2;

  void GotIt() { Close(); }
  void Close() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<TutorialPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  /// However the popup went (closed, dismissed by its layer), the game goes on.
  void AfterDismissed() override;

 private:
  TutorialPopupData data_;
  engine::TweenHandle reveal_;
  TutorialTimeHold hold_;
};

class NewElementTutorial : public SceneEntity {
 public:
  float timeDelayShow = 0.5f;
  TutorialPopupData tutorialData;

  bool IsShow() const;
  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<NewElementTutorial>& t);

 private:
  std::string Key() const { return "tutorial_" + tutorialData.name + "_new_element_is_showed"; }
  DelayHandle delay_;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::TutorialPopupData> : game::RecordCodec<game::TutorialPopupData, Codec<game::TutorialPopupData>> {
  using R = game::TutorialPopupData;
  static auto Fields() {
    return std::make_tuple(game::F("name", &R::name), game::F("desc", &R::desc), game::F("desObjects", &R::desObjects),
                           game::F("icon", &R::icon));
  }
};
}  // namespace engine
