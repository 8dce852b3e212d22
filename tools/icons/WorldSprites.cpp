#include "WorldSprites.h"

#include <cmath>

namespace WorldSprites {

namespace {

using sdf::Vec;
using C = Canvas;

void Bubble(Canvas& c) {
  auto cloud = [](Vec p) {
    float d = sdf::Circle(p, {128, 112}, 78);
    d = sdf::SmoothUnion(d, sdf::Circle(p, {70, 128}, 48), 18);
    d = sdf::SmoothUnion(d, sdf::Circle(p, {186, 128}, 48), 18);
    d = sdf::SmoothUnion(d, sdf::Circle(p, {128, 166}, 50), 18);
    return d;
  };
  auto tail = [](Vec p) { return sdf::Union(sdf::Circle(p, {62, 212}, 16), sdf::Circle(p, {36, 238}, 10)); };
  c.Fill([&](Vec p) { return sdf::Union(cloud(p), tail(p)) - 6; }, C::Hex(0x000000, 0.18f));
  c.FillOutlined(tail, C::Hex(0xFFFFFF), C::Hex(0xB8C2CC), 4);
  c.FillOutlined(cloud, C::Hex(0xFFFFFF), C::Hex(0xB8C2CC), 4);
}

// A floor marker: a bold rounded outline over a faint fill, so it reads from far away.
void ZoneSquare(Canvas& c) {
  auto square = [](Vec p) { return sdf::RoundBox(p, {128, 128}, 116, 116, 34); };
  c.Fill([&](Vec p) { return square(p) + 14; }, C::Hex(0xFFFFFF, 0.22f));
  c.Fill([&](Vec p) { return sdf::Ring(square(p) + 7, 7); }, C::Hex(0xFFFFFF));
}

void ZoneCircle(Canvas& c) {
  auto circle = [](Vec p) { return sdf::Circle(p, {128, 128}, 116); };
  c.Fill([&](Vec p) { return circle(p) + 14; }, C::Hex(0xFFFFFF, 0.22f));
  c.Fill([&](Vec p) { return sdf::Ring(circle(p) + 7, 7); }, C::Hex(0xFFFFFF));
  // Arrow heads pointing in, as on a "stand here" spot.
  for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
    c.Fill([angle](Vec p) {
      Vec q = sdf::Rotate(p, {128, 128}, angle);
      float left = sdf::Capsule(q, {128, 64}, {106, 42}, 7);
      float right = sdf::Capsule(q, {128, 64}, {150, 42}, 7);
      return sdf::Union(left, right);
    }, C::Hex(0xFFFFFF, 0.9f));
  }
}

// A four-pointed star with a soft glow, for sparkles.
void Sparkle(Canvas& c) {
  auto star = [](Vec p) {
    Vec d = p - Vec{128, 128};
    float ax = std::fabs(d.x), ay = std::fabs(d.y);
    // Thin diamonds along both axes, unioned: a star with pointed rays.
    float a = (ax / 20.0f + ay / 118.0f - 1.0f) * 20.0f;
    float b = (ax / 118.0f + ay / 20.0f - 1.0f) * 20.0f;
    return sdf::SmoothUnion(a, b, 10);
  };
  c.Fill([](Vec p) { return sdf::Circle(p, {128, 128}, 56); }, C::Hex(0xFFFFFF, 0.25f));
  c.Fill(star, C::Hex(0xFFFFFF));
}

// A round dot whose edge fades out over most of its radius.
void Dot(Canvas& c) {
  c.Fill([](Vec p) { return sdf::Circle(p, {128, 128}, 60) / 60.0f; }, C::Hex(0xFFFFFF));
}

}  // namespace

bool Draw(const std::string& name, Canvas& canvas) {
  if (name == "Bubble") Bubble(canvas);
  else if (name == "ZoneSquare") ZoneSquare(canvas);
  else if (name == "ZoneCircle") ZoneCircle(canvas);
  else if (name == "Sparkle") Sparkle(canvas);
  else if (name == "Dot") Dot(canvas);
  else return false;
  return true;
}

}  // namespace WorldSprites
