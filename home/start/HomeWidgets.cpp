/*
 * Sets up the start button's look, switches home tabs by index, refreshes the coins when the home
 * tab shows, and holds a group of rectangles at one shared scale. The scaling is a round trip
 * between two classes: a scaler sees in LateUpdate that its rectangle's size changed and asks its
 * manager, which gathers the requests of a short delay into one pass. That pass takes the smallest
 * ideal scale of the group, clamps it and writes it back to the scalers.
 */
#include "home/start/HomeWidgets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "framework/runner/App.h"
#include "level/modes/GameMode.h"
#include "shell/localization/Localization.h"
#include "ui/wallet/TextDisplay.h"

namespace game {

// ---- StartButton ----

void StartButton::Initialize() {
  SceneEntity::Initialize();
  // Without a level variable the button shows level 1; without storage the level number doubles as
  // the id. The id serves only the info lookup, while the text shows the level number.
  const int32_t level = levelCurrent ? levelCurrent->GetValue() : 1;
  const int32_t levelId = levelStorage ? levelStorage->GetLevelId(level) : level;
  const LevelInfo* info = levelInforData ? levelInforData->GetData(levelId) : nullptr;
  shownType_ = info ? info->type : ELevelType::normal;
  for (StartButtonConfig& config : listConfig) {
    if (LocalizedText* text = config.txtLevel.Get()) text->SetText("key_level", {std::to_string(level)});
    if (engine::GameObject* view = config.view.Get()) view->SetActive(config.levelType == shownType_);
  }
}

void StartButton::Reflect(engine::TypeBuilder<StartButton>& t) {
  t.Base<SceneEntity>();
  t.Field("levelCurrent", &StartButton::levelCurrent)
      .Field("levelStorage", &StartButton::levelStorage)
      .Field("levelInforData", &StartButton::levelInforData)
      .Field("listConfig", &StartButton::listConfig);
}

// ---- GameMenuUI, HomeView, ComingSoonView ----

void GameMenuUI::OnChangeIapView() {
  if (SwapLayout* layout = swapLayout.Get()) layout->ChangeView(iapLayoutIndex);
}

void GameMenuUI::OnGotoHome() {
  if (SwapLayout* layout = swapLayout.Get()) layout->ChangeView(homeLayoutIndex);
}

void GameMenuUI::Reflect(engine::TypeBuilder<GameMenuUI>& t) {
  t.Base<SceneEntity>();
  t.Field("swapLayout", &GameMenuUI::swapLayout)
      .Field("iapLayoutIndex", &GameMenuUI::iapLayoutIndex)
      .Field("homeLayoutIndex", &GameMenuUI::homeLayoutIndex);
  t.Method("OnChangeIapView", &GameMenuUI::OnChangeIapView).Method("OnGotoHome", &GameMenuUI::OnGotoHome);
}

void HomeView::OnShow() {
  SwapView::OnShow();
  RefreshUI();
}

void HomeView::RefreshUI() {
  if (CoinDisplay* coins = coinDisplay.Get()) coins->Refresh();
}

void HomeView::Reflect(engine::TypeBuilder<HomeView>& t) {
  t.Base<SwapView>();
  t.Field("coinDisplay", &HomeView::coinDisplay);
  t.Method("RefreshUI", &HomeView::RefreshUI);
}

void ComingSoonView::Reflect(engine::TypeBuilder<ComingSoonView>& t) { t.Base<SwapView>(); }

// ---- UIGroupManager, UIAutoScaler ----

void UIGroupManager::RequestUpdate() {
  if (updatePending) return;
  updatePending = true;
  // The callback tests this reference before use because the manager may be gone when the delay
  // ends; OnDestroy cancels the delay as well.
  engine::Ref<UIGroupManager> self(this);
  pending_ = App::Delay(0.01f, [self] {
    if (UIGroupManager* m = self.Get()) m->ExecuteSync();
  });
}

void UIGroupManager::ExecuteSync() {
  // Cleared before the work, so a request made while the scales are applied schedules a new pass
  // instead of being absorbed.
  updatePending = false;
  float scale = maxScale;
  for (const auto& ref : scalers)
    if (UIAutoScaler* s = ref.Get()) scale = std::min(scale, s->GetIdealScale());
  // With limits 0.5 and 1, ideal scales of 0.8 and 0.3 give 0.3, raised here to 0.5. The inner min
  // keeps the lower bound from passing the upper one, which std::clamp requires.
  scale = std::clamp(scale, std::min(minScale, maxScale), maxScale);
  for (const auto& ref : scalers)
    if (UIAutoScaler* s = ref.Get()) s->ApplyScale(scale);
}

void UIGroupManager::OnDestroy() { pending_.Cancel(); }

void UIGroupManager::Reflect(engine::TypeBuilder<UIGroupManager>& t) {
  t.Field("scalers", &UIGroupManager::scalers)
      .Field("minScale", &UIGroupManager::minScale)
      .Field("maxScale", &UIGroupManager::maxScale)
      .Field("updatePending", &UIGroupManager::updatePending);
  t.Method("RequestUpdate", &UIGroupManager::RequestUpdate).Method("ExecuteSync", &UIGroupManager::ExecuteSync);
}

void UIAutoScaler::Awake() {
  rect_ = gameObject()->GetComponent<engine::RectTransform>();
  parent_ = rect_ ? rect_->parentRect() : nullptr;
}

float UIAutoScaler::GetIdealScale() const {
  const engine::RectTransform* own = rect_.Get();
  const engine::RectTransform* parent = parent_.Get();
  if (!own || !parent) return 1.f;
  const engine::Rect r = own->rect();
  // A zero side would divide by zero below.
  if (r.w <= 0 || r.h <= 0) return 1.f;
  const engine::Rect p = parent->rect();
  // The tighter axis decides: a 200x100 member in a 100x80 parent gets min(0.5, 0.8) = 0.5.
  return std::min(p.w / r.w, p.h / r.h);
}

void UIAutoScaler::ApplyScale(float finalScale) {
  engine::Transform& tr = gameObject()->transform();
  if (tr.localScale().x != finalScale) tr.SetLocalScale({finalScale, finalScale});
}

void UIAutoScaler::LateUpdate() {
  const engine::RectTransform* own = rect_.Get();
  if (!own) return;
  const engine::Vec2 size{own->rect().w, own->rect().h};
  // lastSize_ starts at -1 by -1, so the first frame with a rectangle already requests an update.
  if (size == lastSize_) return;
  lastSize_ = size;
  if (UIGroupManager* m = manager.Get()) m->RequestUpdate();
}

void UIAutoScaler::Reflect(engine::TypeBuilder<UIAutoScaler>& t) { t.Field("manager", &UIAutoScaler::manager); }

}  // namespace game
