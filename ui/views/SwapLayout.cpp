#include "ui/views/SwapLayout.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "shell/buttons/ButtonBase.h"

namespace game {

namespace {
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 3 * t * t - 2 * t * t * t;
}
}  // namespace

// ---- SwapView ----

void SwapView::Reflect(engine::TypeBuilder<SwapView>& t) {
  t.Base<SceneEntity>()
      .Field("onShowEvent", &SwapView::onShowEvent)
      .Field("onHideEvent", &SwapView::onHideEvent)
      .Field("isSetup", &SwapView::isSetup);
  t.Method("Show", &SwapView::Show).Method("Hide", &SwapView::Hide);
}

void SwapView::Setup() {
  if (isSetup) return;
  gameObject()->SetActive(true);
  isSetup = true;
  OnSetup();
}

void SwapView::Show() {
  OnShow();
  onShowEvent.Invoke();
}

void SwapView::Hide() {
  OnHide();
  onHideEvent.Invoke();
}

// ---- SwapButton ----

void SwapButton::Reflect(engine::TypeBuilder<SwapButton>& t) {
  t.Field("button", &SwapButton::button)
      .Field("backgroundImage", &SwapButton::backgroundImage)
      .Field("select", &SwapButton::select)
      .Field("unSelect", &SwapButton::unSelect);
}

void SwapButton::Init(std::function<void()> onClick, float width, engine::Sprite* bgSprite, bool isCurrent) {
  if (ButtonUI* b = button.Get()) {
    b->clickListeners.Clear();
    clickId_ = b->clickListeners.Add(std::move(onClick));
  }
  _rt = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
  SetVisual(isCurrent, width, bgSprite, 0);
}

void SwapButton::SetVisual(bool isClick, float targetWidth, engine::Sprite* bgSprite, float duration) {
  if (engine::Image* img = backgroundImage.Get()) img->sprite = bgSprite;
  if (select && unSelect) {
    select->SetActive(isClick);
    unSelect->SetActive(!isClick);
  }
  engine::RectTransform* rt = _rt.Get();
  if (!rt) return;
  _widthAnimation.running = false;
  if (duration <= 0) {
    rt->SetSizeDelta({targetWidth, rt->sizeDelta().y});
    return;
  }
  _widthAnimation = {true, rt->sizeDelta().x, targetWidth, duration, 0};
}

void SwapButton::EnableButton(bool value) {
  if (ButtonUI* b = button.Get()) b->SetInteractable(value);
}

void SwapButton::Update() {
  if (!_widthAnimation.running) return;
  engine::RectTransform* rt = _rt.Get();
  if (!rt) {
    _widthAnimation.running = false;
    return;
  }
  WidthAnimation& a = _widthAnimation;
  if (a.t >= 1) {
    rt->SetSizeDelta({a.target, rt->sizeDelta().y});
    a.running = false;
    return;
  }
  a.t += engine::Time::deltaTime() / a.duration;
  rt->SetSizeDelta({a.start + (a.target - a.start) * Smooth(a.t), rt->sizeDelta().y});
}

// ---- SwapLayout ----

void SwapLayout::Reflect(engine::TypeBuilder<SwapLayout>& t) {
  t.Field("pageDefault", &SwapLayout::pageDefault)
      .Field("swapView", &SwapLayout::swapView)
      .Field("listMenuSwapView", &SwapLayout::listMenuSwapView)
      .Field("listButtonSwapView", &SwapLayout::listButtonSwapView)
      .Field("timeSwap", &SwapLayout::timeSwap)
      .Field("percentThreshold", &SwapLayout::percentThreshold)
      .Field("easing", &SwapLayout::easing)
      .Field("buttonUnclickBackground", &SwapLayout::buttonUnclickBackground)
      .Field("buttonClickBackground", &SwapLayout::buttonClickBackground)
      .Field("onChangeViewEvent", &SwapLayout::onChangeViewEvent)
      .Field("onChangeViewSuccess", &SwapLayout::onChangeViewSuccess);
  t.Method("ChangeView", &SwapLayout::ChangeView);
}

SwapView* SwapLayout::View(int i) const {
  return i >= 0 && i < int(listMenuSwapView.size()) ? listMenuSwapView[size_t(i)].Get() : nullptr;
}
SwapButton* SwapLayout::ButtonAt(int i) const {
  return i >= 0 && i < int(listButtonSwapView.size()) ? listButtonSwapView[size_t(i)].Get() : nullptr;
}

float SwapLayout::CanvasScale() const {
  engine::Canvas* c = _canvasUI.Get();
  const float s = c ? c->scaleFactor() : 1.0f;
  return s > 0 ? s : 1.0f;
}

