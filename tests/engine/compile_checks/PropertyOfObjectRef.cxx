// Must not compile: a Property reads into a copy, and an object reference read there would be wired
// into it after it is gone. The test PropertyRefusesObjectRef builds this file and expects the
// refusal.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace {
class Holder : public engine::Component {
 public:
  engine::ObjectRef<engine::GameObject> Target() const { return target_; }
  void SetTarget(engine::ObjectRef<engine::GameObject> t) { target_ = t; }
  static void Reflect(engine::TypeBuilder<Holder>& t) { t.Property("target", &Holder::Target, &Holder::SetTarget); }

 private:
  engine::ObjectRef<engine::GameObject> target_;
};
}  // namespace

void RegisterHolder() { engine::Registry::Get().Component<Holder>("Holder"); }
