/*
 * Shows a purchase confirmation as a full-screen overlay and passes the player's choice back to
 * its model. Start registers Show as the local billing's presenter, and billing then calls it with
 * a model. Buy and Cancel answer the model and take the overlay down, while Update removes it when
 * the model was closed some other way. OnDestroy withdraws the presenter, which captures this
 * object.
 */
#include "services/iap/PurchaseConfirmationScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "services/iap/StoreBackends.h"
#include "services/iap/StoreScreenKit.h"

namespace game {

using engine::Color;
using engine::TextAnchor;

void PurchaseConfirmationScreen::Start() {
  engine::Engine* e = engine::Engine::Current();
  if (!e || e->config().headless) return;
  // With any other billing backend the cast gives null and no presenter is set.
  presentingFor_ = dynamic_cast<platform::LocalBilling*>(&StoreBackends::Billing());
  if (presentingFor_)
    presentingFor_->SetConfirmationPresenter([this](std::shared_ptr<platform::PurchaseConfirmation> m) { Show(std::move(m)); });
}

void PurchaseConfirmationScreen::OnDestroy() {
  // Withdrawn before the open model is cancelled, so nothing that follows from the cancel can call
  // Show on a component being destroyed.
  if (presentingFor_) presentingFor_->SetConfirmationPresenter(nullptr);
  presentingFor_ = nullptr;
  // A confirmation left open would keep the purchase in flight for ever.
  if (model_ && model_->IsOpen()) model_->Cancel();
  model_.reset();
}

void PurchaseConfirmationScreen::Update() {
  if (model_ && !model_->IsOpen()) Hide();
}

void PurchaseConfirmationScreen::Show(std::shared_ptr<platform::PurchaseConfirmation> model) {
  Hide();
  if (!model) return;
  model_ = std::move(model);
  const platform::StoreProduct& p = model_->product();
  using namespace storeui;
  root_ = Fill(gameObject(), "PurchaseConfirmation");
  Flat(root_, Color::Hex(0x0b1024b8, true));  // dims and blocks the game behind
  engine::GameObject* sheet = Box(root_, "Sheet", {0.5f, 0.5f}, {0, -40}, {900, 980});
  Panel(sheet, "sprites/panel", Color::Hex(0xfff7e8));
  // Anchored to the sheet's top edge: a centre at -90 with height 180 puts the header's top at 0,
  // flush with the sheet.
  engine::GameObject* header = Box(sheet, "Header", {0.5f, 1}, {0, -90}, {900, 180});
  Panel(header, "sprites/panel", Color::Hex(0x3b6fd8));
  Label(Box(header, "Title", {0.5f, 0.5f}, {0, 0}, {800, 110}), "Confirm purchase", 64, Color::White(), true,
        TextAnchor::MiddleCenter, 5, Color::Hex(0x1a3270));
  Label(Box(sheet, "Product", {0.5f, 1}, {0, -290}, {800, 100}), p.title, 60, Color::Hex(0x2b2340), true);
  Label(Box(sheet, "Description", {0.5f, 1}, {0, -390}, {780, 90}), p.description, 38, Color::Hex(0x6b6480), false);
  engine::GameObject* priceTag = Box(sheet, "PriceTag", {0.5f, 1}, {0, -540}, {420, 140});
  Panel(priceTag, "sprites/button_plain", Color::Hex(0xffc940));
  Label(Fill(priceTag, "Price"), model_->priceText(), 72, Color::Hex(0x7a4a00), true);
  Label(Box(sheet, "Note", {0.5f, 1}, {0, -660}, {780, 60}), "One-time charge to your store account", 30,
        Color::Hex(0x8a8499), false);
  // The buttons are placed from the sheet's centre: Buy spans x 20 to 380 and Cancel -380 to -20,
  // leaving a gap of 40.
  MakeButton(sheet, "Buy", {200, -360}, {360, 150}, "Buy", Color::Hex(0x3cb44b), Color::Hex(0x1d6a24), [this] { Buy(); });
  MakeButton(sheet, "Cancel", {-200, -360}, {360, 150}, "Cancel", Color::Hex(0x9aa0b5), Color::Hex(0x4a4f63),
             [this] { Cancel(); });
}

void PurchaseConfirmationScreen::Hide() {
  if (root_) engine::Destroy(root_);
  // Cleared so that a second Hide does nothing; Buy or Cancel may hide before Update does.
  root_ = nullptr;
}

void PurchaseConfirmationScreen::Buy() {
  if (model_) model_->Confirm();
  Hide();
}

void PurchaseConfirmationScreen::Cancel() {
  if (model_) model_->Cancel();
  Hide();
}

void PurchaseConfirmationScreen::Reflect(engine::TypeBuilder<PurchaseConfirmationScreen>& t) {
  t.Method("Buy", &PurchaseConfirmationScreen::Buy).Method("Cancel", &PurchaseConfirmationScreen::Cancel);
}

}  // namespace game
