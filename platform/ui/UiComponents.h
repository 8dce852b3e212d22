#pragma once

namespace engine {

class ComponentRegistry;

// Makes the canvas types known to data files: Canvas, RectTransform, Image, Button, Slider,
// InputField, GridLayoutGroup, their enums and the RectOffset record. Text labels register
// with RegisterTextComponents.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