void SwapLayout::Start() {
  slides_.reserve(4);
  engine::RectTransform* panel = swapView.Get();
  if (!panel) {
    spdlog::error("[SwapLayout] '{}' has no panel; the views stay as they are", gameObject()->Path());
    return;
  }
  _canvasUI = engine::Ref<engine::Canvas>(panel->gameObject()->GetComponentInParent<engine::Canvas>());
  _totalPages = int(listMenuSwapView.size());
  if (_totalPages < 2) {
    spdlog::warn("[SwapLayout] '{}' needs at least two views, has {}; the bar is laid out for {}",
                 gameObject()->Path(), _totalPages, std::max(_totalPages, 1));
    if (_totalPages == 0) return;
  }
  _listPageActive.assign(size_t(_totalPages), false);
  _listPageSetupWhenComplete.assign(size_t(_totalPages), false);
  _listPageActive[size_t(_currentPage)] = true;
  _listPageSetupWhenComplete[size_t(_currentPage)] = true;
  LayOut();
  started_ = true;
  int first = pageDefault;
  if (first < 0 || first >= _totalPages) {
    spdlog::warn("[SwapLayout] pageDefault {} is outside 0-{}; clamped", first, _totalPages - 1);
    first = std::clamp(first, 0, _totalPages - 1);
  }
  ChangeTo(first);
  if (onChangeViewEvent) changeSub_ = onChangeViewEvent->Listen([this](const int32_t& i) { ChangeView(i); });
}

void SwapLayout::OnDestroy() { changeSub_.Reset(); }

void SwapLayout::LayOut() {
  engine::Canvas* canvas = _canvasUI.Get();
  _canvasWidth = canvas ? canvas->size().x : engine::UISystem::ScreenSize().x;
  const int pages = std::max(_totalPages, 1);
  float selected = _canvasWidth / float(pages);
  if (engine::Sprite* s = buttonClickBackground.Get()) selected = s->size().x;
  _buttonActiveWithSize = selected;
  _buttonUnitWidth = (_canvasWidth - selected) / float(std::max(_totalPages - 1, 1));
  engine::RectTransform* panel = swapView.Get();
  const engine::Vec2 p = panel->anchoredPosition();
  _panelLocation = {p.x, p.y};
  // The panel shows view i at x = -width * i, so a drag may move it between the first and the last.
  _maxViewWidth = _canvasWidth * float(std::max(_totalPages - 1, 0));
  for (int i = 0; i < _totalPages; ++i) {
    const bool current = i == _currentPage;
    if (SwapButton* b = ButtonAt(i))
      b->Init([this, i] { ChangeView(i); }, current ? selected : _buttonUnitWidth,
              current ? buttonClickBackground.Get() : buttonUnclickBackground.Get(), current);
    if (SwapView* v = View(i)) {
      if (auto* rt = v->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 a = rt->anchoredPosition();
        rt->SetAnchoredPosition({_canvasWidth * float(i - _currentPage), a.y});
      }
    }
  }
}

void SwapLayout::ChangeView(int index) {
  if (!started_) return;
  if (index < 0 || index >= _totalPages) {
    spdlog::warn("[SwapLayout] no view {} (0-{}); ignored", index, _totalPages - 1);
    return;
  }
  ChangeTo(index);
}

void SwapLayout::ChangeTo(int n) {
  if (n == _currentPage) return;
  _previousPage = _currentPage;
  _currentPage = n;
  _isClickButton = true;
  UpdateButtons(timeSwap);
  const engine::Vec2 target{-_canvasWidth * float(n), 0};
  BeginSlide(target, timeSwap);
  _panelLocation = target;  // later swipes start from the view being shown
  ActivateViews(n);
  if (onChangeViewSuccess) onChangeViewSuccess->Raise(n);
}

void SwapLayout::UpdateButtons(float duration) {
  if (SwapButton* prev = ButtonAt(_previousPage))
    prev->SetVisualUnclick(_buttonUnitWidth, buttonUnclickBackground.Get(), duration);
  if (SwapButton* cur = ButtonAt(_currentPage))
    cur->SetVisualClick(_buttonActiveWithSize, buttonClickBackground.Get(), duration);
}

void SwapLayout::ActivateViews(int n) {
  for (int i = 0; i < _totalPages; ++i) {
    if (i == n || !_listPageActive[size_t(i)]) continue;
    _listPageActive[size_t(i)] = false;
    if (SwapView* v = View(i)) {
      v->Hide();
      v->gameObject()->SetActive(false);
    }
  }
  if (_listPageActive[size_t(n)]) return;
  _listPageActive[size_t(n)] = true;
  if (SwapView* v = View(n)) {
    v->gameObject()->SetActive(true);
    v->Show();
    if (!v->isSetup) v->Setup();
  }
}

