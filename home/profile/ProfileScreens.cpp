/*
 * Runs the profile widgets from one entry up to the whole editor. An entry enters a widget through
 * SetUp, which stores it and builds its effect, and RefreshUI then draws what depends on the
 * current state. In a grid, a click on an unlocked cell changes a pending id, which redraws the
 * selection and preview and tells the editor to recheck its save button; the source gets that id
 * only on Save. The user name takes a separate path: it is written as soon as it is submitted, and
 * a listener on the variable redraws the field.
 */
#include "home/profile/ProfileScreens.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneLoader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"
#include "shell/popups/PopupManager.h"

namespace game {

// ---- pictures ----

void ProfileBaseUI::SetUp(ProfileData* entry) {
  // The entry may be null. RefreshEffect then just removes the old effect, and a later click
  // passes null to the listeners.
  data_ = entry;
  RefreshEffect(entry);
}

void ProfileBaseUI::OnClick() {
  // The loop runs over a copy, so a listener that adds or removes listeners during the click does
  // not invalidate the iteration.
  auto listeners = OnProfileClicked;
  for (auto& fn : listeners)
    if (fn) fn(data_);
}

void ProfileBaseUI::SetIcon(engine::Sprite* sprite) {
  if (engine::Image* i = iconUI.Get()) i->sprite = engine::AssetRef<engine::Sprite>(sprite);
}

void ProfileBaseUI::RefreshEffect(ProfileData* entry) {
  // The old effect goes before the checks below, so changing to an entry without an effect, or to
  // null, leaves none behind.
  if (engine::GameObject* e = effect_.Get()) engine::Destroy(e);
  effect_ = {};
  // The widget's own object is the parent of the new effect and supplies its scene, so without one
  // there is nowhere to put it.
  if (!entry || !entry->IsHaveEffect() || entry->EffectTemplate().empty() || !gameObject()) return;
  if (engine::GameObject* e = engine::SceneLoader::Instantiate(entry->EffectTemplate(), gameObject()->scene(), gameObject()))
    effect_ = engine::Ref<engine::GameObject>(e);
  else
    spdlog::warn("[ProfileBaseUI] the effect '{}' of '{}' could not be made", entry->EffectTemplate(), entry->id);
}

void ProfileBaseUI::Reflect(engine::TypeBuilder<ProfileBaseUI>& t) {
  t.Base<SceneEntity>();
  t.Field("iconUI", &ProfileBaseUI::iconUI);
  t.Method("OnClick", &ProfileBaseUI::OnClick);
}

void ProfileElementUI::SetUp(ProfileData* entry) {
  // The base stores the entry first. The lock overlay is not touched here: it depends on the
  // stored unlock flag, so the owner must also call RefreshUI, as the grid does whenever it is
  // enabled.
  ProfileBaseUI::SetUp(entry);
  SetIcon(entry ? entry->IconInShop() : nullptr);
  // A cell starts unselected, and the grid marks the chosen one later in UpdateSelect.
  SetSelected(false);
  if (engine::Image* i = iconLockUI.Get())
    i->sprite = engine::AssetRef<engine::Sprite>(entry ? entry->IconLockInShop() : nullptr);
}

void ProfileElementUI::RefreshUI() {
  // The unlock state is read afresh on every call. A cell without an entry shows no lock.
  if (engine::GameObject* l = lockUI.Get()) l->SetActive(data_ && !data_->IsUnlocked());
}

void ProfileElementUI::SetSelected(bool selected) {
  if (engine::GameObject* s = selectUI.Get()) s->SetActive(selected);
}

void ProfileElementUI::SendMessage() {
  // Sends the entry's locked description as the message. Without an event or an entry nothing is
  // raised.
  if (onMessageEvent && data_) onMessageEvent->Raise(data_->DescriptionLock());
}

void ProfileElementUI::Reflect(engine::TypeBuilder<ProfileElementUI>& t) {
  t.Base<ProfileBaseUI>();
  t.Field("iconLockUI", &ProfileElementUI::iconLockUI)
      .Field("lockUI", &ProfileElementUI::lockUI)
      .Field("selectUI", &ProfileElementUI::selectUI)
      .Field("onMessageEvent", &ProfileElementUI::onMessageEvent);
  t.Method("SendMessage", &ProfileElementUI::SendMessage);
}
void AvatarElementUI::Reflect(engine::TypeBuilder<AvatarElementUI>& t) { t.Base<ProfileElementUI>(); }
void FrameElementUI::Reflect(engine::TypeBuilder<FrameElementUI>& t) { t.Base<ProfileElementUI>(); }

void ProfileUI::Initialize() {
  ProfileBaseUI::Initialize();
  // The id that comes with the change is ignored because RefreshUI asks the source for its current
  // entry again. The callback holds this object, so CleanUp has to drop the subscription.
  if (isMyProfile && source) sub_ = source->Subscribe([this](const std::string&) { RefreshUI(); });
}

void ProfileUI::DoEnable() {
  ProfileBaseUI::DoEnable();
  if (isInitializeOnEnable) RefreshUI();
}

void ProfileUI::CleanUp() {
  ProfileBaseUI::CleanUp();
  sub_.Reset();
}

void ProfileUI::RefreshUI() {
  // For the player's own widget the source wins over whatever SetUp was given earlier. SetUp also
  // rebuilds the effect, so each refresh replaces the effect object.
  if (isMyProfile && source) SetUp(source->Current());
  // With no entry the image keeps the sprite it already had.
  if (data_) SetIcon(data_->Icon());
}

void ProfileUI::Reflect(engine::TypeBuilder<ProfileUI>& t) {
  t.Base<ProfileBaseUI>();
  t.Field("isInitializeOnEnable", &ProfileUI::isInitializeOnEnable)
      .Field("isMyProfile", &ProfileUI::isMyProfile)
      .Field("source", &ProfileUI::source);
}
void AvatarUI::Reflect(engine::TypeBuilder<AvatarUI>& t) { t.Base<ProfileUI>(); }
void FrameUI::Reflect(engine::TypeBuilder<FrameUI>& t) { t.Base<ProfileUI>(); }

// ---- the grids ----

void ProfileBroadUI::Awake() {
  SceneEntity::Awake();
  Build();
}

void ProfileBroadUI::Build() {
  // The grid is built once. Entries come with unlocked ones first, but one that is unlocked later
  // keeps its place and only loses its lock on the next enable.
  if (!listItem_.empty()) return;
  engine::GameObject* parent = content.Get();
  ProfileElementUI* tmpl = profileElementUITemplate.Get();
  if (!parent || !tmpl || !profileSource) {
    spdlog::error("[ProfileBroadUI] '{}' lacks its source, its cell template or its content", id);
    return;
  }
  // Clears whatever else already sits in the content, sparing the template if it is there, since
  // the copies below are made from it.
  for (auto it = parent->children().rbegin(); it != parent->children().rend(); ++it)
    if ((*it).get() != tmpl->gameObject()) engine::Destroy((*it).get());
  // The template itself must not show as a cell. Each copy is switched on separately once it has
  // its name.
  tmpl->gameObject()->SetActive(false);
  for (ProfileData* entry : profileSource->GetAllData()) {
    engine::GameObject* copy = engine::SceneLoader::Clone(*tmpl->gameObject(), parent);
    auto* cell = copy ? copy->GetComponent<ProfileElementUI>() : nullptr;
    if (!cell) continue;
    copy->SetName(entry->id);
    copy->SetActive(true);
    cell->SetUp(entry);
    // The cell reports its own entry, so the grid need not work out which cell was clicked.
    cell->OnProfileClicked.push_back([this](ProfileData* d) { OnProfileClickedEvent(d); });
    listItem_.push_back(cell);
  }
}

void ProfileBroadUI::DoEnable() {
  SceneEntity::DoEnable();
  ProfileData* current = profileSource ? profileSource->Current() : nullptr;
  // Enabling discards a choice that was not saved. If the current id is "a1" and the player picked
  // "a2" without saving, the grid opens again with "a1" selected. No current entry gives an empty
  // id.
  profileSelectedId_ = current ? current->id : std::string();
  for (ProfileElementUI* cell : listItem_) cell->RefreshUI();
  UpdateSelect();
}

void ProfileBroadUI::OnProfileClickedEvent(ProfileData* entry) {
  // A locked entry can be clicked but never becomes the pending choice, so the selection, preview
  // and save button stay as they were.
  if (!entry || !entry->IsUnlocked()) return;
  dataCache_ = entry;
  profileSelectedId_ = entry->id;
  if (ProfileUI* preview = profileUI.Get()) {
    // Only the picture and effect of the preview change. Its stored entry stays, which lets
    // ResetView bring back that entry's effect.
    preview->SetIcon(entry->Icon());
    preview->PreView(entry);
  }
  UpdateSelect();
  // Listeners run after the pending id is set, because the editor's listener calls
  // IsChangedProfile and must see the new choice. They are copied for the same reason as in
  // OnClick.
  auto listeners = OnProfileChanged;
  for (auto& fn : listeners)
    if (fn) fn();
}

void ProfileBroadUI::UpdateSelect() {
  // Cells are matched by id, so choosing one clears the mark on the others in the same pass.
  for (ProfileElementUI* cell : listItem_) cell->SetSelected(cell->Data() && cell->Data()->id == profileSelectedId_);
}

bool ProfileBroadUI::IsChangedProfile() const {
  // A missing current entry counts as an empty id, just as in DoEnable, so an untouched grid
  // reports no change. With current "a1", picking "a2" gives true and picking "a1" again gives
  // false.
  ProfileData* current = profileSource ? profileSource->Current() : nullptr;
  return (current ? current->id : std::string()) != profileSelectedId_;
}

void ProfileBroadUI::Save() {
  // An untouched grid hands back the id it took from the source, so the editor can save its grids
  // without asking which one changed.
  if (profileSource) profileSource->SetCurrent(profileSelectedId_);
}

void ProfileBroadUI::Reflect(engine::TypeBuilder<ProfileBroadUI>& t) {
  t.Base<SceneEntity>();
  t.Field("profileSource", &ProfileBroadUI::profileSource)
      .Field("profileElementUITemplate", &ProfileBroadUI::profileElementUITemplate)
      .Field("content", &ProfileBroadUI::content)
      .Field("profileUI", &ProfileBroadUI::profileUI);
}

// ---- the editor ----

void EditProfilePopup::Initialize() {
  PopupUI::Initialize();
  // Redraws the field when the stored name changes, which is also how an accepted submit reaches
  // the field.
  if (userNameVariable) nameSub_ = userNameVariable->Listen([this](const std::string&) { RefreshUI(); });
  if (engine::InputField* f = ifUserName.Get()) {
    f->characterLimit = characterLimit;
    f->characterValidation = [](char32_t c) { return UserName::IsNameCharacter(c); };
    // Enter (or the tick button inside the field) submits; any other end of the edit drops it.
    f->onSubmit = [this](const std::string& text) { OnSubmit(text); };
    f->onEndEdit = [this](const std::string& text) { OnDeselect(text); };
  }
  for (auto& ref : profileBroadUIs)
    if (ProfileBroadUI* g = ref.Get()) g->OnProfileChanged.push_back([this] { UpdateButton(); });
}

void EditProfilePopup::CleanUp() {
  PopupUI::CleanUp();
  nameSub_.Reset();
  // This empties the grid's whole listener list, so a listener added from elsewhere goes too. The
  // editor's own listener holds this popup and must not outlive it.
  for (auto& ref : profileBroadUIs)
    if (ProfileBroadUI* g = ref.Get()) g->OnProfileChanged.clear();
}

void EditProfilePopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The name starts read-only; Edit opens it, and both OnSubmit and OnDeselect close it again.
  if (engine::InputField* f = ifUserName.Get()) f->interactable = false;
  UpdateButton();
  RefreshUI();
  for (auto& ref : profileBroadUIs)
    if (ProfileBroadUI* g = ref.Get()) g->UpdateSelect();
}

