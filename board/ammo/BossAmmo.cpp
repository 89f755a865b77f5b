/*
 * Turns board matches into ammunition and fires it. Each matched piece sends a pooled token to the
 * ground; with room in the BulletBar it jumps on to the bar, otherwise it lies there for a while
 * and fades. An arrival raises onAddBulletEvent, and BotShootController adds to its count whatever
 * its onAddBulletAmountEvent brings. A shot flies a pooled Bullet that raises dameEvent on
 * arrival, and takes one from the bar, whose RemoveEvent then calls waiting tokens in. A bar slot
 * is reserved before its token arrives, so the bar's amount can run ahead of the shooter's.
 */
#include "engine/reflect/Registry.h"
#include "board/ammo/BossAmmo.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "board/GamePiece.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/effects/ObjectPool.h"

namespace game {

namespace {
constexpr float kPi = 3.14159265358979f;
bool Alive(const engine::GameObject* o) { return o && !o->IsDestroyed(); }
}  // namespace

// ---- pool ----

engine::GameObject* TemplatePool::Rent() {
  // Entries whose object was destroyed in the meantime are dropped here; a new copy is cloned only
  // when no live one is left. The result is active, or null when the template is gone or cannot be
  // cloned.
  while (!free_.empty()) {
    engine::GameObject* o = free_.back().Get();
    free_.pop_back();
    if (Alive(o)) {
      o->SetActive(true);
      return o;
    }
  }
  engine::GameObject* t = templ_.Get();
  if (!Alive(t)) return nullptr;
  engine::GameObject* o = engine::SceneLoader::Clone(*t, parent_.Get());
  if (!o) return nullptr;
  // all_ lists every copy made, rented or free, so Dispose also reaches those still in use.
  all_.push_back(o);
  free_.reserve(all_.size());  // room for every copy to come back without growing the list
  o->SetActive(true);
  return o;
}

void TemplatePool::Return(engine::GameObject* obj) {
  if (!Alive(obj)) return;
  // The tweens are killed before the copy is put away, or one could go on moving it after the next
  // Rent. The free list is not searched for duplicates, so a copy must come back only once per
  // Rent.
  engine::Tween::KillAll(obj);
  obj->SetActive(false);
  free_.push_back(obj);
}

void TemplatePool::Dispose() {
  // Tweens first: a token may still be flying or fading, and its tween must not outlive it.
  for (auto& r : all_)
    if (engine::GameObject* o = r.Get(); Alive(o)) {
      engine::Tween::KillAll(o);
      for (auto& c : o->components()) engine::Tween::KillAll(c.get());
      engine::Destroy(o);
    }
  all_.clear();
  free_.clear();
}

// ---- projectile ----

engine::TweenHandle Bullet::Move(engine::Vec2 start, engine::Vec2 target, float duration,
                                 std::function<void()> onComplete, engine::Vec2 random, SoundData* soundStart,
                                 SoundData* soundAttack) {
  if (soundStart && playSoundEvent) playSoundEvent->Raise(soundStart);
  engine::GameObject* o = gameObject();
  o->transform().SetPosition(start);
  // Stored before the random offset is added: Target() gives the point aimed at, while the flight
  // ends at the shifted one.
  target_ = target;
  if (random.x != 0 || random.y != 0) target = target + random;
  const float dx = target.x - start.x, dy = target.y - start.y;
  engine::TweenHandle move;
  // Closer than about 0.00001 units there is no usable direction, so the bullet keeps its
  // rotation. The tween still runs for its duration, so the arrival is still reported.
  if (dx * dx + dy * dy < 1e-10f) {
    move = engine::Tween::Move(o->transform(), target, duration);
  } else {
    // Turns the object's local x axis along the flight, in degrees: straight up (dx 0, dy 1) gives
    // 90, straight left gives 180.
    o->transform().SetRotation(std::atan2(dy, dx) * 180.0f / kPi);
    move = engine::Tween::Move(o->transform(), target, duration).SetEase(engine::Ease::Linear);
  }
  // The arrival is kept on the bullet (a pooled bullet flies once at a time), so the tween's
  // handler holds only the bullet.
  arrival_ = std::move(onComplete);
  arrivalSound_ = soundAttack;
  return move.SetOwner(this).OnComplete([this] {
    if (arrivalSound_ && playSoundEvent) playSoundEvent->Raise(arrivalSound_);
    // Moved out before the call, because the callback may return this bullet to its pool or start
    // another Move, which writes arrival_ again.
    std::function<void()> done = std::move(arrival_);
    arrival_ = nullptr;
    if (done) done();
  });
}

void Bullet::DoDisable() {
  SceneEntity::DoDisable();
  // The flight is owned by this component but moves the object, so both are cleared. A bullet
  // disabled in flight never calls its arrival callback.
  engine::Tween::KillAll(this);
  engine::Tween::KillAll(gameObject());
}

void Bullet::Reflect(engine::TypeBuilder<Bullet>& t) {
  t.Base<SceneEntity>();
  t.Field("playSoundEvent", &Bullet::playSoundEvent);
}

// ---- token ----

engine::TweenHandle BulletVirtual::Move(engine::Vec2 start, engine::Vec2 target, float duration,
                                        std::function<void()> onComplete) {
  gameObject()->transform().SetPosition(start);
  auto t = engine::Tween::Move(gameObject()->transform(), target, duration).SetOwner(this);
  if (onComplete) t.OnComplete(std::move(onComplete));
  return t;
}

engine::TweenHandle BulletVirtual::Jump(engine::Vec2 start, engine::Vec2 target, float duration, float jumpPower,
                                        int numJumps, std::function<void()> onComplete) {
  gameObject()->transform().SetPosition(start);
  auto t = engine::Tween::Jump(gameObject()->transform(), target, jumpPower, numJumps, duration).SetOwner(this);
  if (onComplete) t.OnComplete(std::move(onComplete));
  return t;
}

engine::TweenHandle BulletVirtual::DoFade(float endValue, float duration, std::function<void()> onComplete) {
  engine::SpriteRenderer* s = model.Get();
  if (!s) {
    // Without a sprite there is nothing to fade, but the callback still comes after the same time,
    // so a caller that returns the token from it works either way.
    auto t = engine::Tween::DelayedCall(this, duration, onComplete ? std::move(onComplete) : [] {});
    return t;
  }
  auto t = engine::DoFade(s, endValue, duration).SetOwner(this);
  if (onComplete) t.OnComplete(std::move(onComplete));
  return t;
}

float BulletVirtual::Alpha() const { return model ? model->color.a : 1.0f; }

void BulletVirtual::DoDisable() {
  SceneEntity::DoDisable();
  engine::Tween::KillAll(this);
  engine::Tween::KillAll(gameObject());
  if (model) engine::Tween::KillAll(model.Get());
}

void BulletVirtual::Reflect(engine::TypeBuilder<BulletVirtual>& t) {
  t.Base<SceneEntity>();
  t.Field("model", &BulletVirtual::model);
}

// ---- bar ----

void BulletBarIcon::SetActive(bool isActive) {
  if (engine::GameObject* m = model.Get()) m->SetActive(isActive);
}

void BulletBarIcon::Reflect(engine::TypeBuilder<BulletBarIcon>& t) {
  t.Base<SceneEntity>();
  t.Field("model", &BulletBarIcon::model);
}

int32_t BulletBar::ShownCount() const {
  int32_t n = 0;
  for (const auto& i : items_)
    if (i && i->model && i->model->activeSelf()) ++n;
  return n;
}

void BulletBar::Setup(int32_t max) {
  amount_ = 0;
  max_ = std::max(0, max);
  Reload();
  UpdateAmount();
}

void BulletBar::Reload() {
  // Rebuilds the icons from nothing: the children of content are destroyed except the template,
  // which may itself lie there. Without content or a template the bar has no icons but still
  // counts up to max_.
  items_.clear();
  engine::GameObject* parent = content.Get();
  if (!parent) return;
  for (const auto& c : parent->children())
    if (c && c.get() != iconTemplate.Get()) engine::Destroy(c.get());
  engine::GameObject* templ = iconTemplate.Get();
  if (!templ) return;
  for (int32_t i = 0; i < max_; ++i) {
    engine::GameObject* o = engine::SceneLoader::Clone(*templ, parent);
    if (!o) break;
    o->SetActive(true);
    if (iconSpacing != 0 || rowSpacing != 0) {
      // With 5 icons per row, icon 7 falls in column 2 of row 1, one rowSpacing below the first
      // row. An iconsPerRow of 0 or less puts them all in one row.
      const int32_t column = iconsPerRow > 0 ? i % iconsPerRow : i, row = iconsPerRow > 0 ? i / iconsPerRow : 0;
      o->transform().SetLocalPosition({iconSpacing * float(column), -rowSpacing * float(row)});
    }
    auto* icon = o->GetComponent<BulletBarIcon>();
    if (icon) icon->SetActive(false);
    // Added even when null, so that a position in items_ stays the slot number UpdateAmount
    // compares with amount_.
    items_.push_back(icon);
  }
}

void BulletBar::UpdateAmount() {
  for (size_t i = 0; i < items_.size(); ++i)
    if (BulletBarIcon* icon = items_[i].Get()) icon->SetActive(int32_t(i) < amount_);
}

void BulletBar::AddAmount(int32_t count, bool isUpdate) {
  // The amount stays within 0 and max_. With isUpdate false the slot is taken but the icons stay
  // as they are until the next UpdateAmount, which suits a token still on its way.
  amount_ = std::clamp(amount_ + count, 0, max_);
  if (isUpdate) UpdateAmount();
}

void BulletBar::RemoveAmount(int32_t count) {
  // The amount and the icons are settled before the listeners run, since a listener may fill the
  // freed slot at once, as OnBulletBarUpdate does.
  amount_ = std::clamp(amount_ - count, 0, max_);
  UpdateAmount();
  // The listeners there now, each called from a copy (one may add another, moving the list).
  for (size_t i = 0, n = RemoveEvent.size(); i < n && i < RemoveEvent.size(); ++i)
    if (std::function<void()> fn = RemoveEvent[i]) fn();
}

void BulletBar::Reflect(engine::TypeBuilder<BulletBar>& t) {
  t.Base<SceneEntity>();
  t.Field("content", &BulletBar::content)
      .Field("iconTemplate", &BulletBar::iconTemplate)
      .Field("iconSpacing", &BulletBar::iconSpacing)
      .Field("iconsPerRow", &BulletBar::iconsPerRow)
      .Field("rowSpacing", &BulletBar::rowSpacing);
}

// ---- tokens from matches ----

void MatchLevelBossManager::Initialize() {
  SceneEntity::Initialize();
  // The template is a model for copies and is kept inactive; Rent activates each copy.
  if (engine::GameObject* t = bulletTemplate.Get()) t->SetActive(false);
  bulletPool_ = TemplatePool(bulletTemplate.Get(), gameObject());
  // barHooked_ keeps a repeated Initialize from adding a second listener, which would run the
  // refill twice per removal. The listener holds a Ref, so it does nothing once the manager is
  // gone.
  if (BulletBar* bar = bulletBar.Get(); bar && !barHooked_) {
    barHooked_ = true;
    engine::Ref<MatchLevelBossManager> self = this;
    bar->RemoveEvent.push_back([self] {
      if (MatchLevelBossManager* m = self.Get()) m->OnBulletBarUpdate();
    });
  }
  isPlaying_ = true;
}

void MatchLevelBossManager::DoEnable() {
  SceneEntity::DoEnable();
  // Keeps a second enable from adding the listeners again, which would send out two tokens for
  // each matched piece.
  if (SubscribedUntilDisable()) return;
  if (onMatchEvent) KeepUntilDisable(onMatchEvent->AddListener(MatchPieceEvent::TypedCallback::Bind<&MatchLevelBossManager::OnMatch>(this)));
  if (onLevelWin) KeepUntilDisable(onLevelWin->AddListener(GameEvent::Callback::Bind<&MatchLevelBossManager::ONLevelWin>(this)));
  if (onLevelLoseFinish)
    KeepUntilDisable(onLevelLoseFinish->AddListener(GameEvent::Callback::Bind<&MatchLevelBossManager::OnLevelLoseFinish>(this)));
}

void MatchLevelBossManager::DoDisable() {
  SceneEntity::DoDisable();
  tweenMove_.Kill();
}

void MatchLevelBossManager::CleanUp() {
  // The waiting tokens' sequences stop first and both lists are emptied before the pool destroys
  // the tokens they refer to.
  for (auto& s : activeBulletTweens_) s.Kill();
  activeBulletTweens_.clear();
  activeBullets_.clear();
  tweenMove_.Kill();
  bulletPool_.Dispose();
  SceneEntity::CleanUp();
}

engine::Vec2 MatchLevelBossManager::BarPosition() const {
  return bulletBar ? bulletBar->gameObject()->transform().position() : engine::Vec2{};
}

void MatchLevelBossManager::OnMatch(const MatchPieceInfo& info) {
  std::vector<engine::Vec2> positions;
  float unit = 1;
  for (GamePiece* p : info.pieces) {
    if (!p || !p->gameObject()) continue;
    positions.push_back(p->gameObject()->transform().position());
    // The pieces stand on the board object, whose scale is one cell in world units.
    if (engine::GameObject* board = p->gameObject()->parent()) unit = std::abs(board->transform().lossyScale().x);
  }
  // A scale of 0 would flatten the spread and the jump height, so 1 stands in for it.
  OnMatchPositions(positions, unit > 0 ? unit : 1);
}

void MatchLevelBossManager::Give(engine::GameObject* token) {
  // out_ counts the tokens rented and not yet given back; the test keeps it from going below 0.
  if (out_ > 0) --out_;
  bulletPool_.Return(token);
}

void MatchLevelBossManager::Arrived(engine::GameObject* token) {
  if (onAddBulletEvent) onAddBulletEvent->Raise(1);
  Give(token);
}

void MatchLevelBossManager::OnMatchPositions(const std::vector<engine::Vec2>& positions, float unit) {
  if (!isPlaying_ || positions.empty()) return;
  unit_ = unit;
  // The middle entry of the list, not an average: of 3 positions it is the second, of 4 the third.
  // The tokens all start from here, one for each position.
  const engine::Vec2 centre = positions[positions.size() / 2];
  const float groundY = ground ? ground->transform().position().y : centre.y;
  for (size_t i = 0; i < positions.size(); ++i) {
    engine::GameObject* o = bulletPool_.Rent();
    BulletVirtual* token = o ? o->GetComponent<BulletVirtual>() : nullptr;
    if (!token) {
      // A copy without the component goes straight back, and the loop ends, since the other copies
      // would come from the same template.
      if (o) bulletPool_.Return(o);
      spdlog::error("[MatchLevelBossManager] the token template has no BulletVirtual");
      return;
    }
    ++out_;
    token->Default();
    // Spreads the tokens by up to half a cell to either side; the landing uses the same x, so each
    // one falls straight down.
    const float r = engine::Random::Range(-0.5f, 0.5f) * unit;
    const engine::Vec2 start{centre.x + r, centre.y}, landing{start.x, groundY};
    engine::Ref<engine::GameObject> ref = o;
    engine::Ref<MatchLevelBossManager> self = this;
    tweenMove_ = engine::Tween::Sequence(this);
    tweenMove_.Append(token->Move(start, landing, bulletMoveDuration));
    BulletBar* bar = bulletBar.Get();
    // The slot is reserved now, not on arrival, so the next pass of the loop already sees it
    // taken. With 8 of 10 filled, a match of 3 sends two tokens to the bar (9, then 10) and leaves
    // the third on the ground.
    if (bar && bar->Amount() < bar->Max()) {
      bar->AddAmount(1, false);
      const engine::Vec2 target = BarPosition();
      tweenMove_.AppendInterval(bulletDelayAfterMove);
      // The jump starts from a callback, once the token has landed and paused. Manager and token
      // are looked up again through Refs, since either may be gone by then; the target is the
      // bar's position at the time of the match.
      tweenMove_.AppendCallback([self, ref, landing, target, unit] {
        MatchLevelBossManager* m = self.Get();
        engine::GameObject* t = ref.Get();
        if (!m || !t) return;
        auto* tv = t->GetComponent<BulletVirtual>();
        tv->Jump(landing, target, m->bulletJumpDuration, m->bulletJumpPower * unit, 1, [self, ref] {
          if (MatchLevelBossManager* mm = self.Get()) mm->Arrived(ref.Get());
        });
      });
    } else {
      tweenMove_.AppendCallback([self, ref] {
        MatchLevelBossManager* m = self.Get();
        engine::GameObject* t = ref.Get();
        if (!m || !t) return;
        // A landed token waits in a sequence of its own, which OnBulletBarUpdate can kill to call
        // the token in. It joins the lists only here, so a token still falling is not called to a
        // freed slot.
        engine::Sequence wait = engine::Tween::Sequence(m);
        wait.AppendInterval(m->bulletActiveTime);
        wait.AppendCallback([self, ref] {
          MatchLevelBossManager* mm = self.Get();
          engine::GameObject* tt = ref.Get();
          if (!mm || !tt) return;
          // Takes the token off both lists before it fades, so the bar cannot call in one that is
          // disappearing. The lists run in parallel, token k with sequence k, and must be changed
          // together.
          for (size_t k = 0; k < mm->activeBullets_.size(); ++k)
            if (mm->activeBullets_[k].Get() == tt->GetComponent<BulletVirtual>()) {
              mm->activeBullets_.erase(mm->activeBullets_.begin() + long(k));
              mm->activeBulletTweens_.erase(mm->activeBulletTweens_.begin() + long(k));
              break;
            }
          tt->GetComponent<BulletVirtual>()->DoFade(0, mm->bulletFadeDuration, [self, ref] {
            if (MatchLevelBossManager* m3 = self.Get()) m3->Give(ref.Get());
          });
        });
        m->activeBullets_.push_back(t->GetComponent<BulletVirtual>());
        m->activeBulletTweens_.push_back(wait);
      });
    }
  }
}

void MatchLevelBossManager::OnBulletBarUpdate() {
  BulletBar* bar = bulletBar.Get();
  // Calls in the longest-waiting tokens first, until the bar is full or none is left. If a shot
  // takes a full bar from 10 to 9, one token is sent, its reservation brings the amount back to
  // 10, and the loop ends.
  while (bar && bar->Amount() < bar->Max() && !activeBullets_.empty()) {
    engine::Ref<BulletVirtual> token = activeBullets_.front();
    activeBullets_.erase(activeBullets_.begin());
    engine::Sequence wait = activeBulletTweens_.front();
    activeBulletTweens_.erase(activeBulletTweens_.begin());
    // Without this the wait would run out during the jump and fade a token already on its way to
    // the bar.
    wait.Kill();
    BulletVirtual* tv = token.Get();
    // A token that no longer exists takes no slot; both its entries are already removed, so the
    // loop moves on to the next.
    if (!tv) continue;
    bar->AddAmount(1, false);
    engine::Ref<engine::GameObject> ref = tv->gameObject();
    engine::Ref<MatchLevelBossManager> self = this;
    tv->Jump(tv->gameObject()->transform().position(), BarPosition(), bulletJumpDuration, bulletJumpPower * unit_, 1,
             [self, ref] {
               if (MatchLevelBossManager* m = self.Get()) m->Arrived(ref.Get());
             });
  }
}

void MatchLevelBossManager::Reflect(engine::TypeBuilder<MatchLevelBossManager>& t) {
  t.Base<SceneEntity>();
  t.Field("bulletBar", &MatchLevelBossManager::bulletBar)
      .Field("ground", &MatchLevelBossManager::ground)
      .Field("onMatchEvent", &MatchLevelBossManager::onMatchEvent)
      .Field("bulletTemplate", &MatchLevelBossManager::bulletTemplate)
      .Field("onAddBulletEvent", &MatchLevelBossManager::onAddBulletEvent)
      .Field("onLevelWin", &MatchLevelBossManager::onLevelWin)
      .Field("onLevelLoseFinish", &MatchLevelBossManager::onLevelLoseFinish)
      .Field("bulletActiveTime", &MatchLevelBossManager::bulletActiveTime)
      .Field("bulletFadeDuration", &MatchLevelBossManager::bulletFadeDuration)
      .Field("bulletMoveDuration", &MatchLevelBossManager::bulletMoveDuration)
      .Field("bulletDelayAfterMove", &MatchLevelBossManager::bulletDelayAfterMove)
      .Field("bulletJumpDuration", &MatchLevelBossManager::bulletJumpDuration)
      .Field("bulletJumpPower", &MatchLevelBossManager::bulletJumpPower);
  t.Method("OnLevelLoseFinish", &MatchLevelBossManager::OnLevelLoseFinish)
      .Method("ONLevelWin", &MatchLevelBossManager::ONLevelWin);
}

// ---- shooter ----

void BotShootController::Initialize() {
  SceneEntity::Initialize();
  if (engine::GameObject* t = bulletTemplate.Get()) t->SetActive(false);
  bulletPool_ = TemplatePool(bulletTemplate.Get(), gameObject());
  amount_ = 0;
  // Setup empties the bar as well, so it and amount_ both start from 0.
  if (BulletBar* bar = bulletBar.Get()) bar->Setup(maxBulletAmount);
  WriteState();
}

void BotShootController::DoEnable() {
  SceneEntity::DoEnable();
  if (SubscribedUntilDisable()) return;
  if (onAddBulletAmountEvent)
    KeepUntilDisable(onAddBulletAmountEvent->AddListener(IntGameEvent::TypedCallback::Bind<&BotShootController::AddAmount>(this)));
  if (onAttackEvent) KeepUntilDisable(onAttackEvent->AddListener(GameEvent::Callback::Bind<&BotShootController::Shoot>(this)));
}


void BotShootController::CleanUp() {
  bulletPool_.Dispose();
  SceneEntity::CleanUp();
}

void BotShootController::WriteState() {
  // The value is 1 while there is no ammunition and 0 as soon as there is some, so it has to be
  // written after each change of amount_.
  if (statePointValue) statePointValue->SetValue(amount_ <= 0 ? 1.0f : 0.0f);
}

void BotShootController::AddAmount(const int32_t& amount) {
  amount_ += amount;
  // Only redraws: the manager reserved the slot with the bar's own AddAmount when it sent the
  // token, and adding here would count it twice.
  if (BulletBar* bar = bulletBar.Get()) bar->UpdateAmount();
  WriteState();
}

void BotShootController::MinusAmount(int32_t amount) {
  // Held at 0, because Shoot does not test the count before it fires. The state is written before
  // RemoveAmount, whose listeners may send new tokens.
  amount_ = std::max(amount_ - amount, 0);
  WriteState();
  if (BulletBar* bar = bulletBar.Get()) bar->RemoveAmount(amount);
}

void BotShootController::Shoot() {
  engine::GameObject* o = bulletPool_.Rent();
  Bullet* b = o ? o->GetComponent<Bullet>() : nullptr;
  if (!b) {
    if (o) bulletPool_.Return(o);
    spdlog::error("[BotShootController] the projectile template has no Bullet");
  } else {
    const engine::Vec2 from = bulletStartPosition ? bulletStartPosition->transform().position() : engine::Vec2{};
    // Without a target the shot ends where it starts; Move then skips the rotation but still
    // reports the arrival after bulletMoveDuration.
    const engine::Vec2 to = bulletTarget ? bulletTarget->transform().position() : from;
    engine::Ref<BotShootController> self = this;
    engine::Ref<Bullet> bullet = b;
    b->Move(from, to, bulletMoveDuration, [self, bullet] {
      BotShootController* c = self.Get();
      if (!c) return;
      Bullet* flown = bullet.Get();
      // The effect is placed at the bullet's aimed point, read before the bullet goes back to the
      // pool. Its rotation is set to 0, as a pooled copy may still have that of an earlier use.
      if (engine::GameObject* fx = c->bulletFx.Get())
        if (engine::GameObject* f = ObjectPool::Shared().Rent(fx, c->gameObject())) {
          f->transform().SetPosition(flown ? flown->Target() : engine::Vec2{});
          f->transform().SetRotation(0);
        }
      // Returned before dameEvent is raised, so a listener that shoots again at once can rent this
      // same bullet.
      c->bulletPool_.Return(flown ? flown->gameObject() : nullptr);
      if (c->dameEvent) c->dameEvent->Raise(int32_t(c->bulletDame));
    }, {}, soundShoot.Get(), nullptr);
  }
  // The shot is paid for at launch, while the damage follows on arrival; a waiting token may
  // therefore set out for the freed slot while the bullet is still flying.
  MinusAmount(1);
}

void BotShootController::Reflect(engine::TypeBuilder<BotShootController>& t) {
  t.Base<SceneEntity>();
  t.Field("dameEvent", &BotShootController::dameEvent)
      .Field("statePointValue", &BotShootController::statePointValue)
      .Field("bulletBar", &BotShootController::bulletBar)
      .Field("maxBulletAmount", &BotShootController::maxBulletAmount)
      .Field("bulletTemplate", &BotShootController::bulletTemplate)
      .Field("bulletMoveDuration", &BotShootController::bulletMoveDuration)
      .Field("bulletStartPosition", &BotShootController::bulletStartPosition)
      .Field("bulletTarget", &BotShootController::bulletTarget)
      .Field("bulletFx", &BotShootController::bulletFx)
      .Field("bulletDame", &BotShootController::bulletDame)
      .Field("onAddBulletAmountEvent", &BotShootController::onAddBulletAmountEvent)
      .Field("onAttackEvent", &BotShootController::onAttackEvent)
      .Field("soundShoot", &BotShootController::soundShoot);
  t.Method("Shoot", &BotShootController::Shoot);
}

}  // namespace game