void SwapLayout::BeginSlide(engine::Vec2 to, float duration) {
  engine::RectTransform* panel = swapView.Get();
  if (!panel) return;
  slides_.push_back(Slide{panel->anchoredPosition(), to, duration, 0});
}

void SwapLayout::Update() {
  if (slides_.empty()) return;
  engine::RectTransform* panel = swapView.Get();
  const float dt = engine::Time::deltaTime();
  bool ended = false;
  for (size_t k = 0; k < slides_.size();) {
    Slide& s = slides_[k];
    if (s.t > 1 || s.duration <= 0) {
      if (panel) panel->SetAnchoredPosition(s.to);
      slides_.erase(slides_.begin() + std::ptrdiff_t(k));
      ended = true;
      continue;
    }
    s.t += dt / s.duration;
    if (panel) panel->SetAnchoredPosition(s.from + (s.to - s.from) * Smooth(s.t));
    ++k;
  }
  if (ended) OnSlideEnd();
}

void SwapLayout::OnSlideEnd() {
  _isDrag = false;
  if (slides_.empty()) _isClickButton = false;
  if (_currentPage < 0 || _currentPage >= _totalPages) return;
  _listPageSetupWhenComplete[size_t(_currentPage)] = true;
  if (SwapView* v = View(_currentPage)) v->SetupComplete();
}

void SwapLayout::OnBeginDrag(const engine::PointerEventData&) {}

void SwapLayout::OnDrag(const engine::PointerEventData& e) {
  if (!started_ || !_isDraggable || _isClickButton) return;
  engine::RectTransform* panel = swapView.Get();
  if (!panel) return;
  const float moved = (e.pressPosition.x - e.position.x) / CanvasScale();
  const float x = _panelLocation.x - moved;
  if (x > 0 || x < -_maxViewWidth) return;
  panel->SetAnchoredPosition({x, _panelLocation.y});
  _isDrag = true;
}

void SwapLayout::OnEndDrag(const engine::PointerEventData& e) {
  if (!started_ || !_isDraggable || _isClickButton || _canvasWidth <= 0) return;
  engine::RectTransform* panel = swapView.Get();
  if (!panel) return;
  const float r = (e.pressPosition.x - e.position.x) / CanvasScale() / _canvasWidth;
  engine::Vec2 target = _panelLocation;
  const int before = _currentPage;
  if (std::fabs(r) >= percentThreshold) {
    if (r > 0 && _currentPage < _totalPages - 1) {
      _previousPage = _currentPage;
      ++_currentPage;
      target.x -= _canvasWidth;
    } else if (r < 0 && _currentPage > 0) {
      _previousPage = _currentPage;
      --_currentPage;
      target.x += _canvasWidth;
    }
  }
  BeginSlide(target, easing);
  _panelLocation = target;
  if (_currentPage == before) return;
  UpdateButtons(timeSwap);
  ActivateViews(_currentPage);
  if (onChangeViewSuccess) onChangeViewSuccess->Raise(_currentPage);
}

// ---- TapLayout ----

void TapButton::Reflect(engine::TypeBuilder<TapButton>& t) {
  t.Field("buttonActiveUI", &TapButton::buttonActiveUI);
  t.Method("OnClick", &TapButton::OnClick);
}

void TapButton::OnClick() {
  if (TapLayout* l = _layout.Get()) l->SetTab(_index);
}

void TapButton::Init(TapLayout* layout, int index) {
  _layout = engine::Ref<TapLayout>(layout);
  _index = index;
}

void TapButton::SetActive(bool isActive) {
  if (ButtonActiveUI* b = buttonActiveUI.Get()) b->UpdateUI(isActive);
}

void TapView::Reflect(engine::TypeBuilder<TapView>& t) { t.Method("SetActive", &TapView::SetActive); }

void TapView::SetActive(bool active) { gameObject()->SetActive(active); }

void TapLayout::Reflect(engine::TypeBuilder<TapLayout>& t) {
  t.Field("tapButtons", &TapLayout::tapButtons)
      .Field("tapViews", &TapLayout::tapViews)
      .Field("defaultIndex", &TapLayout::defaultIndex);
  t.Method("SetTab", &TapLayout::SetTab);
}

void TapLayout::Awake() {
  for (size_t i = 0; i < tapButtons.size(); ++i)
    if (TapButton* b = tapButtons[i].Get()) b->Init(this, int(i));
}

void TapLayout::Start() { SetTab(defaultIndex); }

void TapLayout::SetTab(int index) {
  current_ = index;
  for (size_t i = 0; i < tapButtons.size(); ++i)
    if (TapButton* b = tapButtons[i].Get()) b->SetActive(int(i) == index);
  for (size_t i = 0; i < tapViews.size(); ++i)
    if (TapView* v = tapViews[i].Get()) v->SetActive(int(i) == index);
}

}  // namespace game
