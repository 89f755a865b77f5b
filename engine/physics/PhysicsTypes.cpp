#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"

namespace engine {

// Every physics component and enum registers here.
void RegisterPhysicsTypes(Registry& r) {
  r.Enum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                           {"Kinematic", RigidbodyType2D::Kinematic},
                           {"Static", RigidbodyType2D::Static}});
  r.Component<Rigidbody2D>("Rigidbody2D");
  r.Component<Collider2D>("Collider2D");  // abstract: shared fields of the shapes below
  r.Component<BoxCollider2D>("BoxCollider2D");
  r.Component<CircleCollider2D>("CircleCollider2D");
  r.Component<PolygonCollider2D>("PolygonCollider2D");
  r.Component<EdgeCollider2D>("EdgeCollider2D");
}

}  // namespace engine
