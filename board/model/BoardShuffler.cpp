/*
 * Deals pieces in three passes: the pieces that may move and their cells are collected, TryDeal
 * fills trial_ from them without touching the grid, and the best trial is then written back
 * together with the elements. trial_ and best_ are indexed by cell like the grid, while order_
 * lists only the cells taking part.
 */
#include "board/model/BoardShuffler.h"

#include <algorithm>

#include "board/model/MatchFinder.h"

namespace game {

void BoardShuffler::Reserve(size_t n) {
  for (auto* v : {&pieces_, &trial_, &best_, &remaining_}) {
    v->clear();
    v->reserve(n + 8);
  }
  order_.clear();
  order_.reserve(n);
  elements_.clear();
  elements_.reserve(n);
  elementFrom_.reserve(n);
  elementTo_.reserve(n);
}

int BoardShuffler::TryDeal() {
  for (auto& c : order_) c.first = rng_();
  std::sort(order_.begin(), order_.end());
  // Starts blank rather than as a copy of the grid, so only pieces dealt so far count towards a
  // line.
  trial_.assign(cells_.grid().size(), PieceHandle{});
  remaining_.assign(pieces_.begin(), pieces_.end());
  int forced = 0;
  for (const auto& c : order_) {
    const int cx = c.second % cells_.xDim(), cy = c.second / cells_.xDim();
    size_t pick = 0;
    bool found = false;
    for (size_t i = 0; i < remaining_.size(); ++i) {
      trial_[size_t(c.second)] = remaining_[i];
      if (!HasLineAt(cells_, trial_, cx, cy)) {
        pick = i;
        found = true;
        break;
      }
    }
    if (!found) ++forced;  // every piece makes a line here: the first one goes anyway
    trial_[size_t(c.second)] = remaining_[pick];
    remaining_.erase(remaining_.begin() + std::ptrdiff_t(pick));
  }
  return forced;
}

void BoardShuffler::Deal(float moveTime) {
  pieces_.clear();
  order_.clear();
  for (int y = 0; y < cells_.yDim(); ++y)
    for (int x = 0; x < cells_.xDim(); ++x) {
      const PieceHandle h = cells_.At(x, y);
      const BoardPiece* p = cells_.Get(h);
      if (!p || p->type != PieceType::Normal || !p->active || p->beingCleared) continue;
      pieces_.push_back(h);
      order_.push_back({0, int(cells_.Index(x, y))});
    }
  // The greedy deal can corner itself into a line; a few fresh orders are tried and the deal
  // with the fewest forced lines is kept.
  constexpr int kDeals = 8;
  // -1 means no deal yet; forced counts of 2, 1 and 0 would stop the loop after three deals.
  int bestForced = -1;
  for (int deal = 0; deal < kDeals && bestForced != 0; ++deal) {
    const int forced = TryDeal();
    if (bestForced < 0 || forced < bestForced) {
      bestForced = forced;
      best_.assign(trial_.begin(), trial_.end());
    }
  }
  trial_.swap(best_);
  // Elements stay with their cells: the piece that arrives takes the cell's element.
  elements_.clear();
  elementFrom_.clear();
  elementTo_.clear();
  const std::vector<PieceHandle>& grid = cells_.grid();
  for (const auto& c : order_) {
    // All elements are read before any piece is written, since writing a piece changes the element
    // its old cell would still report.
    const PieceHandle oldHandle = grid[size_t(c.second)];
    const BoardPiece* old = cells_.Get(oldHandle);
    elements_.push_back(old ? old->element : kNoElement);
    if (old && old->element != kNoElement) {
      elementFrom_.push_back(oldHandle);
      elementTo_.push_back(trial_[size_t(c.second)]);
    }
  }
  size_t k = 0;
  for (const auto& c : order_) {
    // order_ may come from a later deal than the one kept; that is harmless because trial_ is
    // looked up by cell and elements_ was filled in this same order.
    const PieceHandle h = trial_[size_t(c.second)];
    BoardPiece* p = cells_.Mut(h);
    p->x = c.second % cells_.xDim();
    p->y = c.second / cells_.xDim();
    cells_.Cell(p->x, p->y) = h;
    p->inGrid = true;
    p->element = elements_[k++];
    cells_.listener().OnPieceMove(h, p->x, p->y, moveTime);
  }
  if (!elementFrom_.empty()) cells_.listener().OnElementsHandedOver(elementFrom_, elementTo_);
}

}  // namespace game
