/*
 * Paints one of six product pictures, chosen by name, from signed-distance shapes. Draw hands the
 * canvas to one painter, which lays a shadow first, then outlined parts from back to front with
 * their details and shine. That order matters, since each fill covers what lies under it.
 * Coordinates are fixed pixels laid out around (128, 128), so they do not scale with the canvas.
 */
#include "ProductIcons.h"

#include <cmath>

namespace ProductIcons {

namespace {

using sdf::Vec;
using C = Canvas;

const C::Color INK = C::Hex(0x2E2A3B);
const C::Color SHADOW = C::Hex(0x000000, 0.22f);
const C::Color SHINE = C::Hex(0xFFFFFF, 0.55f);
constexpr float OUTLINE = 7.0f;

// A soft drop shadow of the icon's silhouette, a little below it.
void Shadow(Canvas& c, const C::Shape& silhouette) {
  // Reading the silhouette 8 pixels higher moves the shadow 8 pixels down; subtracting OUTLINE
  // grows it to the size of the outlined icon. It has to be painted first, or it would darken the
  // icon.
  c.Fill([&](Vec p) { return silhouette({p.x, p.y - 8.0f}) - OUTLINE; }, SHADOW);
}

void Meat(Canvas& c) {
  auto steak = [](Vec p) {
    return sdf::SmoothUnion(sdf::Ellipse(p, {140, 138}, 86, 66), sdf::Circle(p, {72, 104}, 46), 26);
  };
  Shadow(c, steak);
  c.FillOutlined(steak, C::Hex(0xF6E3C6), INK, OUTLINE);
  // Adding to a distance shrinks the shape, so the red sits about 13 pixels inside the edge and
  // leaves a pale rim.
  c.Fill([&](Vec p) { return steak(p) + 13.0f; }, C::Hex(0xD9434F));
  // Marbling.
  c.Fill([](Vec p) { return sdf::Capsule(p, {100, 150}, {150, 118}, 4); }, C::Hex(0xF29AA0));
  c.Fill([](Vec p) { return sdf::Capsule(p, {160, 168}, {196, 146}, 4); }, C::Hex(0xF29AA0));
  c.Fill([](Vec p) { return sdf::Capsule(p, {70, 96}, {92, 120}, 3.5f); }, C::Hex(0xF29AA0));
  // The bone.
  c.FillOutlined([](Vec p) { return sdf::Circle(p, {148, 132}, 15); }, C::Hex(0xFFF7EA), INK, 4);
  c.Fill([](Vec p) { return sdf::Ellipse(p, {116, 96}, 22, 9); }, SHINE);
}

void Fruit(Canvas& c) {
  auto apple = [](Vec p) {
    float body = sdf::SmoothUnion(sdf::Circle(p, {100, 146}, 66), sdf::Circle(p, {156, 146}, 66), 20);
    // The dimple at the top and the narrower bottom.
    body = sdf::Subtract(body, sdf::Circle(p, {128, 70}, 18));
    return sdf::Intersect(body, sdf::Ellipse(p, {128, 140}, 118, 92));
  };
  auto stem = [](Vec p) { return sdf::Capsule(p, {128, 84}, {138, 42}, 7); };
  auto leaf = [](Vec p) {
    Vec q = sdf::Rotate(p, {172, 56}, -25);
    // Two circles of radius 34 with centres 56 apart overlap from y = 50 to 62: a thin lens about
    // 39 pixels long around (172, 56), the point it is turned about.
    return sdf::Intersect(sdf::Circle(q, {172, 84}, 34), sdf::Circle(q, {172, 28}, 34));
  };
  Shadow(c, [&](Vec p) { return sdf::Union(apple(p), leaf(p)); });
  // Stem and leaf come before the apple, which then covers the stem's foot.
  c.FillOutlined(stem, C::Hex(0x7A4A2A), INK, OUTLINE - 2);
  c.FillOutlined(leaf, C::Hex(0x63C452), INK, OUTLINE - 2);
  c.Fill([](Vec p) { return sdf::Capsule(p, {152, 64}, {190, 48}, 2.5f); }, C::Hex(0x3E9A3A));
  c.FillOutlined(apple, C::Hex(0xE8403C), INK, OUTLINE);
  c.Fill([&](Vec p) { return sdf::Intersect(apple(p) + 16, sdf::Circle(p, {170, 190}, 90) * -1.0f); },
         C::Hex(0xC22E32, 0.6f));
  c.Fill([](Vec p) { return sdf::Ellipse(sdf::Rotate(p, {88, 116}, -35), {88, 116}, 26, 13); }, SHINE);
}

// An egg: an ellipse whose top is narrower than its bottom.
float Egg(Vec p, Vec centre, float rx, float ry) {
  // `t` runs from -1 at the top to 1 at the bottom, so the width factor goes from 0.86 to 1.14.
  // Dividing the x offset by it narrows the top and widens the bottom; `ry` must not be zero.
  float t = std::clamp((p.y - centre.y) / ry, -1.0f, 1.0f);
  float widen = 1.0f + 0.14f * t;
  return sdf::Ellipse({centre.x + (p.x - centre.x) / widen, p.y}, centre, rx, ry);
}

void Dairy(Canvas& c) {
  auto back = [](Vec p) { return Egg(p, {168, 112}, 50, 66); };
  auto front = [](Vec p) { return Egg(p, {108, 138}, 62, 80); };
  auto carton = [](Vec p) { return sdf::RoundBox(p, {128, 204}, 100, 30, 14); };
  Shadow(c, [&](Vec p) { return sdf::Union(sdf::Union(back(p), front(p)), carton(p)); });
  c.FillOutlined(back, C::Hex(0xF4D8B4), INK, OUTLINE);
  c.FillOutlined(front, C::Hex(0xFFF6E8), INK, OUTLINE);
  c.Fill([](Vec p) { return sdf::Ellipse(sdf::Rotate(p, {86, 102}, -20), {86, 102}, 16, 26); }, SHINE);
  // Painted after the eggs, so that it hides their lower ends.
  c.FillOutlined(carton, C::Hex(0x8EC9F0), INK, OUTLINE);
  for (float x : {62.0f, 128.0f, 194.0f})
    c.Fill([x](Vec p) { return sdf::Ellipse(p, {x, 200}, 22, 9); }, C::Hex(0x5FA8DA));
}

void Snack(Canvas& c) {
  auto cookie = [](Vec p) {
    Vec d = p - Vec{128, 132};
    // Nine waves move the edge between 92.5 and 99.5 pixels from the centre. The count must stay
    // whole, or the edge would jump where atan2 wraps from pi to -pi.
    float wobble = 3.5f * std::sin(9.0f * std::atan2(d.y, d.x));
    return sdf::Length(d) - 96.0f - wobble;
  };
  Shadow(c, cookie);
  c.FillOutlined(cookie, C::Hex(0xE0A85E), INK, OUTLINE);
  c.Fill([&](Vec p) { return sdf::Intersect(cookie(p) + 10, -sdf::Circle(p, {150, 150}, 96)); }, C::Hex(0xF0C684));
  const Vec chips[] = {{90, 96}, {150, 86}, {176, 136}, {120, 140}, {80, 166}, {140, 188}, {184, 186}};
  for (Vec chip : chips) {
    c.Fill([chip](Vec p) { return sdf::Ellipse(sdf::Rotate(p, chip, 30), chip, 14, 11); }, C::Hex(0x5B3420));
    c.Fill([chip](Vec p) { return sdf::Circle(p, {chip.x - 4, chip.y - 4}, 4); }, C::Hex(0x8A5A3A));
  }
}

void Drink(Canvas& c) {
  auto body = [](Vec p) { return sdf::RoundBox(p, {128, 140}, 60, 92, 22); };
  auto lid = [](Vec p) { return sdf::RoundBox(p, {128, 50}, 50, 14, 10); };
  Shadow(c, [&](Vec p) { return sdf::Union(body(p), lid(p)); });
  c.FillOutlined(lid, C::Hex(0xC9D1DA), INK, OUTLINE);
  c.Fill([](Vec p) { return sdf::Ring(sdf::RoundBox(p, {140, 46}, 14, 6, 6), 3); }, C::Hex(0x8E98A4));
  c.FillOutlined(body, C::Hex(0x2F9BE0), INK, OUTLINE);
  // A white wave across the can.
  c.Fill([&](Vec p) {
    // The wave's middle line swings between y = 134 and 166, and the band reaches 14 pixels above
    // and below it. `body(p) + 1` keeps it one pixel inside the can.
    float wave = p.y - (150.0f + 16.0f * std::sin((p.x - 60.0f) * 0.05f));
    return sdf::Intersect(body(p) + 1, std::fabs(wave) - 14.0f);
  }, C::Hex(0xFFFFFF));
  c.Fill([](Vec p) { return sdf::Circle(p, {128, 104}, 18); }, C::Hex(0xFFD23F));
  c.Fill([](Vec p) { return sdf::Capsule(p, {92, 80}, {92, 200}, 7); }, SHINE);
}

void Food(Canvas& c) {
  auto can = [](Vec p) { return sdf::RoundBox(p, {128, 136}, 84, 80, 18); };
  Shadow(c, can);
  c.FillOutlined(can, C::Hex(0xC9D1DA), INK, OUTLINE);
  c.Fill([](Vec p) { return sdf::RoundBox(p, {128, 136}, 84, 52, 2); }, C::Hex(0xF28C28));
  // The can spans y = 56 to 216, so both rims lie 10 pixels in from its ends.
  for (float y : {66.0f, 206.0f})
    c.Fill([y](Vec p) { return sdf::Capsule(p, {56, y}, {200, y}, 3); }, C::Hex(0x8E98A4));
  c.FillOutlined([](Vec p) { return sdf::Ellipse(p, {128, 136}, 46, 30); }, C::Hex(0xFFF6E8), INK, 4);
  // A little bean-and-leaf mark on the label.
  c.Fill([](Vec p) { return sdf::Ellipse(sdf::Rotate(p, {118, 138}, 30), {118, 138}, 16, 10); }, C::Hex(0xD9434F));
  c.Fill([](Vec p) { return sdf::Ellipse(sdf::Rotate(p, {142, 132}, -30), {142, 132}, 14, 7); }, C::Hex(0x63C452));
  c.Fill([](Vec p) { return sdf::Capsule(p, {66, 96}, {66, 176}, 6); }, SHINE);
}

}  // namespace

// Names must match exactly, including case; for an unknown one nothing is painted.
bool Draw(const std::string& type, Canvas& canvas) {
  if (type == "Meat") Meat(canvas);
  else if (type == "Fruit") Fruit(canvas);
  else if (type == "Dairy") Dairy(canvas);
  else if (type == "Snack") Snack(canvas);
  else if (type == "Drink") Drink(canvas);
  else if (type == "Food") Food(canvas);
  else return false;
  return true;
}

}  // namespace ProductIcons
