/*
 * Picks the entry that matches a source's current skin and puts it on a skeleton or sprite. A
 * change in the source reaches SkinSetup::OnChanged, which calls the subclass's Apply; that asks
 * its config for the current entry and updates the visual. Enabling takes the same path through
 * Refresh, so an applier also catches up with the skin chosen before it was shown.
 */
#include "shop/skins/SkinConfigs.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "shell/services/RecordCodec.h"
#include "ui/characters/SkinComponent.h"

namespace engine {
// Both specialisations must stand before the Reflect methods below, whose listData fields need
// them. The quoted names are the data's keys, so renaming one loses values stored under the old
// name.
template <>
struct Codec<game::SpineSkinConfigData> : game::RecordCodec<game::SpineSkinConfigData, Codec<game::SpineSkinConfigData>> {
  using R = game::SpineSkinConfigData;
  static auto Fields() { return std::make_tuple(game::F("Id", &R::Id), game::F("skinName", &R::skinName)); }
};
template <>
struct Codec<game::SpritesSkinConfigData>
    : game::RecordCodec<game::SpritesSkinConfigData, Codec<game::SpritesSkinConfigData>> {
  using R = game::SpritesSkinConfigData;
  static auto Fields() {
    return std::make_tuple(game::F("Id", &R::Id), game::F("skinSprite", &R::skinSprite),
                           game::F("isRemoteConfig", &R::isRemoteConfig), game::F("remoteConfigKey", &R::remoteConfigKey),
                           game::F("spriteConfig", &R::spriteConfig));
  }
};
}  // namespace engine

namespace game {

namespace {

// The first match wins, so a later duplicate id is never reached. With entries "a" and "b", "b"
// gives the second and "x" falls back to "a". The pointer is into the vector and dies if the list
// is reallocated.
template <class Entry>
const Entry* ById(const std::vector<Entry>& list, const std::string& id) {
  for (const Entry& e : list)
    if (e.Id == id) return &e;
  return list.empty() ? nullptr : &list.front();
}

// Goes through GetDataById even without a source or current skin, so the result is null only for
// an empty list.
template <class Config>
const auto* CurrentOf(const Config& config) {
  SkinSource* source = config.source.Get();
  SkinData* current = source ? source->GetCurrentData() : nullptr;
  static const std::string none;
  return config.GetDataById(current ? current->id : none);
}

}  // namespace

engine::Sprite* SpritesSkinConfigData::SkinSprite() const {
  // An unset key counts as off. Once the flag is on, spriteConfig is returned as it is, without
  // falling back to skinSprite.
  if (isRemoteConfig && remoteConfigKey && remoteConfigKey->GetValue()) return spriteConfig.Get();
  return skinSprite.Get();
}

void SkinConfig::Reflect(engine::TypeBuilder<SkinConfig>& t) {
  t.Base<EntityAsset>();
  t.Field("source", &SkinConfig::source);
}

const SpineSkinConfigData* SpineSkinConfig::GetDataById(const std::string& id) const { return ById(listData, id); }
const SpineSkinConfigData* SpineSkinConfig::Current() const { return CurrentOf(*this); }
void SpineSkinConfig::OnLoaded() {
  if (listData.empty()) spdlog::error("[SpineSkinConfig] {}: no entries; its appliers show nothing", key());
}
void SpineSkinConfig::Reflect(engine::TypeBuilder<SpineSkinConfig>& t) {
  t.Base<SkinConfig>();
  t.Field("skeletonAsset", &SpineSkinConfig::skeletonAsset).Field("listData", &SpineSkinConfig::listData);
}

const SpritesSkinConfigData* SpritesSkinConfig::GetDataById(const std::string& id) const { return ById(listData, id); }
const SpritesSkinConfigData* SpritesSkinConfig::Current() const { return CurrentOf(*this); }
void SpritesSkinConfig::OnLoaded() {
  if (listData.empty()) spdlog::error("[SpritesSkinConfig] {}: no entries; its appliers show nothing", key());
}
void SpritesSkinConfig::Reflect(engine::TypeBuilder<SpritesSkinConfig>& t) {
  t.Base<SkinConfig>();
  t.Field("listData", &SpritesSkinConfig::listData);
}

// ---- appliers ----

void SkinSetup::Awake() {
  SceneEntity::Awake();
  // Subscribed on waking, not on enabling, so this handle stays until CleanUp and changes can
  // arrive between disabling and enabling.
  if (SkinSource* source = config ? config->Source() : nullptr)
    changed_ = source->OnChanged.Add(Delegate<void(const std::string&)>::Bind<&SkinSetup::OnChanged>(this));
}

void SkinSetup::DoEnable() {
  SceneEntity::DoEnable();
  Refresh();
}

// The id is ignored because Apply reads the current skin from the source, which must therefore
// update it before raising OnChanged.
void SkinSetup::OnChanged(const std::string&) { Apply(); }

void SkinSetup::CleanUp() {
  SceneEntity::CleanUp();
  // The delegate holds a bare `this`; dropping it here keeps the source from calling an applier
  // that is gone.
  changed_.Reset();
}

void SkinSetup::Reflect(engine::TypeBuilder<SkinSetup>& t) {
  t.Base<SceneEntity>();
  t.Field("config", &SkinSetup::config);
  t.Method("Refresh", &SkinSetup::Refresh);
}

void SpineSkinSetup::Initialize() {
  SkinSetup::Initialize();
  // Apply calls Initialize every time, so this guard keeps the cast and the component's Init to
  // one run. A config assigned later is therefore not picked up by _config.
  if (_isInitialized) return;
  _config = dynamic_cast<SpineSkinConfig*>(config.Get());
  if (SkinComponent* c = component.Get()) c->Init();
  _isInitialized = true;
}

void SpineSkinSetup::Apply() {
  Initialize();
  SkinComponent* c = component.Get();
  const SpineSkinConfigData* entry = _config ? _config->Current() : nullptr;
  if (c && entry) c->UpdateSkin(entry->SkinName());
}

void SpineSkinSetup::Reflect(engine::TypeBuilder<SpineSkinSetup>& t) {
  t.Base<SkinSetup>();
  t.Field("component", &SpineSkinSetup::component);
}

void SpriteSkinSetup::Awake() {
  SkinSetup::Awake();
  _config = dynamic_cast<SpritesSkinConfig*>(config.Get());
}

void SpriteSkinSetup::Apply() {
  // Null when config is unset or of another kind, and also until Awake has done the cast, which
  // follows the base class's subscription.
  if (!_config) return;
  const SpritesSkinConfigData* entry = _config->Current();
  if (engine::SpriteRenderer* r = model.Get(); r && entry) r->sprite = entry->SkinSprite();
}

void SpriteSkinSetup::Reflect(engine::TypeBuilder<SpriteSkinSetup>& t) {
  t.Base<SkinSetup>();
  t.Field("model", &SpriteSkinSetup::model);
}

void KingSkinSetup::Reflect(engine::TypeBuilder<KingSkinSetup>& t) { t.Base<SpineSkinSetup>(); }
void BrickSkinSetup::Reflect(engine::TypeBuilder<BrickSkinSetup>& t) { t.Base<SpineSkinSetup>(); }

}  // namespace game
