#pragma once
// The local consent platform's form as the player sees it: the screen dimmed and a card asking
// whether this device's data may be used for the ads, with Accept and Decline. It mirrors the
// local platform's open form each frame (it puts the platform in its dialog presentation) and
// answers it with the button pressed; the platform stores the answer, so it is asked once.
// Automation may answer for the player (the program's --consent flag): the form still opens and
// is answered on the frame it shows.
#include <optional>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class ConsentDialogScreen : public engine::Component {
 public:
  int sortingOrder = 1100;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Accept() { Answer(true); }
  void Decline() { Answer(false); }
  bool IsShowing() const { return shown_; }
  engine::GameObject* acceptButton() const { return accept_; }
  engine::GameObject* declineButton() const { return decline_; }

  /// The screen showing the form now, or nullptr.
  static ConsentDialogScreen* Showing();
  /// The answer automation gives as soon as the form shows (none: the player answers).
  static void SetAutomaticAnswer(std::optional<bool> accept);

  static void Reflect(engine::TypeBuilder<ConsentDialogScreen>& t);

 private:
  void Build();
  void Answer(bool accept);
  engine::GameObject* root_ = nullptr;
  engine::GameObject* accept_ = nullptr;
  engine::GameObject* decline_ = nullptr;
  bool shown_ = false;
};

}  // namespace game
