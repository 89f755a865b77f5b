/*
 * Brings bar clicks, an integer event and swipes together on one shared state: the current page,
 * the panel's resting place and a list of running slides. Start measures the canvas and lays
 * everything out; after that ChangeTo and OnEndDrag update the page, queue a slide, restyle the
 * two affected buttons, switch the views and announce the new page. Update moves the panel, and
 * OnSlideEnd lifts the block on dragging and notifies the current view. panelLocation_ is where
 * the panel belongs, not where a slide has it now, so drags are measured from it. The tab classes
 * share none of this and switch at once.
 */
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
// Eases in and out: 0.25 gives 0.1875 - 0.03125 = 0.156, and 0.5 gives 0.5. The clamp matters
// because callers step t past 1 on their last frame; the result is then exactly 1 instead of
// overshooting.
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
  // Set before OnSetup runs, so a Setup call from inside the hook returns at once.
  isSetup = true;
  OnSetup();
}

// Listeners run after the overridable hook and so find the view as OnShow left it; Hide keeps the
// same order.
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
    // Drops every click listener on the button, so a repeated Init leaves one handler, not two.
    b->clickListeners.Clear();
    clickId_ = b->clickListeners.Add(std::move(onClick));
  }
  // Must come before SetVisual, which leaves the width alone while rt_ is empty.
  rt_ = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
  SetVisual(isCurrent, width, bgSprite, 0);
}

// The sprite and the selected look change at once; only the width is animated. It starts from the
// present width, so a change in mid-animation carries on without a jump.
void SwapButton::SetVisual(bool isClick, float targetWidth, engine::Sprite* bgSprite, float duration) {
  if (engine::Image* img = backgroundImage.Get()) img->sprite = bgSprite;
  if (select && unSelect) {
    select->SetActive(isClick);
    unSelect->SetActive(!isClick);
  }
  engine::RectTransform* rt = rt_.Get();
  if (!rt) return;
  // A running animation would overwrite the width set just below on the next Update.
  widthAnimation_.running = false;
  if (duration <= 0) {
    rt->SetSizeDelta({targetWidth, rt->sizeDelta().y});
    return;
  }
  widthAnimation_ = {true, rt->sizeDelta().x, targetWidth, duration, 0};
}

void SwapButton::EnableButton(bool value) {
  if (ButtonUI* b = button.Get()) b->SetInteractable(value);
}

