/*
 * Keeps the scene objects of the match board in step with a board model that decides the play.
 * GameGridSetting turns its fields into a layout, has the grid build from it and then starts the
 * fill. After that control runs the other way: Tick advances the model, and the model's reports of
 * spawns, moves, clears and removals arrive in the On... methods, which change the views. Views
 * are found by handle, an index plus a generation, so an outdated handle finds nothing. Removed
 * piece views can be reset and kept for reuse, per template.
 */
#include "engine/reflect/Registry.h"
#include "board/GameGrid.h"

#include "shell/device/DeviceServices.h"
#include "shop/skins/SkinConfigs.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "board/ColorData.h"
#include "board/GamePiece.h"
#include "board/elements/ElementPiece.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "framework/variables/MissionVariable.h"

namespace game {

// The row is picked first and x is checked against that row's own length, so rows may differ in
// length. Anything outside gives -1; the order of the tests keeps the row from being read before y
// is known to be valid.
int MatchMatrix::Get(int x, int y) const {
  if (y < 0 || x < 0 || y >= int(arrays.size()) || x >= int(arrays[size_t(y)].cells.size())) return -1;
  return arrays[size_t(y)].cells[size_t(x)];
}

int MatchElementMatrix::Get(int x, int y) const {
  if (y < 0 || x < 0 || y >= int(arrays.size()) || x >= int(arrays[size_t(y)].elements.size())) return -1;
  return arrays[size_t(y)].elements[size_t(x)];
}

// Repeats the removal done in CleanUp, so the shared list holds no dangling pointer even if
// CleanUp did not run first. Removing an absent grid changes nothing.
GameGrid::~GameGrid() {
  instances_.erase(std::remove(instances_.begin(), instances_.end(), this), instances_.end());
}

void GameGrid::Awake() {
  SceneEntity::Awake();
  if (std::find(instances_.begin(), instances_.end(), this) == instances_.end()) instances_.push_back(this);
  model_.SetListener(this);
}

void GameGrid::CleanUp() {
  SceneEntity::CleanUp();
  instances_.erase(std::remove(instances_.begin(), instances_.end(), this), instances_.end());
  model_.SetListener(nullptr);
}

void GameGrid::Tick() {
  // Blockers decide at every moment whether the pieces under them are blocked.
  size_t w = 0;
  // Refreshes the blocked flags before the model's step below, so that step works with the current
  // state. The same pass compacts the list: w counts the handles kept, and one whose piece or
  // blocker is gone is first unblocked, then dropped. With handles A, B, C and no blocker left on
  // B, C moves to slot 1 and the list shrinks to 2.
  for (size_t i = 0; i < blocked_.size(); ++i) {
    GamePiece* p = PieceOf(blocked_[i]);
    IBlocker* b = p ? p->Blocker() : nullptr;
    model_.SetBlocked(blocked_[i], b && b->IsActive());
    if (b) blocked_[w++] = blocked_[i];
  }
  blocked_.resize(w);
  model_.Tick(engine::Time::deltaTime());
}

void GameGrid::UpdatePiecePosition() {
  for (int x = 0; x < model_.xDim(); ++x)
    for (int y = 0; y < model_.yDim(); ++y) OnPieceMove(model_.At(x, y), x, y, 0.1f);
}

// Handles without a view are left out, so the result can be shorter than the model's own list.
std::vector<GamePiece*> GameGrid::GetPiecesOfType(PieceType type) const {
  std::vector<PieceHandle> handles;
  model_.GetPiecesOfType(type, handles);
  std::vector<GamePiece*> out;
  for (PieceHandle h : handles)
    if (GamePiece* p = PieceOf(h)) out.push_back(p);
  return out;
}

// Adds a handle once and sets its flag right away, so the model need not wait for the next Tick.
// From then on Tick keeps the flag current and forgets the handle when its blocker is gone.
void GameGrid::TrackBlocker(PieceHandle h) {
  if (std::find(blocked_.begin(), blocked_.end(), h) == blocked_.end()) blocked_.push_back(h);
  GamePiece* p = PieceOf(h);
  IBlocker* b = p ? p->Blocker() : nullptr;
  model_.SetBlocked(h, b && b->IsActive());
}

// Cells are one unit apart, with x growing to the right and y growing downwards from the top row.
// On a board 8 wide and 10 high, cell (0, 0) lies at (-4, 5) and cell (7, 9) at (3, -4).
engine::Vec2 GameGrid::LocalPosition(float x, float y) const {
  const float xd = float(model_.xDim()), yd = float(model_.yDim());
  return {x - xd / 2.0f, yd / 2.0f - y};
}

engine::Vec2 GameGrid::GetWorldPosition(int x, int y) const {
  return transform().LocalToWorld().Apply(LocalPosition(float(x), float(y)));
}

// Gives an offset from the board's origin in cell-sized units, not a cell index. A zero scale
// counts as 1 to avoid dividing by zero.
engine::Vec2 GameGrid::ToBoardUnits(engine::Vec2 world) const {
  const engine::Vec2 s = transform().lossyScale();
  const engine::Vec2 o = transform().position();
  return {(world.x - o.x) / (s.x != 0 ? s.x : 1), (world.y - o.y) / (s.y != 0 ? s.y : 1)};
}

int GameGrid::ColorCount() const { return colorData ? colorData->NumColors() : int(colorSprites.size()); }

// Here color is a position in the colour list, not a colour type. With ColorData entries of types
// 3 and 5, color 1 asks for type 5. ColorData, when set, decides alone; the skins and plain
// sprites below serve only a board without it, and there the plain sprite is the fallback for a
// skin without a picture.
engine::Sprite* GameGrid::SpriteOf(int color) const {
  if (const ColorData* colors = colorData.Get()) {
    if (color < 0 || color >= colors->NumColors()) return nullptr;
    return colors->GetSprite(colors->datas[size_t(color)].color);
  }
  if (color < 0 || color >= int(colorSprites.size())) return nullptr;
  if (size_t(color) < colorSkins.size())
    if (SpritesSkinConfig* skin = colorSkins[size_t(color)].Get())
      if (const SpritesSkinConfigData* entry = skin->Current(); entry && entry->SkinSprite()) return entry->SkinSprite();
  return colorSprites[size_t(color)].Get();
}

// The new object becomes a child of the board. An empty key gives null silently, while a key that
// fails to load is logged; callers must handle null in both cases.
engine::GameObject* GameGrid::MakeObject(const std::string& key, const char* fallbackName) {
  if (key.empty()) return nullptr;
  engine::GameObject* o = engine::SceneLoader::Instantiate(key, gameObject()->scene(), gameObject());
  if (!o) spdlog::error("[GameGrid] the {} template '{}' could not be made", fallbackName, key);
  return o;
}

// Makes one copy of each usable piece template, reads from it what the model must know about the
// kind, and keeps the copy as a candidate for reuse. Must run before the model is built, since
// OnPieceSpawned relies on the template table and spare lists set up here.
void GameGrid::ReadTraits(std::array<PieceKindTraits, kPieceTypeSlots>& traits) {
  pieceKindTemplate_.assign(kPieceTypeSlots, -1);
  DropSpareViews();
  // Their template indices belong to the previous build. With the entry gone, KeepRetired finds no
  // match and refuses the view.
  retiring_.clear();  // views of the last build still waiting are destroyed
  spare_.assign(pieceTemplates.size(), {});
  if (!spareHolder_.Get()) {
    engine::GameObject* holder = gameObject()->CreateChild("SpareViews");
    holder->SetActive(false);
    spareHolder_ = holder;
  }
  for (size_t i = 0; i < pieceTemplates.size(); ++i) {
    const int k = int(pieceTemplates[i].type);
    // The table slot is filled only after a copy was made, so if the first template of a kind
    // fails to load, a later entry of that kind still gets its chance.
    if (k < 0 || k >= kPieceTypeSlots || pieceKindTemplate_[size_t(k)] >= 0) continue;  // first entry wins
    engine::GameObject* o = MakeObject(pieceTemplates[i]._template, "piece");
    if (!o) continue;
    pieceKindTemplate_[size_t(k)] = int(i);
    PieceKindTraits& t = traits[size_t(k)];
    t.present = true;
    t.movable = o->GetComponent<MovablePiece>() != nullptr;
    t.colored = o->GetComponent<ColorPiece>() != nullptr;
    if (auto* c = o->GetComponent<ClearablePiece>()) {
      t.clearable = true;
      t.timeDelayClear = c->timeDelayClear;
      t.clipLength = c->clipLength;
    }
    // The copy read here is the first one kept for the board's pieces.
    LearnTemplate(spare_[i], o);
    o->SetActive(false);
    RetireView(o, int(i));
  }
}

// Records the template's fresh state so that KeepView can restore a used view to it. Types follows
// the component order, while sprites and colliders hold only their own kind: for a piece part, a
// sprite, a collider and a sprite, sprites has 2 entries and colliders 1. A template with children
// or a part not handled here is never pooled.
void GameGrid::LearnTemplate(SpareViews& spare, engine::GameObject* fresh) {
  using Part = SpareViews::Part;
  spare.poolable = fresh->children().empty();
  spare.layer = fresh->layer;
  spare.rotation = fresh->transform().localRotation();
  spare.position = fresh->transform().localPosition();
  spare.scale = fresh->transform().localScale();
  spare.types.clear();
  spare.parts.clear();
  spare.sprites.clear();
  spare.colliders.clear();
  for (const auto& c : fresh->components()) {
    spare.types.push_back(c->Type());
    if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(c.get())) {
      spare.parts.push_back(Part::Sprite);
      spare.sprites.push_back({sr->sprite, sr->color, sr->size, sr->sortingOrder, sr->flipX, sr->flipY, sr->enabled()});
    } else if (auto* col = dynamic_cast<engine::Collider2D*>(c.get())) {
      spare.parts.push_back(Part::Collider);
      spare.colliders.push_back(col->enabled());
    } else if (dynamic_cast<GamePiece*>(c.get())) {
      spare.parts.push_back(Part::Piece);
    } else if (dynamic_cast<MovablePiece*>(c.get())) {
      spare.parts.push_back(Part::Movable);
    } else if (dynamic_cast<ClearablePiece*>(c.get())) {
      spare.parts.push_back(Part::Clearable);
    } else if (dynamic_cast<ColorPiece*>(c.get())) {
      spare.parts.push_back(Part::Color);
    } else {
      // No part entry is added in this case, so parts is shorter than types. That is harmless
      // because KeepView turns such a template away before it reads parts.
      spare.poolable = false;  // a part whose state the board does not know how to reset
    }
  }
}

