#include "engine/reflect/Registry.h"
#include "scene/render/RisingText.h"

#include "engine/core/GameObject.h"

namespace game {

void RisingText::Reflect(engine::TypeBuilder<RisingText>& t) { t.Field("rise", &RisingText::rise).Field("duration", &RisingText::duration); }

WorldText* RisingText::Text() { return GetComponent<WorldText>(); }

void RisingText::SetUpStartPos(engine::Vec2 pos) {
  start_ = pos;
  transform().SetPosition(pos);
}

void RisingText::UpdateText(const std::string& text) {
  if (WorldText* t = Text()) t->SetText(text);
}

void RisingText::Show(std::function<void()> onShowComplete) {
  show_.Kill();
  WorldText* text = Text();
  if (text) text->color.a = 1;
  transform().SetPosition(start_);
  engine::Transform* tr = &transform();
  const engine::Vec2 to = start_ + engine::Vec2{0, rise};
  const float half = duration / 2;
  show_ = engine::Tween::Sequence(this);
  // One frame's wait stands in as a tiny interval before the rise starts.
  show_.Append(engine::Tween::DelayedCall(this, 1.0f / 60, [] {}));
  show_.Append(engine::Tween::Move(*tr, to, duration));
  if (text)
    show_.Insert(1.0f / 60 + half, engine::Tween::To<float>(this, [text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0.0f, half));
  show_.OnComplete(std::move(onShowComplete));
}

void RisingText::OnDisable() { show_.Kill(); }

}  // namespace game
