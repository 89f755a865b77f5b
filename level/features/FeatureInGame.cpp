/*
 * Answers which of the configured live features are running and builds one text row for each
 * inside a content object. A feature counts as running only when its data is set and reports both
 * started and running. The yes/no query, the list and the rows all rest on that one test, while
 * breaking goes to every entry that has data.
 */
#include "engine/reflect/Registry.h"
#include "level/features/FeatureInGame.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
bool Runs(const FeatureInGameConfig& c) { return c.data && c.data->IsStarted() && c.data->IsRunning(); }
}  // namespace

bool FeatureInGameSource::IsHaveFeatureRunning() const {
  for (const auto& c : listFeatureInGameData)
    if (Runs(c)) return true;
  return false;
}

std::vector<FeatureInGameConfig> FeatureInGameSource::GetFeatureRunning() const {
  std::vector<FeatureInGameConfig> out;
  for (const auto& c : listFeatureInGameData)
    if (Runs(c)) out.push_back(c);
  return out;
}

void FeatureInGameSource::BreakAllFeature() {
  for (auto& c : listFeatureInGameData)
    if (c.data) c.data->Break();
}

void FeatureInGameSource::Reflect(engine::TypeBuilder<FeatureInGameSource>& t) {
  t.Base<EntityAsset>();
  t.Field("listFeatureInGameData", &FeatureInGameSource::listFeatureInGameData);
}

void FeatureInGameIconUITemplate::Setup(const std::string& text) {
  if (txtDesc) txtDesc->SetText(text);
}

void FeatureInGameIconUITemplate::Reflect(engine::TypeBuilder<FeatureInGameIconUITemplate>& t) {
  t.Base<SceneEntity>();
  t.Field("txtDesc", &FeatureInGameIconUITemplate::txtDesc);
}

void FeatureInGameUI::Setup(const FeatureInGameSource& source) {
  engine::GameObject* c = content.Get();
  if (!c) return;
  const auto& kids = c->children();
  // Clears the rows of an earlier Setup, so a second call does not list a feature twice. Going
  // from last to first keeps the remaining indexes valid if a destroyed child leaves the list at
  // once.
  for (size_t i = kids.size(); i-- > 0;) engine::Destroy(kids[i].get());
  for (const auto& f : source.GetFeatureRunning()) {
    engine::GameObject* row = engine::SceneLoader::Instantiate(f.template_, c->scene(), c);
    auto* ui = row ? row->GetComponent<FeatureInGameIconUITemplate>() : nullptr;
    if (!ui) {
      spdlog::warn("[FeatureInGameUI] row template {} is missing or has no FeatureInGameIconUITemplate", f.template_);
      continue;
    }
    // `data` is set here, since GetFeatureRunning returns only entries that passed Runs.
    ui->Setup(f.data->Description());
  }
}

void FeatureInGameUI::Reflect(engine::TypeBuilder<FeatureInGameUI>& t) {
  t.Base<SceneEntity>();
  t.Field("content", &FeatureInGameUI::content);
}

}  // namespace game