// Hands a piece view over for a later decision between reuse and destruction. It stays in
// retiring_ with its template index until the world calls KeepRetired; without a current world it
// is destroyed at once.
void GameGrid::RetireView(engine::GameObject* o, int templateIndex) {
  engine::World* world = engine::World::Current();
  if (!world) return engine::Destroy(o);
  retiring_.push_back({o, templateIndex});
  // The board by id: a board gone before the sweep lets its views be destroyed.
  static_assert(sizeof(void*) >= sizeof(uint64_t));
  world->ScheduleRetire(o, &GameGrid::KeepRetired, reinterpret_cast<void*>(uintptr_t(Id().Packed())));
}

// Runs when the world sweeps a retired view. Returning true means the board has taken the view
// back; false leaves it to be destroyed. The pointer argument is really the board's packed id, so
// it must be resolved, never dereferenced.
bool GameGrid::KeepRetired(void* board, engine::GameObject* o) {
  const uint64_t packed = uint64_t(reinterpret_cast<uintptr_t>(board));
  auto* grid = dynamic_cast<GameGrid*>(engine::Object::Resolve({uint32_t(packed), uint32_t(packed >> 32)}));
  if (!grid || grid->IsDestroyed()) return false;
  auto it = std::find_if(grid->retiring_.begin(), grid->retiring_.end(), [o](const Retiring& r) { return r.view == o; });
  if (it == grid->retiring_.end()) return false;
  const int templateIndex = it->templateIndex;
  grid->retiring_.erase(it);
  return grid->KeepView(o, templateIndex);
}

