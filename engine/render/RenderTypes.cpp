/*
 * Registers the render enums, the Sprite asset and the two render components under the text names
 * listed here.
 */
#include "engine/reflect/Registry.h"
#include "engine/render/ArtGenerator.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes(Registry& r) {
  r.Enum<ArtShape>({{"none", ArtShape::None},
                    {"rect", ArtShape::Rect},
                    {"roundrect", ArtShape::RoundRect},
                    {"circle", ArtShape::Circle},
                    {"ellipse", ArtShape::Ellipse},
                    {"capsule", ArtShape::Capsule},
                    {"star", ArtShape::Star},
                    {"heart", ArtShape::Heart},
                    {"diamond", ArtShape::Diamond}});
  r.Enum<SpriteDrawMode>({{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}});
  // Solid goes by the text "none", unlike its enumerator; under ArtShape the same text means no
  // shape. Each text is paired with its enumerator explicitly, so reordering an enum leaves the
  // names intact.
  r.Enum<ArtFill>({{"none", ArtFill::Solid}, {"vertical", ArtFill::Vertical}, {"radial", ArtFill::Radial}});
  r.Asset<Sprite>("Sprite");
  r.Component<SpriteRenderer>("SpriteRenderer");
  r.Component<Camera>("Camera");
}

}  // namespace engine