void EditProfilePopup::RefreshUI() {
  // Set without notification, so showing the stored name is not taken for typing.
  if (engine::InputField* f = ifUserName.Get()) f->SetTextWithoutNotify(UserName::Read(userNameVariable.Get()));
}

void EditProfilePopup::Edit() {
  engine::InputField* f = ifUserName.Get();
  if (!f) return;
  // The field is made interactable before it is asked to take the focus.
  f->interactable = true;
  f->Focus();
}

void EditProfilePopup::Submit() {
  engine::InputField* f = ifUserName.Get();
  if (!f) return;
  // The text is taken before the focus is dropped, because the end of an edit goes through
  // OnDeselect, which puts the stored name back into the field.
  OnSubmit(f->text());
  f->Unfocus();
}

void EditProfilePopup::OnSubmit(const std::string& text) {
  // The name rule decides, as in the login form; a name that breaks it is refused like an empty one.
  if (!UserName::Write(userNameVariable.Get(), text)) RefreshUI();
  if (engine::InputField* f = ifUserName.Get()) f->interactable = false;
}

void EditProfilePopup::OnDeselect(const std::string&) {
  // The text passed in is not used. After an accepted submit this shows the new name, and after an
  // abandoned edit the old one.
  RefreshUI();
  if (engine::InputField* f = ifUserName.Get()) f->interactable = false;
}