void SwapButton::Update() {
  if (!widthAnimation_.running) return;
  engine::RectTransform* rt = rt_.Get();
  if (!rt) {
    widthAnimation_.running = false;
    return;
  }
  WidthAnimation& a = widthAnimation_;
  // The step that takes t to 1 or beyond already shows the full width; the following frame writes
  // the exact target and stops. With a duration of 0.3 and frames of 0.2, t is 0.67, then 1.33,
  // and the third frame ends it.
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

// Gives null for an index outside the list as well as for an empty entry, so callers test the
// result and a list may have gaps.
SwapView* SwapLayout::View(int i) const {
  return i >= 0 && i < int(listMenuSwapView.size()) ? listMenuSwapView[size_t(i)].Get() : nullptr;
}
SwapButton* SwapLayout::ButtonAt(int i) const {
  return i >= 0 && i < int(listButtonSwapView.size()) ? listButtonSwapView[size_t(i)].Get() : nullptr;
}

float SwapLayout::CanvasScale() const {
  engine::Canvas* c = canvasUI_.Get();
  const float s = c ? c->scaleFactor() : 1.0f;
  // Callers divide by this, so a scale of zero or less is replaced by 1.
  return s > 0 ? s : 1.0f;
}

void SwapLayout::Start() {
  slides_.reserve(4);
  engine::RectTransform* panel = swapView.Get();
  if (!panel) {
    spdlog::error("[SwapLayout] '{}' has no panel; the views stay as they are", gameObject()->Path());
    return;
  }
  canvasUI_ = engine::Ref<engine::Canvas>(panel->gameObject()->GetComponentInParent<engine::Canvas>());
  totalPages_ = int(listMenuSwapView.size());
  if (totalPages_ < 2) {
    spdlog::warn("[SwapLayout] '{}' needs at least two views, has {}; the bar is laid out for {}",
                 gameObject()->Path(), totalPages_, std::max(totalPages_, 1));
    // started_ stays false here, as it does without a panel, so later view changes and drags are
    // ignored.
    if (totalPages_ == 0) return;
  }
  listPageActive_.assign(size_t(totalPages_), false);
  listPageSetupWhenComplete_.assign(size_t(totalPages_), false);
  // The layout begins on view 0, whatever pageDefault says; ChangeTo below then moves to the
  // default like any other change, slide and announcement included.
  listPageActive_[size_t(currentPage_)] = true;
  listPageSetupWhenComplete_[size_t(currentPage_)] = true;
  LayOut();
  started_ = true;
  int first = pageDefault;
  if (first < 0 || first >= totalPages_) {
    spdlog::warn("[SwapLayout] pageDefault {} is outside 0-{}; clamped", first, totalPages_ - 1);
    first = std::clamp(first, 0, totalPages_ - 1);
  }
  ChangeTo(first);
  // Goes through ChangeView, so a raised index outside the range is logged and dropped. The
  // listener holds this, which is why OnDestroy releases the subscription.
  if (onChangeViewEvent) changeSub_ = onChangeViewEvent->Listen([this](const int32_t& i) { ChangeView(i); });
}

void SwapLayout::OnDestroy() { changeSub_.Reset(); }

void SwapLayout::LayOut() {
  engine::Canvas* canvas = canvasUI_.Get();
  canvasWidth_ = canvas ? canvas->size().x : engine::UISystem::ScreenSize().x;
  const int pages = std::max(totalPages_, 1);
  float selected = canvasWidth_ / float(pages);
  if (engine::Sprite* s = buttonClickBackground.Get()) selected = s->size().x;
  buttonActiveWithSize_ = selected;
  // The unselected buttons share what the selected one leaves. For a canvas of 1080, a selected
  // width of 300 and four views, each gets 780 / 3 = 260, and 300 + 3 * 260 fills the bar. The
  // divisor is at least 1, for a single view.
  buttonUnitWidth_ = (canvasWidth_ - selected) / float(std::max(totalPages_ - 1, 1));
  engine::RectTransform* panel = swapView.Get();
  const engine::Vec2 p = panel->anchoredPosition();
  panelLocation_ = {p.x, p.y};
  // The panel shows view i at x = -width * i, so a drag may move it between the first and the last.
  maxViewWidth_ = canvasWidth_ * float(std::max(totalPages_ - 1, 0));
  for (int i = 0; i < totalPages_; ++i) {
    const bool current = i == currentPage_;
    if (SwapButton* b = ButtonAt(i))
      b->Init([this, i] { ChangeView(i); }, current ? selected : buttonUnitWidth_,
              current ? buttonClickBackground.Get() : buttonUnclickBackground.Get(), current);
    if (SwapView* v = View(i)) {
      if (auto* rt = v->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 a = rt->anchoredPosition();
        // With page 0 current, view i sits at width * i, which cancels the panel's -width * i: at
        // width 1080, view 2 is at 2160 and comes on screen when the panel is at -2160.
        rt->SetAnchoredPosition({canvasWidth_ * float(i - currentPage_), a.y});
      }
    }
  }
}

void SwapLayout::ChangeView(int index) {
  if (!started_) return;
  if (index < 0 || index >= totalPages_) {
    spdlog::warn("[SwapLayout] no view {} (0-{}); ignored", index, totalPages_ - 1);
    return;
  }
  ChangeTo(index);
}

// Expects an index in range: ChangeView checks it and Start clamps it, while ActivateViews uses it
// unchecked. Choosing the current page does nothing, not even an announcement.
void SwapLayout::ChangeTo(int n) {
  if (n == currentPage_) return;
  previousPage_ = currentPage_;
  currentPage_ = n;
  // Blocks dragging until no slide is left, so a finger cannot pull the panel away from its
  // target.
  isClickButton_ = true;
  UpdateButtons(timeSwap);
  const engine::Vec2 target{-canvasWidth_ * float(n), 0};
  BeginSlide(target, timeSwap);
  panelLocation_ = target;  // later swipes start from the view being shown
  ActivateViews(n);
  // Raised as the slide begins, not when it arrives; OnSlideEnd handles the arrival.
  if (onChangeViewSuccess) onChangeViewSuccess->Raise(n);
}

void SwapLayout::UpdateButtons(float duration) {
  if (SwapButton* prev = ButtonAt(previousPage_))
    prev->SetVisualUnclick(buttonUnitWidth_, buttonUnclickBackground.Get(), duration);
  if (SwapButton* cur = ButtonAt(currentPage_))
    cur->SetVisualClick(buttonActiveWithSize_, buttonClickBackground.Get(), duration);
}

// Hides the views shown before, then shows the new one. Its object is activated first, and on a
// first visit Show runs before Setup, so OnShow must not rely on what OnSetup prepares.
void SwapLayout::ActivateViews(int n) {
  for (int i = 0; i < totalPages_; ++i) {
    if (i == n || !listPageActive_[size_t(i)]) continue;
    listPageActive_[size_t(i)] = false;
    if (SwapView* v = View(i)) {
      v->Hide();
      v->gameObject()->SetActive(false);
    }
  }
  if (listPageActive_[size_t(n)]) return;
  listPageActive_[size_t(n)] = true;
  if (SwapView* v = View(n)) {
    v->gameObject()->SetActive(true);
    v->Show();
    if (!v->isSetup) v->Setup();
  }
}

void SwapLayout::BeginSlide(engine::Vec2 to, float duration) {
  engine::RectTransform* panel = swapView.Get();
  if (!panel) return;
  // Starts from the panel's present position, so a released swipe continues from under the finger.
  // Slides already running are kept, not replaced.
  slides_.push_back(Slide{panel->anchoredPosition(), to, duration, 0});
}

void SwapLayout::Update() {
  if (slides_.empty()) return;
  engine::RectTransform* panel = swapView.Get();
  const float dt = engine::Time::deltaTime();
  bool ended = false;
  // Slides are applied in list order, so the newest is written last and decides the panel's
  // position in this frame.
  for (size_t k = 0; k < slides_.size();) {
    Slide& s = slides_[k];
    // A duration of zero or less ends here before the division below. The erase moves the next
    // slide into place k, so k is not advanced.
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

// Runs at most once a frame, however many slides ended. It tells the page that is current now, not
// the ended slide's target, and does so again after a swipe that fell back, so OnSetupComplete has
// to bear repeats.
void SwapLayout::OnSlideEnd() {
  isDrag_ = false;
  if (slides_.empty()) isClickButton_ = false;
  if (currentPage_ < 0 || currentPage_ >= totalPages_) return;
  listPageSetupWhenComplete_[size_t(currentPage_)] = true;
  if (SwapView* v = View(currentPage_)) v->SetupComplete();
}

// Nothing to record: the drag handlers measure from the press position the event carries.
void SwapLayout::OnBeginDrag(const engine::PointerEventData&) {}

void SwapLayout::OnDrag(const engine::PointerEventData& e) {
  if (!started_ || !isDraggable_ || isClickButton_) return;
  engine::RectTransform* panel = swapView.Get();
  if (!panel) return;
  const float moved = (e.pressPosition.x - e.position.x) / CanvasScale();
  // From page 1 of width 1080, a pull of 300 to the left gives -1080 - 300 = -1380. A place beyond
  // the first or last view is skipped, not clamped, so the panel stays where the previous event
  // put it.
  const float x = panelLocation_.x - moved;
  if (x > 0 || x < -maxViewWidth_) return;
  panel->SetAnchoredPosition({x, panelLocation_.y});
  isDrag_ = true;
}

void SwapLayout::OnEndDrag(const engine::PointerEventData& e) {
  if (!started_ || !isDraggable_ || isClickButton_ || canvasWidth_ <= 0) return;
  engine::RectTransform* panel = swapView.Get();
  if (!panel) return;
  // The swipe as a signed share of the canvas width, positive to the left, towards the next view.
  // With a threshold of 0.2 and a width of 1080, 216 units are enough; however long the swipe, it
  // moves one page.
  const float r = (e.pressPosition.x - e.position.x) / CanvasScale() / canvasWidth_;
  engine::Vec2 target = panelLocation_;
  const int before = currentPage_;
  if (std::fabs(r) >= percentThreshold) {
    if (r > 0 && currentPage_ < totalPages_ - 1) {
      previousPage_ = currentPage_;
      ++currentPage_;
      target.x -= canvasWidth_;
    } else if (r < 0 && currentPage_ > 0) {
      previousPage_ = currentPage_;
      --currentPage_;
      target.x += canvasWidth_;
    }
  }
  // A short swipe, or one past either end, leaves target at the resting place, so this slide
  // brings the panel back and the return below skips the buttons, views and event.
  BeginSlide(target, easing);
  panelLocation_ = target;
  if (currentPage_ == before) return;
  UpdateButtons(timeSwap);
  ActivateViews(currentPage_);
  if (onChangeViewSuccess) onChangeViewSuccess->Raise(currentPage_);
}

// ---- TapLayout ----

void TapButton::Reflect(engine::TypeBuilder<TapButton>& t) {
  t.Field("buttonActiveUI", &TapButton::buttonActiveUI);
  t.Method("OnClick", &TapButton::OnClick);
}

void TapButton::OnClick() {
  if (TapLayout* l = layout_.Get()) l->SetTab(index_);
}

void TapButton::Init(TapLayout* layout, int index) {
  layout_ = engine::Ref<TapLayout>(layout);
  index_ = index;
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
  // Each button gets its list position, which pairs it with the view at the same position; empty
  // entries still take up a number.
  for (size_t i = 0; i < tapButtons.size(); ++i)
    if (TapButton* b = tapButtons[i].Get()) b->Init(this, int(i));
}

void TapLayout::Start() { SetTab(defaultIndex); }

// Reapplies every button and view on each call, even for the current tab. An index matching no
// entry turns them all off.
void TapLayout::SetTab(int index) {
  current_ = index;
  for (size_t i = 0; i < tapButtons.size(); ++i)
    if (TapButton* b = tapButtons[i].Get()) b->SetActive(int(i) == index);
  for (size_t i = 0; i < tapViews.size(); ++i)
    if (TapView* v = tapViews[i].Get()) v->SetActive(int(i) == index);
}

}  // namespace game