// Resets a view to its template's state and stores it, inactive, under the spare holder. The
// checks that can refuse it come before the reset, so a refused view is not left half restored.
// State newly added to a pooled part must be recorded in LearnTemplate or cleared in
// ResetForReuse, or it carries over to the next piece.
bool GameGrid::KeepView(engine::GameObject* o, int templateIndex) {
  using Part = SpareViews::Part;
  if (!o || templateIndex < 0 || size_t(templateIndex) >= spare_.size()) return false;
  SpareViews& spare = spare_[size_t(templateIndex)];
  // A view that gained a child (an element, a marker) or a part since it was made is not reused.
  const auto& comps = o->components();
  if (!spare.poolable || o->IsDestroyed() || o->parent() != gameObject() || !o->children().empty() ||
      comps.size() != spare.types.size())
    return false;
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i]->Type() != spare.types[i]) return false;
  // The limit holds per template and equals the number of cells: a board of 8 by 10 keeps at most
  // 80 spare views of each.
  const size_t cap = size_t(std::max(1, model_.xDim() * model_.yDim()));
  if (spare.free.size() >= cap) return false;
  engine::GameObject* holder = spareHolder_.Get();
  if (!holder) return false;
  o->SetActive(false);
  if (o->IsDestroyed() || comps.size() != spare.types.size()) return false;  // a part's OnDisable changed it
  // The bodies go as a destroyed piece's go and are made again when the view comes back, so the
  // physics world sees the same bodies come and go in the same order as with new views.
  for (size_t i = 0; i < comps.size(); ++i)
    if (spare.parts[i] == Part::Collider) static_cast<engine::Collider2D*>(comps[i].get())->ReleaseBody();
  o->SetParent(holder);
  // New ids: tweens, routines and listeners of the gone piece end as if it had been destroyed.
  o->ReissueId();
  for (const auto& c : comps) c->ReissueId();
  o->layer = spare.layer;
  o->transform().SetLocalPosition(spare.position);
  o->transform().SetLocalRotation(spare.rotation);
  o->transform().SetLocalScale(spare.scale);
  // These count sprites and colliders separately, because the recorded lists skip other parts.
  // They must advance in the component order LearnTemplate used, or a renderer would get another
  // renderer's values.
  size_t si = 0, ci = 0;
  for (size_t i = 0; i < comps.size(); ++i) {
    engine::Component* c = comps[i].get();
    switch (spare.parts[i]) {
      case Part::Sprite: {
        auto* sr = static_cast<engine::SpriteRenderer*>(c);
        const SpareViews::Sprite& k = spare.sprites[si++];
        sr->sprite = k.sprite;
        sr->color = k.color;
        sr->size = k.size;
        sr->sortingOrder = k.sortingOrder;
        sr->flipX = k.flipX;
        sr->flipY = k.flipY;
        sr->SetEnabled(k.enabled);
        break;
      }
      case Part::Collider: {
        auto* col = static_cast<engine::Collider2D*>(c);
        col->SetEnabled(spare.colliders[ci++] != 0);
        col->RefreshLayer();
        break;
      }
      case Part::Piece: static_cast<GamePiece*>(c)->ResetForReuse(); break;
      case Part::Movable: static_cast<MovablePiece*>(c)->ResetForReuse(); break;
      case Part::Clearable: static_cast<ClearablePiece*>(c)->ResetForReuse(); break;
      case Part::Color: static_cast<ColorPiece*>(c)->_color = 0; break;
    }
  }
  spare.free.push_back(o);
  return true;
}