// One changed grid is enough. The name does not count, since a submit stores it at once.
bool EditProfilePopup::IsNewChange() const {
  for (const auto& ref : profileBroadUIs)
    if (const ProfileBroadUI* g = ref.Get(); g && g->IsChangedProfile()) return true;
  return false;
}

void EditProfilePopup::UpdateButton() {
  if (ButtonActiveUI* b = buttonSaveActive.Get()) b->UpdateUI(IsNewChange());
}

void EditProfilePopup::Save() {
  // Commits the grids' pending ids before closing; text still being typed in the name field is not
  // submitted here.
  for (auto& ref : profileBroadUIs)
    if (ProfileBroadUI* g = ref.Get()) g->Save();
  Close();
}

void EditProfilePopup::Reflect(engine::TypeBuilder<EditProfilePopup>& t) {
  t.Base<PopupUI>();
  t.Field("userNameVariable", &EditProfilePopup::userNameVariable)
      .Field("ifUserName", &EditProfilePopup::ifUserName)
      .Field("characterLimit", &EditProfilePopup::characterLimit)
      .Field("buttonSaveActive", &EditProfilePopup::buttonSaveActive)
      .Field("profileBroadUIs", &EditProfilePopup::profileBroadUIs);
  t.Method("Edit", &EditProfilePopup::Edit).Method("Submit", &EditProfilePopup::Submit).Method("Save", &EditProfilePopup::Save);
}

