/*
 * Builds the UI pieces for store screens. Box and Fill create positioned child objects, Panel,
 * Flat and Label add a graphic to an object, and MakeButton combines them. The parent or target
 * object must not be null.
 */
#include "services/iap/StoreScreenKit.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace game::storeui {

using engine::Vec2;

engine::GameObject* Box(engine::GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  engine::GameObject* o = parent->CreateChild(name);
  auto* rt = o->AddComponent<engine::RectTransform>();
  // Equal anchors make the size delta the actual size, and the centred pivot makes pos the box's
  // centre relative to the anchor point.
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return o;
}

engine::GameObject* Fill(engine::GameObject* parent, const char* name) {
  engine::GameObject* o = parent->CreateChild(name);
  auto* rt = o->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with a zero size delta make the child follow its parent's size.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return o;
}

engine::Image* Panel(engine::GameObject* o, const char* sprite, engine::Color color) {
  auto* img = o->AddComponent<engine::Image>();
  // Without a running engine the image keeps its colour but gets no sprite.
  if (auto* e = engine::Engine::Current()) img->sprite = e->assets().Load<engine::Sprite>(sprite);
  img->type = engine::ImageType::Sliced;
  img->color = color;
  return img;
}

engine::Image* Flat(engine::GameObject* o, engine::Color color) {
  auto* img = o->AddComponent<engine::Image>();
  img->color = color;
  return img;
}

engine::Text* Label(engine::GameObject* o, const std::string& text, int size, engine::Color color, bool bold,
                    engine::TextAnchor align, int outline, engine::Color outlineColor) {
  auto* t = o->AddComponent<engine::Text>();
  t->font = bold ? "DejaVuSans-Bold" : "DejaVuSans";
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->outline = outline;
  t->outlineColor = outlineColor;
  t->bestFit = true;
  // Best fit may shrink long text down to half the asked size: 64 can go to 32.
  t->minFontSize = size / 2;
  // Lets clicks pass through the text to the graphic behind it, such as a button's image.
  t->raycastTarget = false;
  t->SetText(text);
  return t;
}

engine::Button* MakeButton(engine::GameObject* parent, const char* name, Vec2 pos, Vec2 size, const std::string& label,
                           engine::Color color, engine::Color outline, std::function<void()> onClick) {
  engine::GameObject* o = Box(parent, name, {0.5f, 0.5f}, pos, size);
  engine::Image* img = Panel(o, "sprites/button_plain", color);
  auto* button = o->AddComponent<engine::Button>();
  button->targetGraphic = img;
  button->AddClickListener(std::move(onClick));
  // Created after the image as a filling child, so the caption covers the whole button.
  Label(Fill(o, "Label"), label, 52, engine::Color::White(), true, engine::TextAnchor::MiddleCenter, 4, outline);
  return button;
}

}  // namespace game::storeui