// Takes the most recently kept view first and discards entries whose object is gone. The view
// comes back still inactive, so the caller must activate it; null means a new copy is needed.
engine::GameObject* GameGrid::TakeView(int templateIndex) {
  if (templateIndex < 0 || size_t(templateIndex) >= spare_.size()) return nullptr;
  auto& free = spare_[size_t(templateIndex)].free;
  while (!free.empty()) {
    engine::GameObject* o = free.back().Get();
    free.pop_back();
    if (o && !o->IsDestroyed()) {
      o->SetParent(gameObject());
      return o;
    }
  }
  return nullptr;
}

void GameGrid::DropSpareViews() {
  for (SpareViews& s : spare_)
    for (auto& r : s.free)
      if (engine::GameObject* o = r.Get()) engine::Destroy(o);
  spare_.clear();
}

// Destroys the views outright instead of retiring them, as the templates may differ in the next
// build. Spare views are not touched here; ReadTraits drops those.
void GameGrid::Clear() {
  for (auto& r : views_)
    if (auto* o = r.Get()) engine::Destroy(o);
  for (auto& r : backgrounds_)
    if (auto* o = r.Get()) engine::Destroy(o);
  for (auto& r : items_)
    if (auto* o = r.Get()) engine::Destroy(o);
  views_.clear();
  viewGens_.clear();
  viewTemplates_.clear();
  pieces_.clear();
  elements_.clear();
  backgrounds_.clear();
  items_.clear();
}

// Builds the whole board anew, and the order matters. Templates are read before the model is
// built, because OnPieceSpawned uses them to make views, and backgrounds, colours and elements
// follow because they need the finished model or its views.
void GameGrid::Init(const BoardLayout& layoutIn, const std::vector<std::string>& itemTemplates) {
  Clear();
  itemTemplates_ = itemTemplates;
  BoardLayout layout = layoutIn;
  layout.isCheckSquad = isCheckSquad;
  // Item sizes come from their templates.
  for (BoardItemSpec& s : layout.items) {
    // An item without a usable template or GroupPiece keeps the size already in its spec. The copy
    // is made only to read the size; the item's real object is made in OnItemSpawned.
    if (s.templateIndex < 0 || s.templateIndex >= int(itemTemplates_.size())) continue;
    if (engine::GameObject* o = MakeObject(itemTemplates_[size_t(s.templateIndex)], "item")) {
      if (auto* g = o->GetComponent<GroupPiece>()) {
        s.sizeX = g->sizeX;
        s.sizeY = g->sizeY;
      }
      o->SetActive(false);
      engine::Destroy(o);
    }
  }
  std::array<PieceKindTraits, kPieceTypeSlots> traits{};
  ReadTraits(traits);
  ReadElementBlocks();
  // A stream of its own from the game's seeded source, so a seeded run deals the same pieces.
  const uint64_t seed = engine::Random::Engine()();
  // Room for three views per cell plus 64, so an 8 by 8 board reserves 256. It is only capacity;
  // OnPieceSpawned grows the lists when an index goes beyond their size.
  views_.reserve(size_t(layout.xDim * layout.yDim * 3 + 64));
  model_.SetListener(this);
  model_.Init(layout, traits, seed);
  // Backgrounds, then the colours the build set after creating each piece.
  backgrounds_.assign(size_t(model_.xDim() * model_.yDim()), {});
  for (int y = 0; y < model_.yDim(); ++y)
    for (int x = 0; x < model_.xDim(); ++x) {
      if (!model_.HasBackground(x, y)) continue;
      if (engine::GameObject* b = MakeObject(backgroundTemplate, "background")) {
        b->transform().SetLocalPosition(LocalPosition(float(x), float(y)));
        backgrounds_[size_t(y * model_.xDim() + x)] = b;
      }
    }
  for (int y = 0; y < model_.yDim(); ++y)
    for (int x = 0; x < model_.xDim(); ++x)
      if (GamePiece* p = GetPiece(x, y))
        if (auto* c = p->GetComponent<ColorPiece>()) c->SetColor(model_.Get(p->Handle())->color);
  SpawnElements();
  if (matchTotal) matchTotal->SetValue(0);
  if (comboCount) comboCount->SetValue(0);
}

