/*
 * Builds small UI trees in code. Button and Label each make a child under the given parent, place
 * it through Rect and add their graphics, and Button uses Label in turn for its caption. Layer
 * makes a root with a canvas of its own, under which the others can build. No state is kept
 * between calls.
 */
#include "services/ads/StandInScreen.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::standin {

// Gives null when no asset database is current, so a caller must accept a missing sprite; Button
// still builds its image then.
engine::Sprite* SpriteOf(const char* key) {
  engine::AssetDatabase* db = engine::AssetDatabase::Current();
  return db ? db->Load<engine::Sprite>(key) : nullptr;
}

engine::RectTransform* Rect(engine::GameObject* o, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 size,
                            engine::Vec2 position) {
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vec2 position, engine::Vec2 size, int fontSize,
                    engine::Color color, bool bold) {
  engine::GameObject* o = parent->CreateChild(name);
  Rect(o, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
  auto* t = o->AddComponent<engine::Text>();
  t->font = bold ? "DejaVuSans-Bold" : "DejaVuSans";
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = engine::TextAnchor::MiddleCenter;
  // The caption in Button is as large as the button itself, so it must not take the pointer hits
  // meant for the image below it.
  t->raycastTarget = false;
  return t;
}

engine::GameObject* Button(engine::GameObject* parent, const char* name, engine::Vec2 position, engine::Vec2 size,
                           engine::Color color, const char* label, int fontSize, std::function<void()> onClick) {
  engine::GameObject* o = parent->CreateChild(name);
  Rect(o, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = SpriteOf("sprites/button_plain");
  image->type = engine::ImageType::Sliced;
  image->color = color;
  auto* button = o->AddComponent<engine::Button>();
  button->targetGraphic = image;
  button->AddClickListener(std::move(onClick));
  // The caption box has the button's own size but sits 4 units off its centre in y.
  Label(o, "Label", {0, 4}, size, fontSize, {1, 1, 1, 1}, true)->SetText(label);
  return o;
}

engine::GameObject* Layer(engine::GameObject* parent, const char* name, int sortingOrder) {
  engine::GameObject* root = parent->CreateChild(name);
  // Anchors from (0,0) to (1,1) with zero size and offset make the layer fill its parent, whatever
  // the parent's size.
  Rect(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->SetOverrideSorting(true);
  return root;
}

}  // namespace game::standin
