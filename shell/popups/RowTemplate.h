#pragma once
// Rows of a list screen made from a template row under its content object: the content is emptied
// (all but the template, which stays hidden), then each row is a clone of the template, shown.
#include "engine/core/GameObject.h"
#include "engine/scene/SceneLoader.h"

namespace game {

/// Destroys every child of `content` but `templ`, and hides `templ`.
inline void ClearRows(engine::GameObject* content, engine::GameObject* templ) {
  if (!content) return;
  for (const auto& child : content->children())
    if (child.get() != templ) engine::Destroy(child.get());
  if (templ) templ->SetActive(false);
}

/// A shown clone of `templ` under `content`: its component of type Row, or nullptr.
template <class Row>
Row* CloneRow(engine::GameObject* templ, engine::GameObject* content) {
  engine::GameObject* row = templ ? engine::SceneLoader::Clone(*templ, content) : nullptr;
  if (!row) return nullptr;
  row->SetActive(true);
  return row->GetComponent<Row>();
}

}  // namespace game
