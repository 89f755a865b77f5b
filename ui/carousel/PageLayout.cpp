/*
 * Shows a row of pages one at a time by sliding `content` sideways under the viewport.
 * PageLayout::Rebuild collects the active PageView children, lays them out and jumps to the
 * current page. GoToPage then handles each move between pages, whether from buttons, dots, swipes
 * or the auto timer, and raises OnPageChanged, which buttons and indicators follow. Update carries
 * out the slide that GoToPage or a released drag has set up. Page indices count active pages only,
 * so the same index can mean another page after a rebuild.
 */
#include "ui/carousel/PageLayout.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UISystem.h"
#include "shell/buttons/ButtonBase.h"

namespace game {

namespace {
// Handed to the ForEach calls as the handler that logs what a listener threw.
void LogError(const char* what) { spdlog::error("[PageLayout] listener threw: {}", what); }
}  // namespace

// ---- PageView ----

void PageView::Reflect(engine::TypeBuilder<PageView>& t) {
  t.Base<SceneEntity>().Field("isActive", &PageView::isActive);
}

// A page with no variable assigned counts as active.
bool PageView::IsActive() const { return !isActive || isActive->GetValue(); }

// May run more than once, since Setup calls it too; the Active() check keeps a single
// subscription. A change of the variable rebuilds the whole layout, because it alters the page
// count and positions.
void PageView::Initialize() {
  if (isActive && !activeSub_.Active()) activeSub_ = isActive->Listen([this] {
    if (PageLayout* l = layout_.Get()) l->Rebuild();
  });
}

void PageView::CleanUp() { activeSub_.Reset(); }

// Rebuild calls this for inactive children too. The layout is stored first because the listener
// set up by Initialize reaches the layout through it.
void PageView::Setup(PageLayout* layout) {
  layout_ = engine::Ref<PageLayout>(layout);
  engine::CanvasGroup* g = GetComponent<engine::CanvasGroup>();
  if (!g) g = gameObject()->AddComponent<engine::CanvasGroup>();
  canvasGroup_ = engine::Ref<engine::CanvasGroup>(g);
  // A page hidden before its first frame never initialises, yet must come back with its variable.
  Initialize();
  RefreshUI();
}

void PageView::RefreshUI() { gameObject()->SetActive(IsActive()); }

// Switches input only; whether the page can be seen is up to SetGroupAlpha.
void PageView::SetVisibility(bool v) {
  if (engine::CanvasGroup* g = canvasGroup_.Get()) {
    g->interactable = v;
    g->blocksRaycasts = v;
  }
}

void PageView::SetGroupAlpha(float a) {
  if (engine::CanvasGroup* g = canvasGroup_.Get()) g->alpha = a;
}

// ---- PageButton ----

void PageButton::Reflect(engine::TypeBuilder<PageButton>& t) {
  t.Base<SceneEntity>()
      .Field("iconUI", &PageButton::iconUI)
      .Field("spriteActive", &PageButton::spriteActive)
      .Field("spriteDeactivate", &PageButton::spriteDeactivate);
  t.Method("OnClick", &PageButton::OnClick);
}

// Hooks a fresh button copy to its layout. The page index is read directly because the
// subscription only reports later changes.
void PageButton::SetUp(PageLayout* layout, int index) {
  layout_ = engine::Ref<PageLayout>(layout);
  index_ = index;
  pageSub_ = layout->OnPageChanged.Connect(layout->Id(), [this](int i) {
    currentPage_ = i;
    RefreshUI();
  });
  currentPage_ = layout->CurrentIndex();
  if (ButtonUI* b = gameObject()->GetComponentInChildren<ButtonUI>(true)) {
    buttonUI_ = engine::Ref<ButtonUI>(b);
    clickSub_ = b->clickListeners.Listen([this] { OnClick(); });
  }
  RefreshUI();
}

void PageButton::RefreshUI() {
  engine::Image* icon = iconUI.Get();
  if (!icon) return;
  icon->sprite = CurrentSprite();
  // The icon takes the sprite's size, so active and inactive sprites of different sizes are not
  // stretched.
  if (engine::Sprite* s = icon->sprite.Get())
    if (auto* rt = icon->GetComponent<engine::RectTransform>()) rt->SetSizeDelta(s->size());
}

// Clicking the button of the page already shown does nothing, as GoToPage returns early for a
// non-immediate move to the same index.
void PageButton::OnClick() {
  if (PageLayout* l = layout_.Get()) l->GoToPage(index_, false);
}

// Both callbacks capture `this`, so they must be dropped before the button goes away.
void PageButton::CleanUp() {
  pageSub_.Reset();
  clickSub_.Reset();
}

// ---- PageLayout ----

void PageLayout::Reflect(engine::TypeBuilder<PageLayout>& t) {
  t.Field("content", &PageLayout::content)
      .Field("spacing", &PageLayout::spacing)
      .Field("isAutoWidth", &PageLayout::isAutoWidth)
      .Field("isAutoHeight", &PageLayout::isAutoHeight)
      .Field("isOnlyActiveCurrent", &PageLayout::isOnlyActiveCurrent)
      .Field("isAllowSwipe", &PageLayout::isAllowSwipe)
      .Field("swipeThreshold", &PageLayout::swipeThreshold)
      .Field("transitionDuration", &PageLayout::transitionDuration)
      .Field("isAutoAdvance", &PageLayout::isAutoAdvance)
      .Field("autoInterval", &PageLayout::autoInterval)
      .Field("isLoop", &PageLayout::isLoop)
      .Field("isHaveButton", &PageLayout::isHaveButton)
      .Field("buttonParent", &PageLayout::buttonParent)
      .Field("buttonTemplate", &PageLayout::buttonTemplate)
      .Field("buttonSpacing", &PageLayout::buttonSpacing)
      .Field("onRebuildEvent", &PageLayout::onRebuildEvent);
  t.Method("Rebuild", &PageLayout::Rebuild)
      .Method("Next", &PageLayout::Next)
      .Method("Prev", &PageLayout::Prev)
      .Method("ResetAutoTimer", &PageLayout::ResetAutoTimer);
}

void PageLayout::Start() {
  // The viewport is this object's own rectangle. It must be set before Rebuild, which returns at
  // once without it.
  viewport_ = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
  if (!content) return;
  Rebuild();
  autoTimer_ = 0;
}

// Null when the index is out of range, as index 0 is when there are no pages.
PageView* PageLayout::CurrentView() const {
  if (currentIndex_ < 0 || currentIndex_ >= int(views_.size())) return nullptr;
  return views_[size_t(currentIndex_)].Get();
}

bool PageLayout::IsVisible() const {
  for (const auto& v : views_)
    if (PageView* p = v.Get(); p && p->IsActive()) return true;
  return false;
}

float PageLayout::ViewportWidth() const {
  engine::RectTransform* vp = viewport_.Get();
  return vp ? vp->rect().w : 0;
}

// Screen pixels per canvas unit. The drag code divides by it, so a missing canvas or a scale of
// zero gives 1.
float PageLayout::CanvasScale() const {
  auto* c = gameObject()->GetComponentInParent<engine::Canvas>();
  const float s = c ? c->scaleFactor() : 1.0f;
  return s > 0 ? s : 1.0f;
}

// Where `content` must stand to show page i: with a viewport 1000 wide and spacing 20, page 2
// needs x = -2040. The current y is kept.
engine::Vec2 PageLayout::PositionOf(int i) const {
  engine::RectTransform* c = content.Get();
  return {-(ViewportWidth() + spacing) * float(i), c ? c->anchoredPosition().y : 0};
}

void PageLayout::Rebuild() {
  engine::RectTransform* c = content.Get();
  if (!c || !viewport_.Get()) return;
  if (rebuilding_) {
    rebuildAgain_ = true;  // a page's variable changed while the pages were set up
    return;
  }
  // The viewport's size comes from the last layout pass, which has not run before the first frame.
  if (engine::UISystem* ui = engine::UISystem::Current()) ui->Layout();
  rebuilding_ = true;
  // Repeats until a pass finishes with no further request, so the lists match the variables'
  // latest values. Both lists are cleared each time to avoid duplicates.
  do {
    rebuildAgain_ = false;
    views_.clear();
    pages_.clear();
    for (auto& child : c->gameObject()->children()) {
      PageView* v = child->GetComponent<PageView>();
      if (!v) continue;
      v->Setup(this);
      // Tested after Setup, so an inactive page is already listening and can bring itself back
      // through a rebuild.
      if (!v->IsActive()) continue;
      views_.emplace_back(v);
      pages_.emplace_back(v->Rect());
    }
  } while (rebuildAgain_);
  rebuilding_ = false;

  for (auto& p : pages_)
    if (engine::RectTransform* rt = p.Get(); rt && !rt->GetComponent<engine::CanvasGroup>())
      rt->gameObject()->AddComponent<engine::CanvasGroup>();

  const float w = ViewportWidth();
  const int n = int(pages_.size());
  c->SetAnchors({0, 0}, {0, 1});
  c->SetPivot({0, 0.5f});
  // Three pages 1000 wide with spacing 20 take 3040. The max keeps the spacing from going negative
  // when there are no pages.
  c->SetSizeDelta({w * float(n) + spacing * float(std::max(n - 1, 0)), 0});
  for (int i = 0; i < n; ++i) {
    engine::RectTransform* rt = pages_[size_t(i)].Get();
    if (!rt) continue;
    const engine::Vec2 own = rt->sizeDelta();
    // Read before the anchors change: for a vertically stretched page sizeDelta is relative to the
    // parent, so the real height comes from its rect.
    const float ownHeight = rt->anchorMax().y > rt->anchorMin().y ? rt->rect().h : own.y;
    if (isAutoHeight) {
      rt->SetAnchors({0, 0}, {0, 1});
      rt->SetSizeDelta({isAutoWidth ? w : own.x, 0});
    } else {
      rt->SetAnchors({0, 0.5f}, {0, 0.5f});
      rt->SetSizeDelta({isAutoWidth ? w : own.x, ownHeight});
    }
    rt->SetPivot({0.5f, 0.5f});
    // With a centred pivot, pages 1000 wide and spacing 20 sit at 500, 1520 and 2540. Moving the
    // content to -1020 brings page 1 to the viewport's centre.
    rt->SetAnchoredPosition({w * 0.5f + (w + spacing) * float(i), 0});
  }
  // Buttons are built before the jump below, so its OnPageChanged reaches the new copies.
  BuildButtons();
  RefreshVisibility();
  // The jump is immediate so that it runs even for an unchanged index, as the width may have
  // changed. If four pages shrink to two, index 3 becomes 1.
  if (n > 0) GoToPage(std::clamp(currentIndex_, 0, n - 1), true);
  else currentIndex_ = 0;
  engine::UISystem::MarkLayoutDirty();
  onRebuildEvent.Invoke();
  OnRebuilt.ForEach(false, LogError);
}

void PageLayout::BuildButtons() {
  engine::GameObject* holder = buttonParent.Get();
  PageButton* tmpl = buttonTemplate.Get();
  if (!isHaveButton || !holder || !tmpl) return;
  buttons_.clear();
  const int n = int(views_.size());
  // One page needs no buttons, so the whole holder is hidden until a rebuild finds at least two.
  if (n < 2) {
    holder->SetActive(false);
    return;
  }
  holder->SetActive(true);
  // Clears the copies of the last build but spares the template, which the next build clones
  // again.
  for (auto& child : holder->children())
    if (child.get() != tmpl->gameObject()) engine::Destroy(child.get());
  for (int i = 0; i < n; ++i) {
    engine::GameObject* copy = engine::SceneLoader::Clone(*tmpl->gameObject(), holder);
    if (!copy) continue;
    copy->SetActive(true);
    PageButton* b = copy->GetComponent<PageButton>();
    if (!b) continue;
    b->SetUp(this, i);
    // Centres the row on the holder: three buttons with spacing 40 stand at -40, 0 and 40.
    if (auto* rt = copy->GetComponent<engine::RectTransform>())
      rt->SetAnchoredPosition({float(n - 1) * buttonSpacing * -0.5f + buttonSpacing * float(i), 0});
    buttons_.emplace_back(b);
  }
}

// Only the current page takes input. The others turn transparent only with isOnlyActiveCurrent;
// otherwise neighbours stay visible during a slide.
void PageLayout::RefreshVisibility() {
  for (size_t i = 0; i < views_.size(); ++i) {
    PageView* v = views_[i].Get();
    if (!v) continue;
    const bool current = int(i) == currentIndex_;
    v->SetGroupAlpha(!current && isOnlyActiveCurrent ? 0.0f : 1.0f);
    v->SetVisibility(current);
  }
}

// The index is clamped, so callers may pass one out of range. An immediate move to the current
// page still hides and shows it again, repositions the content and notifies listeners.
void PageLayout::GoToPage(int index, bool immediate) {
  const int n = int(views_.size());
  if (n == 0) return;
  index = std::clamp(index, 0, n - 1);
  if (!immediate && index == currentIndex_) return;
  if (currentIndex_ >= 0 && currentIndex_ < n)
    if (PageView* old = views_[size_t(currentIndex_)].Get()) old->Hide();
  currentIndex_ = index;
  targetPos_ = PositionOf(index);
  if (immediate || transitionDuration <= 0) {
    if (engine::RectTransform* c = content.Get()) c->SetAnchoredPosition(targetPos_);
    isTransitioning_ = false;
  } else {
    transitionTime_ = 0;
    isTransitioning_ = true;
  }
  if (PageView* v = views_[size_t(index)].Get()) v->Show();
  RefreshVisibility();
  // Raised once index, target and visibility are updated, so a listener that asks for CurrentIndex
  // gets the new page.
  OnPageChanged.ForEach(false, LogError, index);
  autoTimer_ = 0;
}

// On the last page this wraps to 0 with isLoop; without it the index stays and GoToPage ignores
// the call.
void PageLayout::Next() {
  const int n = int(views_.size());
  if (n < 2) return;
  int i = currentIndex_ + 1;
  if (i > n - 1) i = isLoop ? 0 : n - 1;
  GoToPage(i, false);
}

void PageLayout::Prev() {
  const int n = int(views_.size());
  if (n < 2) return;
  int i = currentIndex_ - 1;
  if (i < 0) i = isLoop ? n - 1 : 0;
  GoToPage(i, false);
}

void PageLayout::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  engine::RectTransform* c = content.Get();
  if (isTransitioning_ && c) {
    transitionTime_ += dt;
    const float u = transitionDuration > 0 ? std::clamp(transitionTime_ / transitionDuration, 0.0f, 1.0f) : 1.0f;
    const float s = u * u * (3 - 2 * u);
    const engine::Vec2 pos = c->anchoredPosition();
    // The eased share applies to the gap still left, not to the whole distance: at u = 0.5 the
    // content covers half of what remains in that frame. At u = 1 it reaches the target, so the
    // slide ends by transitionDuration at the latest.
    const engine::Vec2 next = pos + (targetPos_ - pos) * s;
    const engine::Vec2 d = targetPos_ - next;
    if (d.x * d.x + d.y * d.y < 0.5f) {
      c->SetAnchoredPosition(targetPos_);
      isTransitioning_ = false;
    } else {
      c->SetAnchoredPosition(next);
    }
  }
  if (isAutoAdvance && !isDragging_ && !isTransitioning_ && views_.size() >= 2) {
    autoTimer_ += dt;
    if (autoTimer_ >= autoInterval) {
      Next();
      // GoToPage resets the timer too, but not when it returns early on the last page without
      // looping; this line restarts the wait in that case.
      autoTimer_ = 0;
    }
  }
}

