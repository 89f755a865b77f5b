#pragma once
// Button: the engine's plain button. Tints a target graphic by state (normal, highlighted when
// hovered, pressed, disabled) and on click invokes its scene-wired calls, then the code listeners.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

template <class T>
class TypeBuilder;
class Graphic;

class Button : public Component,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  static void Reflect(TypeBuilder<Button>& t);

  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  /// The graphic tinted by state; the Graphic on this object when unset.
  ObjectRef<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor = {0.96f, 0.96f, 0.96f, 1};
  Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
  Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
  /// Scene-wired calls made on click.
  CallList onClick;

  /// Adds a code listener called on click (after onClick); returns an id for RemoveClickListener.
  int AddClickListener(std::function<void()> fn);
  void RemoveClickListener(int id);

  /// True when this button and every canvas group above it are interactable.
  bool IsInteractable() const;
  State state() const { return state_; }
  /// Simulates a click (when interactable).
  void Press();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void Refresh();
  Graphic* Target() const;
  bool hovered_ = false, pressed_ = false;
  State state_ = State::Normal;
  bool applied_ = false;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
