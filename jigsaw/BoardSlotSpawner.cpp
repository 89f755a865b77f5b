/*
 * Turns a board's slot records into slot objects laid over the board's picture. HandleSelect
 * stores the board; SpawnSlots then checks its references, puts the sprite on the picture, forces
 * a layout and clones the template for each record. FitPicture tells where the sprite's pixels
 * land inside the picture's rectangle, and the object transforms carry those points into the table
 * root's space. Without a board, or without the picture as the root's first child, SpawnSlots logs
 * an error and spawns nothing.
 */
#include "jigsaw/BoardSlotSpawner.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "jigsaw/BoardController.h"
#include "jigsaw/BoardSlot.h"
#include "jigsaw/JigsawUi.h"
#include "jigsaw/PuzzleBoardData.h"

namespace game {

using engine::Vec2;

// D is the largest size with the sprite's proportions that fits in R, centred. For R = 1000 x 800
// and S = 500 x 500, k is min(2, 1.6) = 1.6, D is 800 x 800, the origin is (-400, -400) and the
// pixel scale is 1.6 on both axes.
BoardSlotSpawner::Fit BoardSlotSpawner::FitPicture(Vec2 R, Vec2 S, bool preserveAspect) {
  Vec2 D = R;
  if (preserveAspect && S.x > 0 && S.y > 0) {
    const float k = std::min(R.x / S.x, R.y / S.y);
    D = {S.x * k, S.y * k};
  }
  Fit f;
  f.origin = {(R.x - D.x) / 2 - R.x / 2, (R.y - D.y) / 2 - R.y / 2};
  // The lower bound avoids a division by zero for a sprite without a size.
  f.pixelScale = {D.x / std::max(S.x, 0.000001f), D.y / std::max(S.y, 0.000001f)};
  return f;
}

bool BoardSlotSpawner::HasAnySpawnedSlots() const {
  engine::RectTransform* root = tableRoot.Get();
  if (!root) return false;
  std::vector<BoardSlot*> slots;
  root->gameObject()->GetComponentsInChildren(slots, true);
  return !slots.empty();
}

void BoardSlotSpawner::HandleSelect(PuzzleBoardData* board) {
  Board = board;
  engine::RectTransform* r = tableRoot.Get();
  // The fallback rectangle serves the layout check alone; SpawnSlots insists on tableRoot itself.
  if (!r) r = gameObject()->GetComponentInChildren<engine::RectTransform>(true);
  if (!r) {
    spdlog::warn("[LayoutCheck] the table rectangle is not referenced");
    return;
  }
  spdlog::info("[LayoutCheck] Before Init() - rect: {} x {} | activeSelf={}", r->rect().w, r->rect().h, r->gameObject()->activeSelf());
  if (r->rect().w < 10 || r->rect().h < 10)
    spdlog::warn("[LayoutCheck] the table is not laid out yet; spawning the slots may fail");
}

void BoardSlotSpawner::SpawnSlots() {
  PuzzleBoardData* board = Board.Get();
  engine::RectTransform* root = tableRoot.Get();
  engine::GameObject* slotTemplate = tableSlot.Get();
  if (!board) return (void)spdlog::error("[BoardSlotSpawner] board is null");
  if (!root) return (void)spdlog::error("[BoardSlotSpawner] tableRoot is null");
  if (!slotTemplate) return (void)spdlog::error("[BoardSlotSpawner] the slot template (tableSlot) is not set");
  if (board->slots.empty()) return (void)spdlog::error("[BoardSlotSpawner] has no slots");
  // The flag covers slots made by this component, the search those already under the root. A
  // skipped call returns before the sprite is assigned, so it leaves the picture alone too.
  if (skipIfAlreadySpawned && (hasSpawnedOnce_ || HasAnySpawnedSlots())) {
    spdlog::info("[BoardSlotSpawner] Slots already exist -> skip SpawnSlots()");
    return;
  }
  if (root->gameObject()->children().empty()) return (void)spdlog::error("[BoardSlotSpawner] TableRoot needs child[0] = TableImage");
  engine::GameObject* pictureObj = root->gameObject()->children().front().get();
  auto* picture = pictureObj->GetComponent<engine::RectTransform>();
  if (!picture) return (void)spdlog::error("[BoardSlotSpawner] child 0 of the table root is not a rectangle");
  if (!board->tableSprite) return (void)spdlog::error("[BoardSlotSpawner] board.tableSprite is null");
  auto* image = pictureObj->GetComponent<engine::Image>();
  if (!image) return (void)spdlog::error("[BoardSlotSpawner] TableImage missing Image component");

  image->sprite = board->tableSprite;
  image->type = engine::ImageType::Simple;
  image->preserveAspect = true;
  jigsaw_ui::Centre(picture);
  pictureObj->transform().SetLocalScale({1, 1});
  // The rectangle is read right below, so the layout must run now; otherwise the fit could use a
  // stale size.
  if (auto* ui = engine::UISystem::Current()) {
    engine::UISystem::MarkLayoutDirty();
    ui->Layout();
  }

  const Vec2 R{picture->rect().w, picture->rect().h};
  const Fit fit = FitPicture(R, board->tableSprite->size(), image->preserveAspect);
  const engine::Rect rootRect = root->rect();
  const Vec2 rootCentre = rootRect.Center();
  const auto& toWorld = pictureObj->transform().LocalToWorld();
  const auto toRoot = root->gameObject()->transform().LocalToWorld().Inverse();
  // The cell's height is sqrt(3) times its radius, converted as a vector because it is a length,
  // not a point. With radius 50 and no scaling, h is about 86.6 and side is 86.6 * 0.7320508 *
  // 0.96 / 0.9, about 67.6.
  const Vec2 up = toRoot.ApplyVector(toWorld.ApplyVector({0, board->hexRadius * 1.7320508f * fit.pixelScale.y}));
  const float h = std::fabs(up.y);
  const float side = h * INSCRIBED_SQUARE_FACTOR * MARGIN / PIECE_SCALE_IN_BOARD_SLOT;

  for (const SlotData& s : board->slots) {
    // With origin (-400, -400) and scale 1.6, tablePos (250, 100) becomes (0, -240).
    const Vec2 local{fit.origin.x + s.tablePos.x * fit.pixelScale.x, fit.origin.y + s.tablePos.y * fit.pixelScale.y};
    const Vec2 inRoot = toRoot.Apply(toWorld.Apply(local));
    // Positions are set relative to the root's centre: with the centre at (500, 400), a point at
    // (300, 500) gives (-200, 100).
    const Vec2 anchored = inRoot - rootCentre;
    engine::GameObject* obj = engine::SceneLoader::Clone(*slotTemplate, root->gameObject());
    if (!obj) continue;
    obj->SetName(fmt::format("TableSlot_{}_{}", s.gridPos.x, s.gridPos.y));
    obj->SetActive(true);
    auto* slot = obj->GetComponent<BoardSlot>();
    if (slot) {
      slot->SetGridPos(s.gridPos);
      slot->InitId(s.id);
      slot->SetActiveBoardSlot(false);
      slot->boardController = boardController;
      slot->ShowAlert(false);
    }
    if (auto* r = obj->GetComponent<engine::RectTransform>()) {
      jigsaw_ui::Centre(r);
      obj->transform().SetLocalScale({1, 1});
      r->SetAnchoredPosition(anchored);
      r->SetSizeDelta({side, side});
    }
    if (drawDebugMarkers) {
      engine::GameObject* m = root->gameObject()->CreateChild(fmt::format("[DBG]({}, {})", s.gridPos.x, s.gridPos.y));
      auto* mr = m->AddComponent<engine::RectTransform>();
      jigsaw_ui::Centre(mr);
      mr->SetAnchoredPosition(anchored);
      mr->SetSizeDelta({side * 0.32f, side * 0.32f});
      m->AddComponent<engine::Image>()->color = {0, 1, 0.1f, 0.45f};
    }
  }
  hasSpawnedOnce_ = true;
  engine::UISystem::MarkLayoutDirty();
  spdlog::info("[BoardSlotSpawner] Spawned {} slots successfully.", board->slots.size());
}

// hasSpawnedOnce_ is not registered; it starts false and only SpawnSlots sets it.
void BoardSlotSpawner::Reflect(engine::TypeBuilder<BoardSlotSpawner>& t) {
  t.Field("Board", &BoardSlotSpawner::Board)
      .Field("tableRoot", &BoardSlotSpawner::tableRoot)
      .Field("tableSlot", &BoardSlotSpawner::tableSlot)
      .Field("drawDebugMarkers", &BoardSlotSpawner::drawDebugMarkers)
      .Field("boardController", &BoardSlotSpawner::boardController)
      .Field("skipIfAlreadySpawned", &BoardSlotSpawner::skipIfAlreadySpawned);
}

}  // namespace game
