/*
 * Registers itself as presenter of a local account picker and draws each account choice it is
 * handed as a sheet of buttons. Start connects the two, Show builds the sheet, and a click passes
 * through Choose or Cancel to the shared choice model, which carries the answer on. Update takes
 * the sheet down when the model was closed by other means. OnDestroy has to undo the registration,
 * because the picker holds a callback to this object.
 */
#include "services/auth/AccountPickerScreen.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "services/iap/StoreBackends.h"
#include "services/iap/StoreScreenKit.h"

namespace game {

using engine::Color;
using engine::TextAnchor;

std::string AccountPickerScreen::ProviderTitle(const std::string& id) {
  if (id == platform::provider_id::kFaceBook) return "Facebook";
  if (id == platform::provider_id::kGooglePlayGame) return "Google Play Games";
  if (id == platform::provider_id::kApple) return "Apple";
  if (id == platform::provider_id::kAppleGameCenter) return "Game Center";
  if (id == platform::provider_id::kEditor) return "Editor";
  // An id with no title of its own is shown as it stands.
  return id;
}

void AccountPickerScreen::Start() {
  engine::Engine* e = engine::Engine::Current();
  if (!e || e->config().headless) return;
  // The cast gives null when the provider is not a local picker; this screen then registers
  // nothing and OnDestroy has no presenter to clear.
  presentingFor_ = dynamic_cast<platform::LocalAccountPicker*>(&StoreBackends::Identity(provider));
  if (presentingFor_)
    presentingFor_->SetPresenter([this](std::shared_ptr<platform::AccountChoice> m) { Show(std::move(m)); });
}

void AccountPickerScreen::OnDestroy() {
  // The presenter captured a plain `this`, so it must be gone before the object is.
  if (presentingFor_) presentingFor_->SetPresenter(nullptr);
  presentingFor_ = nullptr;
  // A choice that is still open is cancelled rather than left without an answer.
  if (model_ && model_->IsOpen()) model_->Cancel();
  model_.reset();
}

void AccountPickerScreen::Update() {
  // Repeats each frame while a closed model is held, which is harmless because Hide does nothing
  // without a root.
  if (model_ && !model_->IsOpen()) Hide();
}

void AccountPickerScreen::Show(std::shared_ptr<platform::AccountChoice> model) {
  Hide();
  if (!model) return;
  model_ = std::move(model);
  using namespace storeui;
  const auto& accounts = model_->accounts();
  // Rows of 150 with a gap of 24; the sheet grows with them (up to what fits the screen).
  const int shown = static_cast<int>(std::min<size_t>(accounts.size(), 6));
  const float rowsHeight = shown * 174.0f;
  // Two accounts give 300 + 348 + 220 = 868. With none, the minimum of 120 leaves room for the
  // "Empty" label and gives 640; six or more give 1564.
  const float height = 300 + std::max(rowsHeight, 120.0f) + 220;
  root_ = Fill(gameObject(), "AccountChoice");
  Flat(root_, Color::Hex(0x0b1024b8, true));
  engine::GameObject* sheet = Box(root_, "Sheet", {0.5f, 0.5f}, {0, 0}, {900, height});
  Panel(sheet, "sprites/panel", Color::Hex(0xf4f6fb));
  engine::GameObject* header = Box(sheet, "Header", {0.5f, 1}, {0, -90}, {900, 180});
  Panel(header, "sprites/panel", Color::Hex(0x3b5998));
  Label(Box(header, "Title", {0.5f, 0.5f}, {0, 0}, {820, 110}), "Sign in with " + ProviderTitle(model_->provider()), 58,
        Color::White(), true, TextAnchor::MiddleCenter, 4, Color::Hex(0x1f2f55));
  Label(Box(sheet, "Prompt", {0.5f, 1}, {0, -240}, {800, 60}), "Choose an account", 38, Color::Hex(0x4a4f63), false);
  if (accounts.empty())
    Label(Box(sheet, "Empty", {0.5f, 1}, {0, -360}, {800, 80}), "No accounts on this device", 36, Color::Hex(0x8a8499), false);
  for (int i = 0; i < shown; ++i) {
    const platform::LocalAccount& a = accounts[static_cast<size_t>(i)];
    // The step of 174 is the row's 150 plus the gap of 24, so the rows sit at -370, -544, -718 and
    // so on. It must match the factor in rowsHeight.
    engine::GameObject* row = Box(sheet, "Account", {0.5f, 1}, {0, -370.0f - i * 174.0f}, {800, 150});
    engine::Image* bg = Panel(row, "sprites/button_plain", Color::Hex(0xffffff));
    auto* button = row->AddComponent<engine::Button>();
    button->targetGraphic = bg;
    // Rows follow the order of accounts() from its start, so `i` is also the index the model
    // expects.
    button->AddClickListener([this, i] { Choose(i); });
    engine::GameObject* avatar = Box(row, "Avatar", {0, 0.5f}, {90, 0}, {110, 110});
    Panel(avatar, "sprites/button_plain", Color::Hex(0x5b7fd6));
    std::string initial = a.displayName.empty() ? "?" : a.displayName.substr(0, 1);
    Label(Fill(avatar, "Initial"), initial, 54, Color::White(), true, TextAnchor::MiddleCenter, 3, Color::Hex(0x2a3f7a));
    Label(Box(row, "Name", {0, 0.5f}, {440, 22}, {540, 60}), a.displayName, 42, Color::Hex(0x2b2340), true,
          TextAnchor::MiddleLeft);
    Label(Box(row, "Id", {0, 0.5f}, {440, -30}, {540, 40}), a.userId, 28, Color::Hex(0x8a8499), false, TextAnchor::MiddleLeft);
  }
  // The offset is derived from the height, which keeps the button 110 above the lower edge however
  // many rows there are.
  MakeButton(sheet, "Cancel", {0, -height / 2 + 110}, {420, 140}, "Cancel", Color::Hex(0x9aa0b5), Color::Hex(0x4a4f63),
             [this] { Cancel(); });
}

void AccountPickerScreen::Hide() {
  if (root_) engine::Destroy(root_);
  root_ = nullptr;
}

void AccountPickerScreen::Choose(int index) {
  if (model_) model_->Choose(index);
  Hide();
}

void AccountPickerScreen::Cancel() {
  if (model_) model_->Cancel();
  Hide();
}

void AccountPickerScreen::Reflect(engine::TypeBuilder<AccountPickerScreen>& t) {
  t.Field("provider", &AccountPickerScreen::provider);
  t.Method("Cancel", &AccountPickerScreen::Cancel).Method("Choose", &AccountPickerScreen::Choose);
}

}  // namespace game