// ---- the profile ----

void ProfilePopup::Initialize() {
  PopupUI::Initialize();
  popupManager_ = PopupManagerRegister::Get("Menu");
}

void ProfilePopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The name is read at each showing and not followed, so a rename appears the next time this
  // popup is shown.
  if (engine::Text* t = txtUserName.Get()) t->SetText(UserName::Read(userNameVariable.Get()));
}

void ProfilePopup::Edit() {
  // Has is asked first because Get logs a missing manager.
  PopupManagerBase* m = PopupManagerRegister::Has("Menu") ? PopupManagerRegister::Get("Menu") : popupManager_;
  if (!m) return;
  (void)m->Show<EditProfilePopup>(true, true, {}, PopupShowOption::DoNothing);
  Close();
}

void ProfilePopup::Reflect(engine::TypeBuilder<ProfilePopup>& t) {
  t.Base<PopupUI>();
  t.Field("userNameVariable", &ProfilePopup::userNameVariable).Field("txtUserName", &ProfilePopup::txtUserName);
  t.Method("Edit", &ProfilePopup::Edit);
}

void UserStatUI::Initialize() {
  SceneEntity::Initialize();
  initialized_ = true;
  UpdateUI();
}

void UserStatUI::DoEnable() {
  SceneEntity::DoEnable();
  // The first enable comes before the label's own start (which reads its text as the key); the
  // start step draws the row then.
  if (initialized_) UpdateUI();
}

