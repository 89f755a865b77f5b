#pragma once
// Element pieces: the object a board cell carries on top of its piece (Freeze, Hidden, Lock,
// Sticky). ElementPiece shows, taps, breaks and moves; HiddenElementPiece hides its picture when
// flipped; ElementPieceManager flips hidden elements (at most countActive hidden at once) and shakes
// sticky ones. SceneObjectSkinConfig picks an object template per skin.
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardTypes.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/runner/Subscription.h"
#include "framework/entity/EntityAsset.h"
#include "framework/events/GameEventBase.h"
#include "framework/variables/Variables.h"
#include "shell/sound/SoundData.h"

namespace game {

class ElementPiece;
class ElementPieceShowEvent : public GameEventBase<ElementPiece*> {};
class ElementPieceClickEvent : public GameEventBase<ElementPiece*> {};

class ElementPiece : public engine::Component {
 public:
  ElementType type = ElementType::Freeze;
  bool isSprite = true;
  engine::ObjectRef<engine::SpriteRenderer> model;
  float timeDelayClear = 0.25f;
  /// Prefab of the break effect (optional).
  std::string fxBreak;
  bool isBlock = false;
  engine::AssetRef<ElementPieceShowEvent> onElementShowEvent;
  engine::AssetRef<ElementPieceClickEvent> onElementClickEvent;
  engine::AssetRef<PlaySoundOneShotEvent> playSoundOneShotEvent;
  engine::AssetRef<SoundData> sfxElement;
  engine::AssetRef<SoundData> sfxClickElement;

  ElementType Type() const { return type; }
  bool IsSprite() const { return isSprite; }
  bool IsNotSprite() const { return !isSprite; }
  bool IsBlock() const { return isBlock; }
  bool IsShowing() const { return isShowing_; }
  bool IsMoving() const { return isMoving_; }
  engine::GameObject* Model() const;

  void SetIcon(engine::Sprite* sprite);
  void SetLayer(int layer);
  void ResetLayer();
  void Clear();
  void Show();
  virtual void Hide();
  virtual void OnClick(engine::GameObject* go);
  void Move(engine::Vec2 targetPos, float time);

  void Start() override;
  void Update() override;
  void OnDisable() override;
  static void Reflect(engine::TypeBuilder<ElementPiece>& t);

 protected:
  void RaiseClick();
  void PlayClickSound();
  void PlayBreakSound();

  int originalLayer_ = 0;
  bool isMoving_ = false;
  bool isShowing_ = false;
  float lastSoundPlayTime_ = -1;
  engine::TweenHandle clear_;
  engine::Vec2 moveFrom_{}, moveTo_{};
  float moveTime_ = 0, moveT_ = 0;
};

class HiddenElementPiece : public ElementPiece {
 public:
  void Hide() override;
  void OnClick(engine::GameObject* go) override;
  static void Reflect(engine::TypeBuilder<HiddenElementPiece>& t) { t.Base<ElementPiece>(); }
};

class StickyElementPiece : public ElementPiece {
 public:
  static void Reflect(engine::TypeBuilder<StickyElementPiece>& t) { t.Base<ElementPiece>(); }
};

class ElementPieceManager : public engine::Component {
 public:
  engine::AssetRef<ElementPieceShowEvent> onElementShow;
  engine::AssetRef<ElementPieceClickEvent> onElementClick;
  int32_t countActive = 1;
  float rotateSpeed = 0.2f;

  /// Listed elements that exist and whose picture is hidden.
  int32_t CountActive() const;
  void OnElementShow(ElementPiece* const& element);
  void OnElementClick(ElementPiece* const& element);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(engine::TypeBuilder<ElementPieceManager>& t);

 private:
  void Turn(engine::GameObject* target);
  void Shake(engine::GameObject* target, float duration, float strength, int vibrato);
  std::vector<engine::Ref<HiddenElementPiece>> elements_;
  bool listening_ = false;

 private:
  std::vector<Subscription> subscriptions_;
};

/// One element kind of a board: its picture and the template of its object (a prefab key).
struct ElementItemData {
  ElementType type = ElementType::Freeze;
  engine::AssetRef<engine::Sprite> icon;
  std::string _template;
};

/// The element kinds a board can place, looked up by the layout's element codes.
class ElementData : public EntityAsset {
 public:
  std::vector<ElementItemData> elements;
  /// The first entry of that kind, or null.
  const ElementItemData* GetElementData(ElementType type) const;
  static void Reflect(engine::TypeBuilder<ElementData>& t);
};

struct SceneObjectSkinConfigData {
  std::string Id;
  std::string go;  // prefab of the skin's object
  const std::string& Go() const { return go; }
};

class SceneObjectSkinConfig : public EntityAsset {
 public:
  SceneObjectSkinConfigData configDefault;
  std::vector<SceneObjectSkinConfigData> listData;
  /// The asset id of the skin in use.
  engine::AssetRef<StringVariable> currentSkin;

  const SceneObjectSkinConfigData& GetDataById(const std::string& id) const;
  const SceneObjectSkinConfigData& Current() const;
  static void Reflect(engine::TypeBuilder<SceneObjectSkinConfig>& t);
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::ElementItemData> : game::RecordCodec<game::ElementItemData, Codec<game::ElementItemData>> {
  using R = game::ElementItemData;
  static auto Fields() {
    return std::make_tuple(game::F("type", &R::type), game::F("icon", &R::icon), game::F("template", &R::_template));
  }
};
template <>
struct Codec<game::SceneObjectSkinConfigData>
    : game::RecordCodec<game::SceneObjectSkinConfigData, Codec<game::SceneObjectSkinConfigData>> {
  using R = game::SceneObjectSkinConfigData;
  static auto Fields() { return std::make_tuple(game::F("Id", &R::Id), game::F("go", &R::go)); }
};
}  // namespace engine
