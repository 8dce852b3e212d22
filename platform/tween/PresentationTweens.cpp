// The tween service's calls for the presentation types: images, sliders, text labels,
// renderers and materials. Each captures its component by pointer; the service runs a tween
// only while its target is alive.
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace engine {
namespace {

// Colour and alpha of anything with color()/SetColor().
template <class T>
Tweener<Color> TintOf(TweenService& tw, T& target, Color end, float duration) {
  // The closures run after this call has returned, so they copy a pointer and refer to nothing on
  // this stack frame.
  T* t = &target;
  return tw.To<Color>([t] { return t->color(); }, [t](Color c) { t->SetColor(c); }, end, duration).SetTarget(target);
}

// Works like TintOf for types with alpha() and SetAlpha(). T must also be something SetTarget
// accepts, because the target is what ties the tween to the component's life.
template <class T>
Tweener<float> FadeOf(TweenService& tw, T& target, float end, float duration) {
  T* t = &target;
  return tw.To<float>([t] { return t->alpha(); }, [t](float a) { t->SetAlpha(a); }, end, duration).SetTarget(target);
}

}  // namespace

// The public overloads only pick the component type; the getter and setter pair is kept once, in
// TintOf, so a change there reaches images, labels and renderers alike.
Tweener<Color> TweenService::Tint(Image& image, Color end, float duration) { return TintOf(*this, image, end, duration); }
Tweener<Color> TweenService::Tint(TextLabel& label, Color end, float duration) {
  return TintOf(*this, label, end, duration);
}
Tweener<Color> TweenService::Tint(Renderer& renderer, Color end, float duration) {
  return TintOf(*this, renderer, end, duration);
}
// The fades share FadeOf in the same way. endAlpha is an end value on the scale of alpha(), not an
// amount to add.
Tweener<float> TweenService::Fade(Image& image, float endAlpha, float duration) {
  return FadeOf(*this, image, endAlpha, duration);
}
Tweener<float> TweenService::Fade(TextLabel& label, float endAlpha, float duration) {
  return FadeOf(*this, label, endAlpha, duration);
}
Tweener<float> TweenService::Fade(Renderer& renderer, float endAlpha, float duration) {
  return FadeOf(*this, renderer, endAlpha, duration);
}

// No start value is passed, only a way to read one, so the tween can take the fill amount from the
// image itself.
Tweener<float> TweenService::FillAmount(Image& image, float end, float duration) {
  Image* i = &image;
  return To<float>([i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, end, duration)
      .SetTarget(image);
}

// Steps go through SetValue, so whatever the slider does when its value is set happens during the
// tween too.
Tweener<float> TweenService::Value(Slider& slider, float end, float duration) {
  Slider* s = &slider;
  return To<float>([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, end, duration).SetTarget(slider);
}

// Tweens the anchored position, so `end` is in that property's terms and not a world position.
Tweener<Vector2> TweenService::AnchorPos(RectTransform& rect, Vector2 end, float duration) {
  RectTransform* r = &rect;
  return To<Vector2>([r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); }, end,
                     duration)
      .SetTarget(rect);
}

// Materials: the tween holds the material, so its key stays valid as long as the tween.

Tweener<Color> TweenService::MaterialColor(const MaterialRef& material, Color end, float duration) {
  // The parameter is a reference that may be gone when the tween runs. The closures each copy this
  // handle, which is what keeps the material alive for them.
  MaterialRef m = material;
  return To<Color>([m] { return m->color(); }, [m](Color c) { m->SetColor(c); }, end, duration)
      .SetTarget(TweenTarget::Key(material.get()));
}

Tweener<Color> TweenService::MaterialColor(const MaterialRef& material, const std::string& property, Color end,
                                           float duration) {
  MaterialRef m = material;
  // The property name is captured by value for the same reason as the handle: the caller's string
  // may be a temporary.
  return To<Color>([m, property] { return m->GetColor(property); },
                   [m, property](Color c) { m->SetColor(property, c); }, end, duration)
      .SetTarget(TweenTarget::Key(material.get()));
}

Tweener<float> TweenService::MaterialFloat(const MaterialRef& material, const std::string& property, float end,
                                           float duration) {
  MaterialRef m = material;
  return To<float>([m, property] { return m->GetFloat(property); },
                   [m, property](float v) { m->SetFloat(property, v); }, end, duration)
      .SetTarget(TweenTarget::Key(material.get()));
}

Tweener<float> TweenService::MaterialFade(const MaterialRef& material, float endAlpha, float duration) {
  MaterialRef m = material;
  // Alpha is part of the colour, so the setter reads the colour afresh and changes only its alpha.
  // A tween of the red, green and blue running alongside is kept, whereas a colour captured at the
  // start would undo it on each step.
  return To<float>([m] { return m->color().a; }, [m](float a) { m->SetColor(m->color().WithAlpha(a)); }, endAlpha,
                   duration)
      .SetTarget(TweenTarget::Key(material.get()));
}

Tweener<Color> TweenService::OutlineColor(MeshRenderer& renderer, Color end, float duration) {
  const MaterialRef& m = renderer.outlineMaterial();
  // The inner call has already set a target keyed by the material alone. This later SetTarget
  // supplies one made from both the material and the renderer, so it has to come after.
  return MaterialColor(m, end, duration).SetTarget(TweenTarget::Shared(m.get(), renderer));
}

Tweener<Color> TweenService::MaterialColor(Renderer& renderer, Color end, float duration) {
  // The material is looked up once, here. If the renderer is given another one later, the tween
  // goes on changing the material it copied at this point.
  const MaterialRef& m = renderer.material();
  return MaterialColor(m, end, duration).SetTarget(TweenTarget::Shared(m.get(), renderer));
}

Tweener<Color> TweenService::MaterialColor(Renderer& renderer, const std::string& property, Color end,
                                           float duration) {
  const MaterialRef& m = renderer.material();
  // `m` may refer to the renderer's own handle; that is enough, because the overload called here
  // makes the copy that the closures keep.
  return MaterialColor(m, property, end, duration).SetTarget(TweenTarget::Shared(m.get(), renderer));
}

Tweener<float> TweenService::MaterialFloat(Renderer& renderer, const std::string& property, float end,
                                           float duration) {
  const MaterialRef& m = renderer.material();
  return MaterialFloat(m, property, end, duration).SetTarget(TweenTarget::Shared(m.get(), renderer));
}

Tweener<float> TweenService::MaterialFade(Renderer& renderer, float endAlpha, float duration) {
  // Fades through the material's colour, unlike Fade(Renderer&), which goes through the renderer's
  // own alpha().
  const MaterialRef& m = renderer.material();
  return MaterialFade(m, endAlpha, duration).SetTarget(TweenTarget::Shared(m.get(), renderer));
}

// Text into labels.

Tween TweenService::Counter(TextLabel& label, int from, int to, float duration, bool thousandsSeparator) {
  TextLabel* l = &label;
  // The lambda as first argument selects the overload that takes a setter, so this does not call
  // itself. The formatted text arrives by reference and is handed straight to the label.
  return Counter([l](const std::string& s) { l->SetText(s); }, from, to, duration, thousandsSeparator)
      .SetTarget(label);
}

Tween TweenService::Type(TextLabel& label, std::string text, float duration, ScrambleMode scramble) {
  TextLabel* l = &label;
  // Typing needs a getter besides the setter, giving access to the text already in the label.
  // `text` is this call's own copy and can be moved on.
  return Type([l] { return l->text(); }, [l](const std::string& s) { l->SetText(s); }, std::move(text), duration,
              scramble)
      .SetTarget(label);
}

}  // namespace engine