void UserStatUI::UpdateUI() {
  UserStatData* stat = statData.Get();
  // A missing statistic or variable shows as 0. With the format "{0}" a value of 12 reads "12".
  IntVariable* value = stat ? stat->StatValue() : nullptr;
  if (engine::Text* t = txtValue.Get()) t->SetText(FormatText(stringFormatTextValue, {std::to_string(value ? value->GetValue() : 0)}));
  if (LocalizedText* d = txtDesc.Get()) {
    // The label is initialised before it receives the statistic's name as its key.
    d->Init();
    d->SetText(stat ? stat->StatName() : std::string());
  }
}

void UserStatUI::Reflect(engine::TypeBuilder<UserStatUI>& t) {
  t.Base<SceneEntity>();
  t.Field("statData", &UserStatUI::statData)
      .Field("txtValue", &UserStatUI::txtValue)
      .Field("stringFormatTextValue", &UserStatUI::stringFormatTextValue)
      .Field("txtDesc", &UserStatUI::txtDesc);
}

// ---- the avatar pair ----

void UserProfileBaseUI::UpdateUI(ProfileData* avatar, ProfileData* frame) {
  if (AvatarUI* a = avatarUI.Get()) {
    // SetUp stores the entry and makes the effect, then RefreshUI draws the icon. A widget with
    // isMyProfile and a source would switch back to the player's own entry here, so one that shows
    // somebody else needs isMyProfile off.
    a->SetUp(avatar);
    a->RefreshUI();
  }
  if (FrameUI* f = frameUI.Get()) {
    f->SetUp(frame);
    f->RefreshUI();
  }
}

void UserProfileBaseUI::Reflect(engine::TypeBuilder<UserProfileBaseUI>& t) {
  t.Base<SceneEntity>();
  t.Field("avatarUI", &UserProfileBaseUI::avatarUI).Field("frameUI", &UserProfileBaseUI::frameUI);
}
void UserProfileViewUI::Reflect(engine::TypeBuilder<UserProfileViewUI>& t) { t.Base<UserProfileBaseUI>(); }

void UserProfileClickUI::Initialize() {
  UserProfileBaseUI::Initialize();
  popupManager_ = PopupManagerRegister::Get(PopupManagerName(popupManagerType));
}

void UserProfileClickUI::OnClick() {
  PopupManagerBase* m = popupManager_;
  if (!m) return;  // Get logged the missing manager
  if (UserName::Read(userNameVariable.Get()).empty()) {
    (void)m->Show<UpdateProfilePopup>(true, true, {}, PopupShowOption::DoNothing);
    // The popup is fetched after Show to attach the next step: once its ActionLogin runs, the
    // profile opens.
    if (auto* popup = m->GetPopup<UpdateProfilePopup>()) {
      // The callback keeps a checked reference to the manager and not this button, so it does
      // nothing if the manager has gone by then.
      engine::Ref<PopupManagerBase> manager(m);
      popup->ActionLogin = [manager] {
        if (PopupManagerBase* mm = manager.Get()) (void)mm->Show<ProfilePopup>(true, true, {}, PopupShowOption::DoNothing);
      };
    }
    return;
  }
  (void)m->Show<ProfilePopup>(true, true, {}, PopupShowOption::DoNothing);
}

void UserProfileClickUI::Reflect(engine::TypeBuilder<UserProfileClickUI>& t) {
  t.Base<UserProfileBaseUI>();
  t.Field("popupManagerType", &UserProfileClickUI::popupManagerType).Field("userNameVariable", &UserProfileClickUI::userNameVariable);
  t.Method("OnClick", &UserProfileClickUI::OnClick);
}

}  // namespace game