void PageLayout::OnBeginDrag(const engine::PointerEventData& e) {
  engine::RectTransform* c = content.Get();
  if (!isAllowSwipe || views_.size() < 2 || !c) return;
  // Stops a running slide, or Update would pull the content against the pointer.
  isTransitioning_ = false;
  isDragging_ = true;
  dragStartPos_ = e.pressPosition;  // the drag begins once the pointer has moved a little
  contentStartPos_ = c->anchoredPosition();
  autoTimer_ = 0;
}

void PageLayout::OnDrag(const engine::PointerEventData& e) {
  engine::RectTransform* c = content.Get();
  if (!isDragging_ || !c) return;
  // Screen y grows downwards, canvas y upwards; only x moves the content.
  const float dx = (e.position.x - dragStartPos_.x) / CanvasScale();
  // Measured from the drag's start rather than added up per event, so rounding does not build up.
  c->SetAnchoredPosition({contentStartPos_.x + dx, c->anchoredPosition().y});
}

void PageLayout::OnEndDrag(const engine::PointerEventData& e) {
  if (!isDragging_) return;
  isDragging_ = false;
  const float w = ViewportWidth();
  const float d = (e.position.x - dragStartPos_.x) / CanvasScale();
  const int before = currentIndex_;
  // Distance and width are both in canvas units: at width 1000 and threshold 0.2 a swipe must
  // cover 200. Dragging right goes to the previous page.
  if (w > 0 && std::fabs(d) / w >= swipeThreshold) {
    if (d > 0) Prev();
    else if (d < 0) Next();
  }
  // A swipe past an end without looping leaves the index unchanged and falls through to the slide
  // back, like one that was too short.
  if (currentIndex_ != before) return;
  // Same page: slide back without page events.
  targetPos_ = PositionOf(currentIndex_);
  if (transitionDuration <= 0) {
    if (engine::RectTransform* c = content.Get()) c->SetAnchoredPosition(targetPos_);
    isTransitioning_ = false;
  } else {
    transitionTime_ = 0;
    isTransitioning_ = true;
  }
}

