/*
 * Maps the scroll offset to a range of row indices and keeps a pool of cloned cells covering that
 * range. Measure reads the viewport and content in content units, ShowRows turns them into a first
 * and last row, and Spare, MakeCell, Place and Fill give each uncovered row a cell. Start,
 * SetCount, Refresh, the jumps and the scroll listener all go through UpdateCells, which does
 * nothing before Start has run. When the count changes, SizeContent runs first, because the
 * measured range depends on the content's size.
 */
#include "engine/ui/RecycledList.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

namespace engine {

void RecycledList::Reflect(TypeBuilder<RecycledList>& t) {
  t.Field("scrollRect", &RecycledList::scrollRect)
      .Field("cellTemplate", &RecycledList::cellTemplate)
      .Field("horizontal", &RecycledList::horizontal)
      .Field("cellSize", &RecycledList::cellSize)
      .Field("spacing", &RecycledList::spacing)
      .Field("paddingStart", &RecycledList::paddingStart)
      .Field("paddingEnd", &RecycledList::paddingEnd)
      .Field("extraCells", &RecycledList::extraCells)
      .Property("count", &RecycledList::Count, &RecycledList::SetCount);
  t.Method("Refresh", &RecycledList::Refresh);
}

ScrollRect* RecycledList::Scroll() const {
  if (ScrollRect* s = scrollRect.Get()) return s;
  return GetComponent<ScrollRect>();
}

RectTransform* RecycledList::Content() const {
  ScrollRect* s = Scroll();
  return s ? s->content.Get() : nullptr;
}

float RecycledList::RowSize() const {
  float size = cellSize;
  if (size <= 0)
    if (RectTransform* t = cellTemplate.Get()) size = horizontal ? t->sizeDelta().x : t->sizeDelta().y;
  return std::max(size, 1.0f);
}

// ---- lifecycle ----

void RecycledList::OnEnable() {
  ScrollRect* s = Scroll();
  if (!s) return;
  // Kept apart from scrollRect, which may point elsewhere by the time OnDisable has to remove the
  // listener.
  listening_ = Ref<ScrollRect>(s);
  listenerId_ = s->AddValueChangedListener([this](Vec2) { UpdateCells(false); });
}

void RecycledList::OnDisable() {
  if (ScrollRect* s = listening_.Get()) s->RemoveValueChangedListener(listenerId_);
  listening_.Reset();
}

void RecycledList::Start() {
  started_ = true;
  if (!Scroll() || !Content()) {
    spdlog::warn("[RecycledList] '{}' has no scroll view with a content", gameObject()->Name());
    return;
  }
  if (RectTransform* t = cellTemplate.Get()) t->gameObject()->SetActive(false);
  SizeContent();
  UpdateCells(true);
}

void RecycledList::SetCount(int count) {
  count_ = std::max(0, count);
  if (!started_) return;  // Start lays the list out
  SizeContent();
  UpdateCells(true);
}

void RecycledList::Refresh() { UpdateCells(true); }

// ---- geometry ----

void RecycledList::SizeContent() {
  RectTransform* c = Content();
  if (!c) return;
  // Three rows of 50 with spacing 10 and padding 5 at both ends give 10 + 150 + 20 = 180; the max
  // keeps an empty list from subtracting a gap.
  const float total = paddingStart + paddingEnd + float(count_) * RowSize() + float(std::max(count_ - 1, 0)) * spacing;
  // The start edge is the content's pivot, so a change of count leaves the rows in view where they are.
  const Vec2 lo = c->anchorMin(), hi = c->anchorMax(), pivot = c->pivot(), size = c->sizeDelta();
  if (horizontal) {
    c->SetAnchors({0, lo.y}, {0, hi.y});
    c->SetPivot({0, pivot.y});
    c->SetSizeDelta({total, size.y});
  } else {
    c->SetAnchors({lo.x, 1}, {hi.x, 1});
    c->SetPivot({pivot.x, 1});
    c->SetSizeDelta({size.x, total});
  }
}

// Bounds come in the content's parent space and are divided by the content's own scale, to match
// RowStart and RowSize. With y up, a vertical list compares top edges: content top at 500 and
// viewport top at 300 give 200 scrolled at scale 1. `ok` stays false when a part is missing or the
// scale is near zero.
RecycledList::Span RecycledList::Measure() const {
  ScrollRect* s = Scroll();
  RectTransform* c = Content();
  if (!s || !c) return {};
  if (UISystem* ui = UISystem::Current()) ui->Layout();
  const Rect view = s->ViewBounds(), content = s->ContentBounds();
  const float scale = horizontal ? c->transform().localScale().x : c->transform().localScale().y;
  if (std::fabs(scale) < 1e-6f) return {};
  Span span;
  if (horizontal) {
    span.scrolled = (view.x - content.x) / scale;
    span.view = view.w / scale;
    span.content = content.w / scale;
  } else {
    span.scrolled = ((content.y + content.h) - (view.y + view.h)) / scale;
    span.view = view.h / scale;
    span.content = content.h / scale;
  }
  span.ok = true;
  return span;
}

// Vertical normalised positions grow upwards while `scrolled` grows downwards, so that case is
// flipped: 175 scrolled of 1000 - 300 hidden units is 0.25, returned as 0.75.
float RecycledList::NormalizedFor(const Span& s, float scrolled) const {
  const float hidden = s.content - s.view;
  if (hidden <= 1e-3f) return horizontal ? 0.0f : 1.0f;  // everything shows: at the start
  const float v = scrolled / hidden;
  return horizontal ? v : 1 - v;
}

float RecycledList::NormalizedPositionOf(int index, float align) const {
  const Span s = Measure();
  if (!s.ok || count_ == 0) return horizontal ? 0.0f : 1.0f;
  index = std::clamp(index, 0, count_ - 1);
  // A row at 200, 50 long, in a viewport of 300 with align 0.5: 200 - 250 * 0.5 = 75, so row and
  // viewport share the centre 225.
  const float target = RowStart(index) + (RowSize() - s.view) * align;
  return NormalizedFor(s, std::clamp(target, 0.0f, std::max(0.0f, s.content - s.view)));
}

float RecycledList::NormalizedPositionToShow(int index, float margin) const {
  const Span s = Measure();
  if (!s.ok || count_ == 0) return horizontal ? 0.0f : 1.0f;
  index = std::clamp(index, 0, count_ - 1);
  const float lo = RowStart(index), hi = lo + RowSize();
  float target = s.scrolled;
  // Absorbs float rounding, so a row flush with an edge counts as in view.
  constexpr float kSlack = 0.01f;
  if (lo < s.scrolled - kSlack)
    target = lo - margin;
  else if (hi > s.scrolled + s.view + kSlack)
    target = std::min(hi + margin - s.view, lo - margin);  // a long row shows its start
  else
    return NormalizedFor(s, s.scrolled);
  return NormalizedFor(s, std::clamp(target, 0.0f, std::max(0.0f, s.content - s.view)));
}

void RecycledList::SetScrollPosition(float normalized) {
  ScrollRect* s = Scroll();
  if (!s) return;
  s->StopMovement();
  if (horizontal)
    s->SetHorizontalNormalizedPosition(normalized);
  else
    s->SetVerticalNormalizedPosition(normalized);
  // The scroll listener waits for the ScrollRect's LateUpdate; updating here gives the rows at the
  // new position their cells before the jump returns.
  UpdateCells(false);
}

void RecycledList::ScrollTo(int index, float align) { SetScrollPosition(NormalizedPositionOf(index, align)); }

void RecycledList::ScrollIntoView(int index, float margin) {
  SetScrollPosition(NormalizedPositionToShow(index, margin));
}

// ---- cells ----

GameObject* RecycledList::CellFor(int index) const {
  // Spare cells hold -1, so a negative index has to be refused or it would match one of them.
  for (const Cell& c : cells_)
    if (c.index == index && index >= 0) return c.object.Get();
  return nullptr;
}

void RecycledList::UpdateCells(bool refillAll) {
  if (!started_) return;
  // ShowRows holds pointers into cells_ during a fill; a nested run could grow the vector and
  // invalidate them.
  if (updating_) {
    // A fill asked for another pass (it changed the count, say): run it when this one ends.
    again_ = true;
    refillAgain_ = refillAgain_ || refillAll;
    return;
  }
  updating_ = true;
  // The limit ends the loop when fills keep asking for another pass; a request left after the
  // fourth is dropped.
  for (int pass = 0; pass < 4; ++pass) {
    ShowRows(refillAll);
    if (!again_) break;
    again_ = false;
    refillAll = std::exchange(refillAgain_, false);
  }
  again_ = refillAgain_ = false;
  updating_ = false;
}

void RecycledList::ShowRows(bool refillAll) {
  // Cells whose object is gone leave first, because Spare and Place use object and rect unchecked.
  std::erase_if(cells_, [](const Cell& c) { return !c.object.Get() || !c.rect.Get(); });
  const Span s = Measure();
  int first = 0, last = -1;
  if (s.ok && count_ > 0) {
    // With rows of 50, spacing 10, no padding, 130 scrolled and a viewport of 200: from = floor(80
    // / 60) + 1 = 2 (row 2 ends at 170) and to = ceil(330 / 60) - 1 = 5 (row 5 starts at 300). One
    // extra cell makes it 1 to 6.
    const float step = Step(), size = RowSize();
    // Rows whose end lies past the viewport's start, and whose start lies before its end.
    const float from = std::floor((s.scrolled - paddingStart - size) / step) + 1;
    const float to = std::ceil((s.scrolled + s.view - paddingStart) / step) - 1;
    const int extra = std::max(extraCells, 0);
    // Clamped as floats, since converting an out-of-range float to int is undefined. The limits
    // count_ and -1 lie just outside the rows, so a view beyond either end gives an empty range.
    first = int(std::clamp(from - float(extra), 0.0f, float(count_)));
    last = int(std::clamp(to + float(extra), -1.0f, float(count_ - 1)));
  }
  first_ = first;
  last_ = last;
  // Released before any row is served, so this pass can reuse these cells.
  for (Cell& c : cells_)
    if (c.index >= 0 && (c.index < first || c.index > last)) c.index = -1;
  for (int i = first; i <= last; ++i) {
    Cell* cell = nullptr;
    for (Cell& c : cells_)
      if (c.index == i) cell = &c;
    if (cell) {
      if (refillAll) Fill(*cell);
      continue;
    }
    cell = Spare();
    if (!cell) cell = MakeCell();
    if (!cell) break;
    Place(*cell, i);
    Fill(*cell);
  }
  // Hidden last, so a cell reused in this pass isn't switched off and on again.
  for (Cell& c : cells_)
    if (c.index < 0)
      if (GameObject* o = c.object.Get(); o->activeSelf()) o->SetActive(false);
}

RecycledList::Cell* RecycledList::Spare() {
  // One still shown first: moving it costs no layout pass, while showing a hidden one does.
  Cell* hidden = nullptr;
  for (Cell& c : cells_) {
    if (c.index >= 0) continue;
    if (c.object.Get()->activeSelf()) return &c;
    if (!hidden) hidden = &c;
  }
  return hidden;
}

RecycledList::Cell* RecycledList::MakeCell() {
  RectTransform* tmpl = cellTemplate.Get();
  RectTransform* content = Content();
  if (!tmpl || !content) {
    if (!warned_) spdlog::warn("[RecycledList] '{}' has no cell template", gameObject()->Name());
    warned_ = true;
    return nullptr;
  }
  GameObject* copy = SceneLoader::Clone(*tmpl->gameObject(), content->gameObject());
  if (!copy) return nullptr;
  cells_.push_back({Ref<GameObject>(copy), Ref<RectTransform>(copy->GetComponent<RectTransform>()), -1});
  return &cells_.back();
}

// Anchors and pivot go to the leading edge along the list, so the anchored position is the row's
// start; y points up, so a row starting 180 down sits at -180. Across the list the cell's own
// layout is kept.
void RecycledList::Place(Cell& cell, int index) {
  cell.index = index;
  RectTransform* rt = cell.rect.Get();
  const Vec2 lo = rt->anchorMin(), hi = rt->anchorMax(), pivot = rt->pivot(), size = rt->sizeDelta(),
             at = rt->anchoredPosition();
  if (horizontal) {
    rt->SetAnchors({0, lo.y}, {0, hi.y});
    rt->SetPivot({0, pivot.y});
    rt->SetSizeDelta({RowSize(), size.y});
    rt->SetAnchoredPosition({RowStart(index), at.y});
  } else {
    rt->SetAnchors({lo.x, 1}, {hi.x, 1});
    rt->SetPivot({pivot.x, 1});
    rt->SetSizeDelta({size.x, RowSize()});
    rt->SetAnchoredPosition({at.x, -RowStart(index)});
  }
  if (GameObject* o = cell.object.Get(); !o->activeSelf()) o->SetActive(true);
}

void RecycledList::Fill(Cell& cell) {
  GameObject* o = cell.object.Get();
  if (!fillCell || !o) return;
  // An exception leaving here would skip the reset of updating_ in UpdateCells, and later calls
  // would just queue themselves.
  try {
    fillCell(cell.index, *o);
  } catch (const std::exception& e) {
    spdlog::error("[RecycledList] filling row {} of '{}' threw: {}", cell.index, gameObject()->Name(), e.what());
  }
}

}  // namespace engine
