/*
 * Describes the canvas component types to the registry by name, so that data can set their
 * members. Enums and the offset record are registered first, then each component with its members.
 * A member listed with Field is reached directly through its member pointer, while one listed with
 * Property goes through a getter and setter, so writing it also runs the setter's checks and
 * updates.
 */
#include "platform/ui/UiComponents.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace engine {

namespace {

// Each enumerator is listed by hand with its name, so a value added to one of these enums stays
// unknown to the registry until it is added here too.
void RegisterEnums(ComponentRegistry& registry) {
  registry.RegisterEnum<ImageType>(
      "ImageType", {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  registry.RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                   {"Vertical", FillMethod::Vertical},
                                                   {"Radial90", FillMethod::Radial90},
                                                   {"Radial180", FillMethod::Radial180},
                                                   {"Radial360", FillMethod::Radial360}});
  registry.RegisterEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                             {"RightToLeft", SliderDirection::RightToLeft},
                                                             {"BottomToTop", SliderDirection::BottomToTop},
                                                             {"TopToBottom", SliderDirection::TopToBottom}});
  registry.RegisterEnum<GridConstraint>(
      "GridConstraint",
      {{"Flexible", GridConstraint::Flexible}, {"FixedColumnCount", GridConstraint::FixedColumnCount}});
  registry.RegisterEnum<ChildAlignment>("ChildAlignment", {{"UpperLeft", ChildAlignment::UpperLeft},
                                                           {"UpperCenter", ChildAlignment::UpperCenter},
                                                           {"UpperRight", ChildAlignment::UpperRight},
                                                           {"MiddleLeft", ChildAlignment::MiddleLeft},
                                                           {"MiddleCenter", ChildAlignment::MiddleCenter},
                                                           {"MiddleRight", ChildAlignment::MiddleRight},
                                                           {"LowerLeft", ChildAlignment::LowerLeft},
                                                           {"LowerCenter", ChildAlignment::LowerCenter},
                                                           {"LowerRight", ChildAlignment::LowerRight}});
  // Registered as a struct because GridLayoutGroup's `padding`, further down, is exposed as one
  // member with four parts.
  registry.RegisterStruct<RectOffset>("RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
  // Comes first so that the enum and struct names are already in the registry when the components
  // using them are added.
  RegisterEnums(registry);

  registry.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);

  // The geometry goes through setters because a created element has to rewrite its transform and
  // its children when a value changes. On an element not yet created the same setters only store,
  // and giving `anchoredPosition` also stops Awake() from deriving it from the transform.
  registry.Register<RectTransform>("RectTransform")
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);

  // Only `color` and `fillAmount` go through setters; the other members are written straight into
  // the image.
  registry.Register<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("material", &Image::material)
      .Property("color", &Image::color, &Image::SetColor)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("raycastTarget", &Image::raycastTarget);

  registry.Register<Button>("Button").Property("interactable", &Button::interactable, &Button::SetInteractable);

  // `value` uses the silent setter, so loading data does not fire `onValueChanged`. That setter
  // clamps to the range in force at the time: 5 given while the maximum is still 1 is stored as 1,
  // so the range has to be set before the value. `direction` is a plain field, and writing it does
  // not move the fill or handle by itself.
  registry.Register<Slider>("Slider")
      .Property("interactable", &Slider::interactable, &Slider::SetInteractable)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
      .Property("value", &Slider::value, &Slider::SetValueWithoutNotify);

  // `text` also uses the silent setter, so filling a field from data does not look like typing to
  // its listeners. The text is cut to the character limit, so `characterLimit` should be in place
  // before it.
  registry.Register<InputField>("InputField")
      .Property("interactable", &InputField::interactable, &InputField::SetInteractable)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Property("text", &InputField::text, &InputField::SetTextWithoutNotify);

  // Plain fields throughout: writing one runs no code here, and the layout pass calls the enabled
  // grid again each time it reaches an element that has children.
  registry.Register<GridLayoutGroup>("GridLayoutGroup")
      .Field("padding", &GridLayoutGroup::padding)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount)
      .Field("childAlignment", &GridLayoutGroup::childAlignment);
}

}  // namespace engine