// Tells the model, per element kind, whether it blocks. The answer sits on the template's
// ElementPiece, so a temporary copy is made, read and destroyed.
void GameGrid::ReadElementBlocks() {
  const ElementData* data = elementData.Get();
  if (!data) return;
  for (const ElementItemData& e : data->elements) {
    if (e._template.empty() || data->GetElementData(e.type) != &e) continue;  // the first entry of a kind counts
    engine::GameObject* o = MakeObject(e._template, "element");
    if (!o) continue;
    if (const auto* el = o->GetComponent<ElementPiece>()) model_.SetElementBlocks(int(e.type), el->IsBlock());
    o->SetActive(false);
    engine::Destroy(o);
  }
}

// Gives each piece that has an element in the model a matching view. If the view cannot be made,
// the element is removed from the model too, so no piece is held by an element the player cannot
// see.
void GameGrid::SpawnElements() {
  const ElementData* data = elementData.Get();
  for (int x = 0; x < model_.xDim(); ++x)
    for (int y = 0; y < model_.yDim(); ++y) {
      const PieceHandle h = model_.At(x, y);
      const auto* p = model_.Get(h);
      if (!p || p->element == kNoElement) continue;
      const ElementItemData* entry = data ? data->GetElementData(ElementType(p->element)) : nullptr;
      engine::GameObject* o = entry && !entry->_template.empty() ? MakeObject(entry->_template, "element") : nullptr;
      ElementPiece* e = o ? o->GetComponent<ElementPiece>() : nullptr;
      if (o && !e) {
        spdlog::error("[GameGrid] the element template '{}' has no ElementPiece", entry->_template);
        engine::Destroy(o);
      }
      if (!e || !ViewOf(h)) {
        if (e) engine::Destroy(o);
        model_.SetElement(h, kNoElement);  // nothing to carry: the piece plays as a plain one
        continue;
      }
      if (entry->icon) e->SetIcon(entry->icon.Get());
      SetElementView(h, e);
    }
}

// Parenting the element to the piece view makes it move along with the piece. It also gives that
// view a child, and KeepView refuses a view that still has one.
void GameGrid::SetElementView(PieceHandle h, ElementPiece* e) {
  engine::GameObject* view = ViewOf(h);
  if (!e || !view) return;
  e->gameObject()->SetParent(view);
  e->transform().SetLocalPosition({0, 0});
  e->transform().SetLocalScale({1, 1});
  if (h.index >= elements_.size()) elements_.resize(h.index + 1);
  elements_[h.index] = e;
}

ElementPiece* GameGrid::ElementOf(PieceHandle h) const {
  // The element list stores no generation of its own, so the one of the view list guards it
  // against a handle whose slot has since gone to another piece.
  if (h.IsNull() || h.index >= elements_.size() || h.index >= viewGens_.size() || viewGens_[h.index] != h.gen)
    return nullptr;
  return elements_[h.index].Get();
}

void GameGrid::OnElementCleared(PieceHandle h, int) {
  if (ElementPiece* e = ElementOf(h)) e->Clear();
  if (h.index < elements_.size()) elements_[h.index] = nullptr;
}

// Collects all the elements before placing any, since a piece can be in both lists. From A, B to
// B, C, B receives A's element and C receives B's; moving them one by one would overwrite B's
// element before it was read.
void GameGrid::OnElementsHandedOver(const std::vector<PieceHandle>& from, const std::vector<PieceHandle>& to) {
  handover_.clear();
  for (PieceHandle f : from) {
    handover_.push_back(ElementOf(f));
    if (f.index < elements_.size()) elements_[f.index] = nullptr;
  }
  for (size_t i = 0; i < handover_.size() && i < to.size(); ++i)
    if (ElementPiece* e = handover_[i].Get()) SetElementView(to[i], e);
  handover_.clear();
}

engine::GameObject* GameGrid::ViewOf(PieceHandle h) const {
  if (h.IsNull() || h.index >= views_.size() || viewGens_[h.index] != h.gen) return nullptr;
  return views_[h.index].Get();
}

// The raw pointer is used only while the view still resolves, as the piece component lives on that
// object.
GamePiece* GameGrid::PieceOf(PieceHandle h) const { return ViewOf(h) ? pieces_[h.index] : nullptr; }

GamePiece* GameGrid::GetPiece(int x, int y) const { return PieceOf(model_.At(x, y)); }

