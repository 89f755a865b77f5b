/*
 * Fills the given reflection registry with the UI enums and components, pairing each with a text
 * name. The enums go in first, as tables of name and value, and the component classes follow, one
 * call for each class. No state is kept between calls: the outcome is whatever the registry holds
 * afterwards.
 */
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

// The tables are written by hand and nothing derives them from the enums, so a value added to one
// of these enums needs its own pair here as well.
void RegisterUITypes(Registry& r) {
  r.Enum<ImageType>({{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  r.Enum<FillMethod>({{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}});
  r.Enum<FillOrigin>({{"LeftOrBottom", FillOrigin::LeftOrBottom}, {"RightOrTop", FillOrigin::RightOrTop}});
  // Three rows by three columns: each of Upper, Middle and Lower is paired with Left, Center and
  // Right, nine names in all.
  r.Enum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                      {"UpperCenter", TextAnchor::UpperCenter},
                      {"UpperRight", TextAnchor::UpperRight},
                      {"MiddleLeft", TextAnchor::MiddleLeft},
                      {"MiddleCenter", TextAnchor::MiddleCenter},
                      {"MiddleRight", TextAnchor::MiddleRight},
                      {"LowerLeft", TextAnchor::LowerLeft},
                      {"LowerCenter", TextAnchor::LowerCenter},
                      {"LowerRight", TextAnchor::LowerRight}});
  r.Enum<GridConstraint>({{"Flexible", GridConstraint::Flexible},
                          {"FixedColumnCount", GridConstraint::FixedColumnCount},
                          {"FixedRowCount", GridConstraint::FixedRowCount}});
  r.Enum<FitMode>({{"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}});

  r.Enum<MovementType>({{"Unrestricted", MovementType::Unrestricted},
                        {"Elastic", MovementType::Elastic},
                        {"Clamped", MovementType::Clamped}});
  r.Enum<InputContentType>({{"Standard", InputContentType::Standard}, {"IntegerNumber", InputContentType::IntegerNumber}});
  // The name is a literal of its own, so renaming a class in C++ leaves its registered name as it
  // was until the string is edited too.
  r.Component<RectTransform>("RectTransform");
  r.Component<Canvas>("Canvas");
  r.Component<CanvasGroup>("CanvasGroup");
  r.Component<Mask>("Mask");
  r.Component<SafeArea>("SafeArea");
  r.Component<Graphic>("Graphic");
  r.Component<Image>("Image");
  r.Component<Text>("Text");
  r.Component<LayoutGroup>("LayoutGroup");
  r.Component<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  r.Component<VerticalLayoutGroup>("VerticalLayoutGroup");
  r.Component<GridLayoutGroup>("GridLayoutGroup");
  r.Component<ContentSizeFitter>("ContentSizeFitter");
  r.Component<LayoutElement>("LayoutElement");
  r.Component<Button>("Button");
  r.Component<InputField>("InputField");
  r.Component<ScrollRect>("ScrollRect");
  r.Component<RecycledList>("RecycledList");
}

}  // namespace engine