// ---- PageIndicator ----

void PageIndicator::Reflect(engine::TypeBuilder<PageIndicator>& t) {
  t.Field("layout", &PageIndicator::layout)
      .Field("spriteActive", &PageIndicator::spriteActive)
      .Field("spriteInactive", &PageIndicator::spriteInactive)
      .Field("dotTemplate", &PageIndicator::dotTemplate)
      .Field("spacing", &PageIndicator::spacing);
}

void PageIndicator::Start() {
  PageLayout* l = layout.Get();
  if (!l) return;
  pageSub_ = l->OnPageChanged.Connect(l->Id(), [this](int i) { ShowPage(i); });
  RebuildDots();
  // Sets the sprites once by hand, since a page change raised before the subscription above was
  // missed.
  ShowPage(l->CurrentIndex());
}

void PageIndicator::OnDestroy() { pageSub_.Reset(); }

void PageIndicator::RebuildDots() {
  // Destroys only the copies listed in dots_, so the template survives for the next build.
  for (auto& d : dots_)
    if (engine::Image* img = d.Get()) engine::Destroy(img->gameObject());
  dots_.clear();
  PageLayout* l = layout.Get();
  engine::Image* tmpl = dotTemplate.Get();
  if (!l || !tmpl) return;
  const int n = l->PageCount();
  for (int i = 0; i < n; ++i) {
    engine::GameObject* copy = engine::SceneLoader::Clone(*tmpl->gameObject(), gameObject());
    if (!copy) continue;
    copy->SetActive(true);
    if (ButtonBase* b = copy->GetComponent<ButtonBase>()) {
      // Drops listeners already on the copy so that a click runs only the jump added below. The
      // captured reference is checked on each click in case the layout is gone.
      b->clickListeners.Clear();
      engine::Ref<PageLayout> target(l);
      b->clickListeners.Add([target, i] {
        if (PageLayout* pl = target.Get()) pl->GoToPage(i, false);
      });
    }
    if (auto* rt = copy->GetComponent<engine::RectTransform>())
      rt->SetAnchoredPosition({spacing * float(n - 1) * -0.5f + spacing * float(i), 0});
    // Added even when the copy has no Image, so the dots after it keep their page index; ShowPage
    // skips empty entries.
    dots_.emplace_back(copy->GetComponent<engine::Image>());
  }
}

void PageIndicator::ShowPage(int index) {
  for (size_t i = 0; i < dots_.size(); ++i)
    if (engine::Image* img = dots_[i].Get()) img->sprite = int(i) == index ? spriteActive.Get() : spriteInactive.Get();
}

}  // namespace game
