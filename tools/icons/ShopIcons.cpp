/*
 * Paints the shop's pictures from signed-distance shapes: hats and buttons have a function each,
 * while skins and flags share one function and take their colours from a table. Draw looks a name
 * up in the three maps in turn and runs the first match. A picture starts with Shadow and then
 * paints its parts from back to front, so a later part hides the cut edges of an earlier one.
 * Coordinates are fixed pixels around (128, 128).
 */
#include "ShopIcons.h"

#include <cmath>
#include <map>

namespace ShopIcons {

namespace {

using sdf::Vec;
using C = Canvas;

const C::Color INK = C::Hex(0x2E2A3B);
const C::Color SHADOW = C::Hex(0x000000, 0.22f);
const C::Color SHINE = C::Hex(0xFFFFFF, 0.5f);
constexpr float OUTLINE = 7.0f;

// Samples the silhouette 8 pixels higher, which drops the shadow by 8, and grows it by OUTLINE to
// match the outlined parts. Call it before any other paint, with the union of all the large parts.
void Shadow(Canvas& c, const C::Shape& silhouette) {
  c.Fill([&](Vec p) { return silhouette({p.x, p.y - 8.0f}) - OUTLINE; }, SHADOW);
}

void Outlined(Canvas& c, const C::Shape& shape, unsigned colour) { c.FillOutlined(shape, C::Hex(colour), INK, OUTLINE); }

// Hats, in the colours of their models.
void Cap(Canvas& c) {
  // `p.y - 160` is negative above y = 160, so the intersection keeps only the upper part of the
  // ellipse, from y = 72 to 160.
  auto dome = [](Vec p) { return sdf::Intersect(sdf::Ellipse(p, {118, 150}, 84, 78), p.y - 160); };
  auto brim = [](Vec p) { return sdf::RoundBox(p, {170, 166}, 64, 12, 10); };
  Shadow(c, [&](Vec p) { return sdf::Union(dome(p), brim(p)); });
  Outlined(c, brim, 0xC3302D);
  Outlined(c, dome, 0xE53935);
  c.Fill([](Vec p) { return sdf::Circle(p, {118, 70}, 11); }, C::Hex(0xFFFFFF));
  c.Fill([](Vec p) { return sdf::Ellipse(p, {88, 116}, 18, 10); }, SHINE);
}

void Beanie(Canvas& c) {
  auto body = [](Vec p) { return sdf::Intersect(sdf::Ellipse(p, {128, 160}, 86, 92), p.y - 170); };
  auto cuff = [](Vec p) { return sdf::RoundBox(p, {128, 176}, 92, 22, 12); };
  auto pom = [](Vec p) { return sdf::Circle(p, {128, 62}, 24); };
  Shadow(c, [&](Vec p) { return sdf::Union(sdf::Union(body(p), cuff(p)), pom(p)); });
  Outlined(c, pom, 0xFFFFFF);
  Outlined(c, body, 0x2E7D9A);
  for (float x : {84.0f, 128.0f, 172.0f}) c.Fill([x](Vec p) { return sdf::Capsule(p, {x, 104}, {x, 150}, 4); }, C::Hex(0x23647C));
  // The cuff starts at y = 154 and is painted last, so it hides the body's cut edge at 170
  // together with its outline.
  Outlined(c, cuff, 0x3FA0C4);
}

void Bucket(Canvas& c) {
  auto crown = [](Vec p) { return sdf::RoundBox(p, {128, 124}, 62, 46, 24); };
  auto brim = [](Vec p) { return sdf::Ellipse(p, {128, 176}, 108, 26); };
  Shadow(c, [&](Vec p) { return sdf::Union(crown(p), brim(p)); });
  Outlined(c, brim, 0x7CB342);
  Outlined(c, crown, 0x8BC34A);
  c.Fill([](Vec p) { return sdf::RoundBox(p, {128, 154}, 62, 8, 4); }, C::Hex(0x558B2F));
}

void Chef(Canvas& c) {
  auto puff = [](Vec p) {
    return sdf::SmoothUnion(sdf::SmoothUnion(sdf::Circle(p, {86, 100}, 44), sdf::Circle(p, {170, 100}, 44), 20),
                            sdf::Circle(p, {128, 76}, 52), 20);
  };
  auto band = [](Vec p) { return sdf::RoundBox(p, {128, 176}, 66, 30, 8); };
  Shadow(c, [&](Vec p) { return sdf::Union(puff(p), band(p)); });
  Outlined(c, band, 0xF2F2F2);
  Outlined(c, puff, 0xFFFFFF);
  c.Fill([](Vec p) { return sdf::Capsule(p, {80, 176}, {176, 176}, 3); }, C::Hex(0xD0D0D0));
}

void TopHat(Canvas& c) {
  auto crown = [](Vec p) { return sdf::RoundBox(p, {128, 110}, 56, 74, 8); };
  auto brim = [](Vec p) { return sdf::RoundBox(p, {128, 190}, 100, 12, 10); };
  Shadow(c, [&](Vec p) { return sdf::Union(crown(p), brim(p)); });
  Outlined(c, brim, 0x26232E);
  // This is INK's own colour, so the outline merges with the crown; the ribbon and the faint
  // highlight give it its form.
  Outlined(c, crown, 0x2E2A3B);
  c.Fill([](Vec p) { return sdf::RoundBox(p, {128, 160}, 56, 12, 2); }, C::Hex(0xC62828));
  c.Fill([](Vec p) { return sdf::Capsule(p, {90, 60}, {90, 140}, 5); }, C::Hex(0xFFFFFF, 0.25f));
}

void Cowboy(Canvas& c) {
  auto crown = [](Vec p) {
    // The circle reaches down to y = 76 and the crown's top is at 70, which makes a dent 6 pixels
    // deep.
    return sdf::Subtract(sdf::RoundBox(p, {128, 118}, 56, 48, 26), sdf::Circle(p, {128, 58}, 18));
  };
  auto brim = [](Vec p) {
    // The intersection keeps points where `curve` is above 10, that is y > 186 - 0.004 * dx * dx.
    // The limit is 186 in the middle and 146 at 100 pixels to either side, so the brim's upper
    // edge bends up towards its ends.
    float curve = p.y - (176.0f - 0.004f * (p.x - 128) * (p.x - 128));
    return sdf::Intersect(sdf::Ellipse(p, {128, 172}, 112, 34), -curve - 10.0f + 20.0f);
  };
  Shadow(c, [&](Vec p) { return sdf::Union(crown(p), brim(p)); });
  Outlined(c, brim, 0x8D5A34);
  Outlined(c, crown, 0xA5693D);
  c.Fill([](Vec p) { return sdf::RoundBox(p, {128, 150}, 56, 8, 3); }, C::Hex(0x4E342E));
}

void Crown(Canvas& c) {
  // A band whose top is a zigzag of five points.
  auto crown = [](Vec p) {
    // `phase` is 1 at x = 32, 80, 128, 176 and 224 and falls to 0 halfway between them. The top
    // edge is therefore at y = 56 on a point and at 126 in a valley, for example at x = 56.
    float phase = std::fabs(std::fmod(std::fabs(p.x - 32.0f), 48.0f) - 24.0f) / 24.0f;
    float top = 56.0f + 70.0f * (1.0f - phase);
    float body = std::max({top - p.y, p.y - 198.0f, std::fabs(p.x - 128.0f) - 96.0f});
    // Starts far outside everything, so the first union simply takes the first circle.
    float jewels = 1e9f;
    // The outer two jewels move 8 pixels inward, to x = 40 and 216, so with radius 11 they stand
    // out only 3 pixels beyond the crown's sides.
    for (float x : {32.0f, 80.0f, 128.0f, 176.0f, 224.0f}) jewels = sdf::Union(jewels, sdf::Circle(p, {x - (x > 200 ? 8 : x < 40 ? -8 : 0), 58}, 11));
    return sdf::Union(sdf::Intersect(body, std::fabs(p.x - 128.0f) - 96.0f), jewels);
  };
  Shadow(c, crown);
  Outlined(c, crown, 0xFFC107);
  for (float x : {72.0f, 128.0f, 184.0f})
    c.FillOutlined([x](Vec p) { return sdf::Circle(p, {x, 168}, 11); }, C::Hex(x == 128.0f ? 0xE53935 : 0x1E88E5), INK, 3);
  c.Fill([](Vec p) { return sdf::Capsule(p, {56, 152}, {200, 152}, 3); }, C::Hex(0xFFE082));
}

void Party(Canvas& c) {
  auto cone = [](Vec p) {
    // A triangle from the tip (128, 40) to the base corners (64, 200) and (192, 200).
    float left = (p.x - 128) * 160 + (p.y - 40) * 64;
    float right = -(p.x - 128) * 160 + (p.y - 40) * 64;
    // `left` and `right` are cross products with the slanted edges, whose length is about 172;
    // dividing by it turns them into pixels. At (128, 120) both give 80 * 64 / 172, so the point
    // lies about 30 pixels inside.
    return std::max({-left / 172.0f, -right / 172.0f, p.y - 200});
  };
  Shadow(c, cone);
  Outlined(c, cone, 0xAB47BC);
  for (float y : {90.0f, 140.0f, 186.0f})
    c.Fill([&, y](Vec p) { return sdf::Intersect(cone(p) + 2, std::fabs(p.y - y) - 9); }, C::Hex(0xFFD54F));
  c.FillOutlined([](Vec p) { return sdf::Circle(p, {128, 38}, 16); }, C::Hex(0x4FC3F7), INK, 4);
}

// A skin is shown as a shirt in its colours over its trousers.
struct SkinColours {
  unsigned shirt, stripe, trousers;
};

void Shirt(Canvas& c, SkinColours s) {
  auto legs = [](Vec p) {
    return sdf::Union(sdf::RoundBox(p, {104, 196}, 20, 40, 10), sdf::RoundBox(p, {152, 196}, 20, 40, 10));
  };
  auto body = [](Vec p) {
    float torso = sdf::RoundBox(p, {128, 120}, 58, 66, 22);
    float sleeves = sdf::Union(sdf::Capsule(p, {76, 78}, {42, 132}, 20), sdf::Capsule(p, {180, 78}, {214, 132}, 20));
    // The circle cuts a neckline from the torso's top at y = 54 down to 70.
    return sdf::Subtract(sdf::Union(torso, sleeves), sdf::Circle(p, {128, 50}, 20));
  };
  Shadow(c, [&](Vec p) { return sdf::Union(body(p), legs(p)); });
  // The legs begin at y = 156 and the torso ends at 186, so painting the body second lets the
  // shirt hang over the trousers.
  Outlined(c, legs, s.trousers);
  Outlined(c, body, s.shirt);
  c.Fill([&](Vec p) { return sdf::Intersect(body(p) + 1, std::fabs(p.y - 128) - 12); }, C::Hex(s.stripe));
  c.Fill([](Vec p) { return sdf::Ellipse(p, {100, 90}, 12, 22); }, SHINE);
}

// SKINS and FLAGS are filled during static initialisation, so Draw must not be called from another
// file's static initialiser, where they may still be empty.
const std::map<std::string, SkinColours> SKINS = {
    {"Skin0", {0xFFC23D, 0xE53935, 0x3C5BA9}}, {"Skin1", {0x7ED6B2, 0x2E9C7A, 0x37474F}},
    {"Skin2", {0x4FA3E0, 0xFFFFFF, 0x1A3A6B}}, {"Skin3", {0x6B8E23, 0x3E5214, 0x5D4037}},
    {"Skin4", {0x3A3550, 0x8E7CC3, 0x1E1B2B}}, {"Skin5", {0xF48FB1, 0xFFF176, 0x8E7CC3}},
    {"Skin6", {0xFFD54F, 0xFFFFFF, 0xB8860B}}, {"Skin7", {0xFF9800, 0x212121, 0x6D4C41}},
};

void Locked(Canvas& c) {
  auto shackle = [](Vec p) { return sdf::Intersect(sdf::Ring(sdf::Circle(p, {128, 108}, 44), 12), p.y - 120); };
  auto body = [](Vec p) { return sdf::RoundBox(p, {128, 162}, 68, 54, 16); };
  Shadow(c, [&](Vec p) { return sdf::Union(shackle(p), body(p)); });
  // The ring is cut off at y = 120, below the body's top at 108, so the body painted next hides
  // both cut ends.
  Outlined(c, shackle, 0xB0BEC5);
  Outlined(c, body, 0xFFC107);
  c.Fill([](Vec p) { return sdf::Union(sdf::Circle(p, {128, 152}, 12), sdf::Capsule(p, {128, 156}, {128, 184}, 6)); },
         INK);
}

void Rewarded(Canvas& c) {
  auto screen = [](Vec p) { return sdf::RoundBox(p, {128, 132}, 92, 66, 20); };
  // A play mark: a triangle pointing right.
  auto play = [](Vec p) {
    float left = 104 - p.x;
    float top = (p.y - 132) * 1.0f - (p.x - 104) * 0.62f;
    float bottom = -(p.y - 132) - (p.x - 104) * 0.62f;
    return std::max({left, top - 30, bottom - 30});
  };
  Shadow(c, screen);
  Outlined(c, screen, 0xFF7393);
  c.Fill(play, C::Hex(0xFFFFFF));
}

// The reward slider's pointer: a triangle pointing up at the zones.
void SliderPointer(Canvas& c) {
  auto tri = [](Vec p) {
    float left = (p.x - 128) * 150 + (p.y - 40) * 80;
    float right = -(p.x - 128) * 150 + (p.y - 40) * 80;
    // The slanted edges run 80 across for 150 down, a length of 170, so the division gives
    // distances in pixels. At the base, y = 200, the half width is about 85.
    return std::max({-left / 170.0f, -right / 170.0f, p.y - 200});
  };
  Shadow(c, tri);
  Outlined(c, tri, 0xFFFFFF);
}

void ShopButton(Canvas& c) {
  auto bag = [](Vec p) { return sdf::RoundBox(p, {128, 152}, 78, 68, 18); };
  auto handle = [](Vec p) { return sdf::Intersect(sdf::Ring(sdf::Circle(p, {128, 92}, 38), 9), p.y - 96); };
  Shadow(c, [&](Vec p) { return sdf::Union(bag(p), handle(p)); });
  Outlined(c, handle, 0xFFFFFF);
  Outlined(c, bag, 0xFF8A3D);
  // A hat on the bag: what is sold here.
  c.Fill([](Vec p) { return sdf::Intersect(sdf::Ellipse(p, {128, 156}, 36, 32), p.y - 162); }, C::Hex(0xFFFFFF));
  c.Fill([](Vec p) { return sdf::RoundBox(p, {140, 166}, 34, 6, 5); }, C::Hex(0xFFFFFF));
}

// Flags for the name tags: three stripes, sometimes a disc.
struct FlagLook {
  unsigned a, b, c;
  bool vertical;
  // Zero means no disc, so a black disc cannot be asked for.
  unsigned mark;
};

const std::map<std::string, FlagLook> FLAGS = {
    {"Flag0", {0xE53935, 0xFFFFFF, 0x1E88E5, false, 0}},   {"Flag1", {0x43A047, 0xFFFFFF, 0xFB8C00, true, 0}},
    {"Flag2", {0x1E88E5, 0xFFD54F, 0x1E88E5, false, 0xFFFFFF}}, {"Flag3", {0x212121, 0xE53935, 0xFFC107, false, 0}},
    {"Flag4", {0x8E24AA, 0xFFFFFF, 0x8E24AA, true, 0xFFC107}},  {"Flag5", {0x00897B, 0x00897B, 0x00897B, false, 0xFFFFFF}},
};

void Flag(Canvas& c, FlagLook f) {
  auto cloth = [](Vec p) { return sdf::RoundBox(p, {128, 128}, 108, 74, 10); };
  Shadow(c, cloth);
  // The whole cloth takes the middle colour first, so only bands 0 and 2 need a fill of their own.
  c.FillOutlined(cloth, C::Hex(f.b), INK, OUTLINE);
  auto band = [&](int i) {
    // `i` is copied because it is gone once `band` returns; `f` and `cloth` live in Flag and
    // outlast the fills.
    return [&, i](Vec p) {
      float along = f.vertical ? p.x - 20 : p.y - 54;
      float extent = f.vertical ? 216.0f : 148.0f;
      // The cloth starts at x = 20 and y = 54 and is 216 by 148. For a vertical flag, band 2
      // covers 144 to 216 along it, which is x = 164 to 236.
      float lo = extent * i / 3.0f, hi = extent * (i + 1) / 3.0f;
      return sdf::Intersect(cloth(p) + 1, std::max(lo - along, along - hi));
    };
  };
  c.Fill(band(0), C::Hex(f.a));
  c.Fill(band(2), C::Hex(f.c));
  if (f.mark) c.Fill([](Vec p) { return sdf::Circle(p, {128, 128}, 26); }, C::Hex(f.mark));
}

}  // namespace

// Returns false for an unknown name and leaves the canvas as it was. The picture map is built on
// the first call; a new hat or button needs an entry here, a new skin or flag only a row in its
// table.
bool Draw(const std::string& name, Canvas& canvas) {
  static const std::map<std::string, void (*)(Canvas&)> pictures = {
      {"Hat0", Cap},      {"Hat1", Beanie},     {"Hat2", Bucket}, {"Hat3", Chef},       {"Hat4", TopHat},
      {"Hat5", Cowboy},   {"Hat6", Crown},      {"Hat7", Party},  {"Locked", Locked}, {"Rewarded", Rewarded},
      {"ShopButton", ShopButton}, {"SliderPointer", SliderPointer}};
  if (auto it = pictures.find(name); it != pictures.end()) {
    it->second(canvas);
    return true;
  }
  if (auto it = SKINS.find(name); it != SKINS.end()) {
    Shirt(canvas, it->second);
    return true;
  }
  if (auto it = FLAGS.find(name); it != FLAGS.end()) {
    Flag(canvas, it->second);
    return true;
  }
  return false;
}

}  // namespace ShopIcons