void GameGrid::OnPieceSpawned(PieceHandle h, int fromX, int fromY) {
  const auto* p = model_.Get(h);
  // A handle without a view is therefore normal, and the other callbacks have to accept a null
  // piece.
  if (!p || p->type == PieceType::Empty) return;  // Empty cells need no object
  const int k = int(p->type);
  const int ti = k >= 0 && k < int(pieceKindTemplate_.size()) ? pieceKindTemplate_[size_t(k)] : -1;
  if (ti < 0) return;
  // A kept view wakes where a new copy would (the template's place), then moves to the cell.
  engine::GameObject* o = TakeView(ti);
  if (o) {
    o->SetActive(true);
    o->transform().SetLocalPosition(LocalPosition(float(fromX), float(fromY)));
  } else {
    o = MakeObject(pieceTemplates[size_t(ti)]._template, "piece");
    if (!o) return;
    o->transform().SetLocalPosition(LocalPosition(float(fromX), float(fromY)));
  }
  GamePiece* gp = o->GetComponent<GamePiece>();
  if (!gp) gp = o->AddComponent<GamePiece>();
  gp->Init(h, this, p->type);
  if (ColorPiece* c = gp->Color()) c->SetColor(p->color);
  // These four lists share the handle's index and must grow together, since ViewOf checks only the
  // size of views_ before it reads viewGens_.
  if (h.index >= views_.size()) {
    views_.resize(h.index + 1);
    viewGens_.resize(h.index + 1, 0);
    pieces_.resize(h.index + 1, nullptr);
    viewTemplates_.resize(h.index + 1, -1);
  }
  views_[h.index] = o;
  viewTemplates_[h.index] = ti;
  viewGens_[h.index] = h.gen;
  pieces_[h.index] = gp;
}

void GameGrid::OnPieceMove(PieceHandle h, int x, int y, float time) {
  GamePiece* p = PieceOf(h);
  if (!p) return;
  if (MovablePiece* m = p->Movable())
    m->MoveToLocal(LocalPosition(float(x), float(y)), time);
  else
    p->transform().SetLocalPosition(LocalPosition(float(x), float(y)));
}

void GameGrid::OnPieceAlpha(PieceHandle h, float alpha) {
  if (GamePiece* p = PieceOf(h)) p->SetPieceAlpha(alpha);
}

void GameGrid::OnPieceClearStarted(PieceHandle h) {
  if (GamePiece* p = PieceOf(h))
    if (ClearablePiece* c = p->Clearable()) c->StartClear(cascade_);
}

// A colour outside the list, or one whose entry is unset, falls back to the first effect, which
// may itself be unset.
engine::GameObject* GameGrid::GetBreakFx(int color) const {
  if (breakFxTemplates.empty()) return nullptr;
  if (color >= 0 && size_t(color) < breakFxTemplates.size())
    if (engine::GameObject* t = breakFxTemplates[size_t(color)].Get()) return t;
  return breakFxTemplates.front().Get();
}

void GameGrid::OnPieceBroken(PieceHandle h) {
  if (GamePiece* p = PieceOf(h))
    if (ClearablePiece* c = p->Clearable()) c->OnBreak();
}

// Retiring comes first, because ViewOf and the template index are needed before the slot is
// emptied. The handle finds no view afterwards, even though the object may live on as a spare.
void GameGrid::OnPieceDestroyed(PieceHandle h) {
  if (engine::GameObject* o = ViewOf(h))
    RetireView(o, viewTemplates_[h.index]);
  if (h.index < views_.size()) {
    views_[h.index] = nullptr;
    pieces_[h.index] = nullptr;
  }
  if (h.index < elements_.size()) elements_[h.index] = nullptr;
}

void GameGrid::OnBackgroundDestroyed(int x, int y) {
  const size_t i = size_t(y * model_.xDim() + x);
  if (i >= backgrounds_.size()) return;
  if (auto* o = backgrounds_[i].Get()) engine::Destroy(o);
  backgrounds_[i] = nullptr;
}

// Backgrounds are stored row by row: on a board 8 wide, cell (3, 2) is entry 2 * 8 + 3 = 19. The
// target's entry is overwritten without destroying an object there, so the target cell should
// already be empty.
void GameGrid::OnBackgroundMoved(int fromX, int fromY, int toX, int toY) {
  const size_t a = size_t(fromY * model_.xDim() + fromX), b = size_t(toY * model_.xDim() + toX);
  if (a >= backgrounds_.size() || b >= backgrounds_.size()) return;
  if (auto* o = backgrounds_[a].Get()) o->transform().SetLocalPosition(LocalPosition(float(toX), float(toY)));
  backgrounds_[b] = backgrounds_[a];
  backgrounds_[a] = nullptr;
}

void GameGrid::OnMatch(const std::vector<PieceHandle>& pieces) {
  if (pieces.empty()) return;
  // The middle by list order, rounded up: index 1 of 3 pieces, index 2 of 4 or 5. It can be null
  // if that piece has no view, and the events are raised with it all the same.
  engine::GameObject* mid = ViewOf(pieces[pieces.size() / 2]);
  if (pieces.size() >= 5 && onMatch5Event) onMatch5Event->Raise(mid);
  if (onMatchMidEvent) onMatchMidEvent->Raise(mid);
  if (onMatchEvent) {
    matchInfo_.pieces.clear();
    for (PieceHandle h : pieces)
      if (GamePiece* p = PieceOf(h)) matchInfo_.pieces.push_back(p);
    onMatchEvent->Raise(matchInfo_);
  }
}

