#pragma once
// A menu-like screen from the real content: a "menu" scene with a sky camera, a canvas with the
// heads-up coin counter and a title, and the overlay popup layer with a claim manager, plus the
// bought starter pack that pays through the claim event.
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupManager.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/rewards/RewardManager.h"
#include "ui/wallet/TextDisplay.h"

namespace testsupport {

inline engine::GameObject* UiBox(engine::GameObject* parent, const char* name, engine::Vec2 aMin, engine::Vec2 aMax,
                                 engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject* o = parent->CreateChild(name);
  auto* r = o->AddComponent<engine::RectTransform>();
  r->SetAnchors(aMin, aMax);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return o;
}
inline engine::Text* Label(engine::GameObject* o, const std::string& s, int size, engine::Color outline) {
  auto* t = o->AddComponent<engine::Text>();
  t->SetText(s);
  t->font = "DejaVuSans-Bold";
  t->fontSize = size;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->outline = 5;
  t->outlineColor = outline;
  return t;
}

/// A scene "menu" with a sky-blue camera.
inline engine::Scene* MenuScene(engine::Engine& e) {
  engine::Scene* scene = e.world().CreateScene("menu");
  scene->CreateObject("Camera")->AddComponent<engine::Camera>()->backgroundColor = engine::Color{0.56f, 0.83f, 1, 1};
  return scene;
}
inline engine::GameObject* MenuCanvas(engine::Scene* scene) {
  engine::GameObject* canvas = scene->CreateObject("MenuCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
  return canvas;
}
inline void MenuTitle(engine::GameObject* canvas) {
  Label(UiBox(canvas, "Title", {0, 1}, {1, 1}, {0, -420}, {0, 200}), "Brick Puzzle", 120,
        engine::Color{0.17f, 0.23f, 0.55f, 1});
}

struct CoinCounter {
  engine::GameObject* icon;
  engine::Text* amount;
};
/// The coin counter at the top left of `canvas`, counting over `timeChangeValue` seconds; with a
/// plus button at its right end the amount moves over to make room.
inline CoinCounter AddCoinCounter(engine::Engine& e, engine::GameObject* canvas, float timeChangeValue,
                                  bool plusButton) {
  engine::GameObject* counter = UiBox(canvas, "CoinCounter", {0, 1}, {0, 1}, {250, -110}, {320, 100});
  auto* back = counter->AddComponent<engine::Image>();
  back->sprite = e.assets().Load<engine::Sprite>("sprites/rewards/counter_back");
  back->type = engine::ImageType::Sliced;
  engine::GameObject* coinIcon = UiBox(counter, "Icon", {0, 0.5f}, {0, 0.5f}, {10, 0}, {110, 110});
  coinIcon->AddComponent<engine::Image>()->sprite = e.assets().Load<engine::Sprite>("sprites/rewards/coin");
  if (plusButton) {
    engine::GameObject* plus = UiBox(counter, "Plus", {1, 0.5f}, {1, 0.5f}, {-6, 0}, {72, 72});
    plus->AddComponent<engine::Image>()->sprite = e.assets().Load<engine::Sprite>("sprites/rewards/plus_button");
    Label(UiBox(plus, "Label", {0, 0}, {1, 1}, {0, 2}, {0, 0}), "+", 54, engine::Color{0.09f, 0.39f, 0.13f, 1});
  }
  engine::GameObject* amount = plusButton ? UiBox(counter, "Amount", {0, 0}, {1, 1}, {6, 2}, {-150, 0})
                                          : UiBox(counter, "Amount", {0, 0}, {1, 1}, {30, 2}, {-120, 0});
  engine::Text* amountText = Label(amount, "", 48, engine::Color{0.09f, 0.05f, 0.19f, 1});
  counter->SetActive(false);
  auto* coins = counter->AddComponent<game::CoinDisplay>();
  coins->text = amountText;
  coins->amount = e.assets().Load<game::IntVariable>("rewards/wallet/coin_amount");
  coins->goldObtainedStat = e.assets().Load<game::IntVariable>("rewards/wallet/gold_obtained_stat");
  coins->onSetCoinMoveTo = e.assets().Load<game::GameObjectGameEvent>("rewards/events/coin_move_to");
  coins->icon = coinIcon;
  coins->timeChangeValue = timeChangeValue;
  counter->SetActive(true);
  return {coinIcon, amountText};
}

struct ClaimOverlay {
  engine::GameObject* layer = nullptr;  // nullptr when the overlay prefab did not load
  game::PopupManager* overlay = nullptr;
  game::ClaimRewardManager* claims = nullptr;
};
/// The overlay layer of the services scene serving the claim popup, and a claim manager on the
/// real claim event and reward manager.
inline ClaimOverlay AddClaimOverlay(engine::Engine& e, engine::Scene* scene) {
  ClaimOverlay c;
  c.layer = engine::SceneLoader::Instantiate("prefabs/popups/manager_overlay", scene);
  if (!c.layer) return c;
  c.overlay = c.layer->GetComponent<game::PopupManager>();
  c.overlay->popupTemplates.push_back("prefabs/popups/claim_reward");
  engine::GameObject* claims = scene->CreateObject("ClaimRewardManager");
  claims->SetActive(false);
  c.claims = claims->AddComponent<game::ClaimRewardManager>();
  c.claims->collectRewardEvent = e.assets().Load<game::ObjectGameEventCustom>("rewards/events/claim_reward");
  c.claims->rewardManager = e.assets().Load<game::RewardManager>("rewards/reward_manager");
  claims->SetActive(true);
  return c;
}

/// Fills `pack` as the bought starter pack (500 coins, two bombs, an hour of immortal hearts) and
/// raises it on the claim event.
inline void RaiseStarterPack(engine::Engine& e, game::ClaimRewardManager* claims, game::ClaimRewardPopupData& pack) {
  for (const char* key : {"rewards/items/coin_500", "rewards/items/booster_bomb_2", "rewards/items/heart_immortal_1h"})
    pack.rewards.push_back(engine::Ref<game::RewardData>(e.assets().Load<game::RewardData>(key)));
  pack.reason = game::EResourceReason::purchase;
  pack.placement = "stater_pack_popup";
  pack.description = "Thanks for your purchase!";
  pack.icon = e.assets().Load<engine::Sprite>("sprites/rewards/chest");
  claims->collectRewardEvent->Raise(&pack);
}

}  // namespace testsupport