// Publishes the model's totals before raising the event, so its listeners read the new values.
// Pieces that start clearing after this pass receive a cascade_ one higher, until OnIdle sets it
// back to 0.
void GameGrid::OnClearPass(int piecesCleared) {
  if (matchTotal) matchTotal->SetValue(model_.matchTotal());
  if (comboCount) comboCount->SetValue(model_.comboCount());
  if (match3Mission) match3Mission->Add(1);
  ++cascade_;
  Vibration::Pop();  // one haptic pop per board-wide clear, through the vibration setting
  if (onPiecesClearedEvent) onPiecesClearedEvent->Raise(piecesCleared);
}

void GameGrid::OnItemSpawned(int item) {
  const BoardModel::Item* it = model_.GetItem(item);
  if (!it || it->templateIndex < 0 || it->templateIndex >= int(itemTemplates_.size())) return;
  engine::GameObject* o = MakeObject(itemTemplates_[size_t(it->templateIndex)], "item");
  if (!o) return;
  o->transform().SetLocalPosition(LocalPosition(float(it->x), float(it->y)));
  GroupPiece* g = o->GetComponent<GroupPiece>();
  if (!g) g = o->AddComponent<GroupPiece>();
  g->Init(item, this);
  // One cell piece per cell, extending right and up from the head.
  for (int i = 0; i < it->sizeX; ++i)
    for (int j = 0; j < it->sizeY; ++j) {
      if (g->_pieceTemplate.empty()) continue;
      if (engine::GameObject* c = engine::SceneLoader::Instantiate(g->_pieceTemplate, o->scene(), o))
        c->transform().SetLocalPosition({float(i), float(j)});
    }
  if (size_t(item) >= items_.size()) items_.resize(size_t(item) + 1);
  items_[size_t(item)] = o;
}

void GameGrid::OnItemMove(int item, float time) {
  const BoardModel::Item* it = model_.GetItem(item);
  engine::GameObject* o = size_t(item) < items_.size() ? items_[size_t(item)].Get() : nullptr;
  if (!it || !o) return;
  if (auto* m = o->GetComponent<MovableGroupPiece>())
    m->MoveToLocal(LocalPosition(float(it->x), float(it->y)), time);
  else
    o->transform().SetLocalPosition(LocalPosition(float(it->x), float(it->y)));
}

// Only lets go of the object after telling its GroupPiece; it is not destroyed here, and Clear no
// longer reaches it.
void GameGrid::OnItemLeft(int item) {
  engine::GameObject* o = size_t(item) < items_.size() ? items_[size_t(item)].Get() : nullptr;
  if (!o) return;
  if (auto* g = o->GetComponent<GroupPiece>()) g->OutGird();
  items_[size_t(item)] = nullptr;
}

void GameGrid::OnIdle() {
  cascade_ = 0;
  if (onBoardIdleEvent) onBoardIdleEvent->Raise();
}

// The model's flag records which pieces are lit, so a second call skips them and HighLightAllOff
// undoes only what was switched on. Pieces without a view are skipped and stay unmarked.
void GameGrid::HighLightAllOn() {
  for (int x = 0; x < model_.xDim(); ++x)
    for (int y = 0; y < model_.yDim(); ++y) {
      const PieceHandle h = model_.At(x, y);
      const auto* p = model_.Get(h);
      GamePiece* gp = PieceOf(h);
      if (!p || !gp || p->highlighted) continue;
      gp->HighlightOn(highlightSortingOrder);
      model_.SetHighlighted(h, true);
    }
}

void GameGrid::HighLightAllOff() {
  for (int x = 0; x < model_.xDim(); ++x)
    for (int y = 0; y < model_.yDim(); ++y) {
      const PieceHandle h = model_.At(x, y);
      const auto* p = model_.Get(h);
      GamePiece* gp = PieceOf(h);
      if (!p || !gp || !p->highlighted) continue;
      gp->HighlightOff();
      model_.SetHighlighted(h, false);
    }
}

// The quoted names are separate from the C++ members, so renaming a member does not rename the
// field or method registered here.
void GameGrid::Reflect(engine::TypeBuilder<GameGrid>& t) {
  t.Field("isCheckSquad", &GameGrid::isCheckSquad)
      .Field("pieceTemplates", &GameGrid::pieceTemplates)
      .Field("backgroundTemplate", &GameGrid::backgroundTemplate)
      .Field("colorData", &GameGrid::colorData)
      .Field("colorSprites", &GameGrid::colorSprites)
      .Field("colorSkins", &GameGrid::colorSkins)
      .Field("breakFxTemplates", &GameGrid::breakFxTemplates)
      .Field("matchTotal", &GameGrid::matchTotal)
      .Field("comboCount", &GameGrid::comboCount)
      .Field("onMatch5Event", &GameGrid::onMatch5Event)
      .Field("onMatchMidEvent", &GameGrid::onMatchMidEvent)
      .Field("onMatchEvent", &GameGrid::onMatchEvent)
      .Field("match3Mission", &GameGrid::match3Mission)
      .Field("onPiecesClearedEvent", &GameGrid::onPiecesClearedEvent)
      .Field("onBoardIdleEvent", &GameGrid::onBoardIdleEvent)
      .Field("highlightSortingOrder", &GameGrid::highlightSortingOrder)
      .Field("elementData", &GameGrid::elementData);
  t.Method("HighLightAllOn", &GameGrid::HighLightAllOn)
      .Method("HighLightAllOff", &GameGrid::HighLightAllOff)
      .Method("SetNotDrag", &GameGrid::SetNotDrag)
      .Method("SetCanDrag", &GameGrid::SetCanDrag)
      .Method("GameOver", &GameGrid::GameOver)
      .Method("ShufflePieces", &GameGrid::ShufflePieces)
      .Method("StartFill", &GameGrid::StartFill)
      .Method("StopAllAction", &GameGrid::StopAllAction)
      .Method("UpdatePiecePosition", &GameGrid::UpdatePiecePosition);
}

// ---------------------------------------------------------------- GameGridSetting

BoardLayout GameGridSetting::ToLayout() const {
  // Both matrices are flattened row by row into exactly xDim * yDim entries; on a 3 by 2 board
  // cell (1, 1) becomes entry 4. Sizes below 1 are raised to 1, so at least one cell exists.
  BoardLayout l;
  l.xDim = std::max(1, xDim);
  l.yDim = std::max(1, yDim);
  for (int y = 0; y < l.yDim; ++y)
    for (int x = 0; x < l.xDim; ++x) {
      // A short or missing row reads as Any, so a truncated layout still builds a whole board.
      const bool present = y < int(matrixCollors.arrays.size()) && x < int(matrixCollors.arrays[size_t(y)].cells.size());
      l.colors.push_back(present ? matrixCollors.Get(x, y) : int(ColorType::Any));
      l.elements.push_back(matrixElements.Get(x, y));
    }
  for (size_t i = 0; i < itemPieces.size(); ++i) {
    BoardItemSpec s;
    s.x = int(itemPieces[i].InitPosition.x);
    s.y = int(itemPieces[i].InitPosition.y);
    // Must match the order of the template list DrawGrid builds from the same itemPieces, because
    // the grid finds an item's template by this index.
    s.templateIndex = int(i);
    l.items.push_back(s);
  }
  if (GameGrid* g = gameGrid.Get())
    for (int c = 0; c < g->ColorCount() && c < 6; ++c) l.colorTypes.push_back(c);
  l.fillTime = fillTime;
  l.distanceItem = distanceItem;
  l.isModeNoFill = isModeNoFill;
  l.isCreateNewPieceWhenFill = isCreateNewPieceWhenFill;
  l.isMultiItem = isMultiItem;
  l.isReverseGravity = isReverseGravity;
  return l;
}

// Finds the grid first, since ToLayout takes the colour count from it, and passes on the element
// data before Init, which reads it. A grid on the same object serves when none is set. This only
// builds; the fill is started by Initialize.
void GameGridSetting::DrawGrid() {
  if (!gameGrid.Get()) gameGrid.Set(GetComponent<GameGrid>());
  GameGrid* g = gameGrid.Get();
  if (!g) {
    spdlog::error("[GameGridSetting] no board to build");
    return;
  }
  if (elementData) g->elementData = elementData;
  std::vector<std::string> templates;
  for (const MatchItem& m : itemPieces) templates.push_back(m.groupPieceTemplate);
  g->Init(ToLayout(), templates);
}

void GameGridSetting::Initialize() {
  SceneEntity::Initialize();
  DrawGrid();
  if (GameGrid* g = gameGrid.Get()) g->StartFill();
}

void GameGridSetting::Reflect(engine::TypeBuilder<GameGridSetting>& t) {
  t.Field("xDim", &GameGridSetting::xDim)
      .Field("yDim", &GameGridSetting::yDim)
      .Field("colorPercents", &GameGridSetting::colorPercents)
      .Field("isModeNoFill", &GameGridSetting::isModeNoFill)
      .Field("isCreateNewPieceWhenFill", &GameGridSetting::isCreateNewPieceWhenFill)
      .Field("isReverseGravity", &GameGridSetting::isReverseGravity)
      .Field("matrixCollors", &GameGridSetting::matrixCollors)
      .Field("matrixElements", &GameGridSetting::matrixElements)
      .Field("isMultiItem", &GameGridSetting::isMultiItem)
      .Field("distanceItem", &GameGridSetting::distanceItem)
      .Field("itemPieces", &GameGridSetting::itemPieces)
      .Field("fillTime", &GameGridSetting::fillTime)
      .Field("gameGrid", &GameGridSetting::gameGrid)
      .Field("elementData", &GameGridSetting::elementData);
  t.Method("DrawGrid", &GameGridSetting::DrawGrid);
}

}  // namespace game
