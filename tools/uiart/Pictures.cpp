// The HUD's pictures, each drawn from signed distance shapes. Pixel coordinates, y down.
#include "Pictures.h"

#include <cmath>
#include <numbers>

namespace uiart {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The palette: warm gold, fresh green, sky blue, sunny orange, soft navy and ink.
const Rgba GOLD_LIGHT = Hex(0xFFE27A);
const Rgba GOLD = Hex(0xF8B400);
const Rgba GOLD_DARK = Hex(0xC77A00);
const Rgba GOLD_SHINE = Hex(0xFFF6C9);
// The button colours come in threes for RaisedFace: LIGHT at the top of the face, the plain one at
// its bottom, LIP for the edge below.
const Rgba GREEN_LIGHT = Hex(0x6BE38A);
const Rgba GREEN = Hex(0x2FB45A);
const Rgba GREEN_LIP = Hex(0x1E8743);
const Rgba BLUE_LIGHT = Hex(0x5CB2FF);
const Rgba BLUE = Hex(0x2F6FEB);
const Rgba BLUE_LIP = Hex(0x1F4BB0);
const Rgba ORANGE_LIGHT = Hex(0xFFC94D);
const Rgba ORANGE = Hex(0xFF8C1A);
const Rgba ORANGE_LIP = Hex(0xD0620A);
const Rgba SLATE_LIGHT = Hex(0xC9D2E6);
const Rgba SLATE = Hex(0x97A5C4);
const Rgba SLATE_LIP = Hex(0x6E7C9E);
const Rgba INK = Hex(0x23263A);
const Rgba WHITE = Hex(0xFFFFFF);
const Rgba SHADOW = Hex(0x000000, 0.28f);

// With y down, a positive angle turns the point clockwise on screen. Applied to a sample point
// instead of a shape, it makes the shape appear turned the other way.
P Rotate(P p, P centre, float degrees) {
  float a = degrees * PI / 180.0f, c = std::cos(a), s = std::sin(a);
  P d = p - centre;
  return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

// Walks round the centre, alternating outer and inner radius. It starts at -PI/2, which is
// straight up as y points down; 5 points give 10 corners, 36 degrees apart.
std::vector<P> Star(P c, float outer, float inner, int points) {
  std::vector<P> v;
  for (int i = 0; i < points * 2; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    float a = -PI / 2 + static_cast<float>(i) * PI / static_cast<float>(points);
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}

// A raised button face: a darker lip below, the face with a top-lit gradient and a gloss.
void RaisedFace(Raster& r, const Field& face, float lip, Rgba light, Rgba mid, Rgba lipColour, float top,
                float bottom) {
  // Sampling the face lip pixels higher moves the shape lip pixels lower. The face is painted over
  // it afterwards, so only the strip at the bottom stays visible.
  Field lipShape = [face, lip](P p) { return face(P{p.x, p.y - lip}); };
  r.Shadow(lipShape, {0, 3}, 5, SHADOW);
  r.Fill(lipShape, lipColour);
  r.Fill(face, Vertical(light, mid, top, bottom));
  // The gloss is the face shrunk by 3 pixels and cut off at 45% of its height: for top 6 and
  // bottom 98 it ends near row 47.
  Field upper = [face, top, bottom](P p) { return Intersect(face(p) + 3, p.y - (top + (bottom - top) * 0.45f)); };
  // Glow skips empty pixels, so it has to follow the fills it lightens.
  r.Glow(upper, 6, Hex(0xFFFFFF, 0.22f));
}

// Painted back to front. The centre sits at row 62 rather than 64 to leave room for the shadow: 62
// + 56, plus 4 of offset and 5 of blur, ends at row 127 of 128.
Picture Coin() {
  Raster r(128, 128);
  P c{64, 62};
  Field rim = [c](P p) { return Circle(p, c, 56); };
  r.Shadow(rim, {0, 4}, 5, SHADOW);
  r.Fill(rim, Vertical(Hex(0xFFCF3F), GOLD_DARK, 8, 118));
  // Radius 47 over 56 leaves 9 pixels of the darker rim showing.
  r.Fill([c](P p) { return Circle(p, c, 47); }, Vertical(GOLD_LIGHT, GOLD, 18, 108));
  r.Fill([c](P p) { return Outline(Circle(p, c, 41), 3.5f); }, Hex(0xE39600, 0.85f));
  std::vector<P> star = Star({c.x, c.y + 1}, 25, 11, 5);
  // Taking 1.5 off the distance grows the star by that much and rounds its points.
  Field starShape = [star](P p) { return Polygon(p, star) - 1.5f; };
  r.Shadow(starShape, {0, 2.5f}, 1.5f, Hex(0xB86E00, 0.7f));
  r.Fill(starShape, Vertical(GOLD_SHINE, Hex(0xFFE07A), 36, 90));
  r.Glow([](P p) { return Ellipse(p, {46, 36}, 30, 17); }, 16, Hex(0xFFFFFF, 0.38f));
  r.Fill([c](P p) { return Outline(Circle(p, c, 56), 2); }, Hex(0xA85F00, 0.55f));
  return {"coin", std::move(r), std::nullopt, std::nullopt};
}

// The left and right borders leave 96 - 80 = 16 columns to stretch, while bottom and top add up to
// the full 72 rows, so the pill is meant to grow in width only. Its half-round ends stop at column
// 36, inside the 40-pixel border.
Picture CoinPanel() {
  Raster r(96, 72);
  Field pill = [](P p) { return RoundBox(p, {48, 36}, {46, 34}, 34); };
  r.Fill(pill, Vertical(Hex(0x1A2A52, 0.62f), Hex(0x0E1733, 0.62f), 2, 70));
  // Adding 1.5 moves the edge inwards, so the 2-pixel stroke lies between 0.5 and 2.5 pixels
  // inside the pill and does not widen it.
  r.Fill([pill](P p) { return Outline(pill(p) + 1.5f, 2); }, Hex(0xFFFFFF, 0.18f));
  return {"panel_pill", std::move(r), std::array<int, 4>{40, 36, 40, 36}, std::nullopt};
}

// The bottom border is the largest because it must hold the lower corners, which begin at row 68,
// as well as the 9-pixel lip and the shadow. With 60 below and 44 above, rows 44 to 60 are left to
// stretch.
Picture GreenButton() {
  Raster r(128, 120);
  Field face = [](P p) { return RoundBox(p, {64, 52}, {58, 46}, 30); };
  RaisedFace(r, face, 9, GREEN_LIGHT, GREEN, GREEN_LIP, 6, 98);
  return {"button_green", std::move(r), std::array<int, 4>{44, 60, 44, 44}, std::nullopt};
}

// The corners end at column 44 and the lower ones begin at row 80, so 48-pixel borders keep them
// whole. Enlarging the radius of 36 means enlarging the borders too.
Picture WhitePanel() {
  Raster r(128, 128);
  Field panel = [](P p) { return RoundBox(p, {64, 62}, {56, 54}, 36); };
  r.Shadow(panel, {0, 5}, 7, SHADOW);
  r.Fill(panel, Vertical(WHITE, Hex(0xEEF2FA), 8, 116));
  return {"panel_white", std::move(r), std::array<int, 4>{48, 48, 48, 48}, std::nullopt};
}

Picture RoundBlueButton() {
  Raster r(112, 112);
  Field face = [](P p) { return Circle(p, {56, 52}, 46); };
  RaisedFace(r, face, 6, BLUE_LIGHT, BLUE, BLUE_LIP, 6, 98);
  // Drawn after RaisedFace so that the gloss does not tint the ring, which stays just inside the
  // face's edge.
  r.Fill([face](P p) { return Outline(face(p) + 2, 3); }, Hex(0xFFFFFF, 0.55f));
  return {"button_round_blue", std::move(r), std::nullopt, std::nullopt};
}

// Shared by both sound icons, so the speaker stays in the same place when one replaces the other.
Field Speaker() {
  return [](P p) {
    float body = RoundBox(p, {20, 36}, {8, 10}, 3);
    float cone = Polygon(p, {{24, 27}, {40, 13}, {40, 59}, {24, 45}}) - 2;
    return Union(body, cone);
  };
}

Picture SoundOn() {
  Raster r(72, 72);
  Field speaker = Speaker();
  Field waves = [](P p) {
    float inner = Outline(Circle(p, {40, 36}, 13), 5);
    float outer = Outline(Circle(p, {40, 36}, 24), 5);
    // 47 - p.x is negative only to the right of column 47, so the intersection cuts the two full
    // rings down to arcs on the speaker's open side.
    return Intersect(Union(inner, outer), 47 - p.x);
  };
  // Joining the parts into one field gives them one shadow; separate shadows would darken where
  // they overlap.
  Field icon = [speaker, waves](P p) { return Union(speaker(p), waves(p)); };
  r.Shadow(icon, {0, 2}, 2, Hex(0x000000, 0.25f));
  r.Fill(icon, WHITE);
  return {"icon_sound_on", std::move(r), std::nullopt, std::nullopt};
}

Picture SoundOff() {
  Raster r(72, 72);
  Field speaker = Speaker();
  Field cross = [](P p) { return Union(Segment(p, {48, 27}, {64, 45}, 3.5f), Segment(p, {64, 27}, {48, 45}, 3.5f)); };
  Field icon = [speaker, cross](P p) { return Union(speaker(p), cross(p)); };
  r.Shadow(icon, {0, 2}, 2, Hex(0x000000, 0.25f));
  r.Fill(icon, WHITE);
  return {"icon_sound_off", std::move(r), std::nullopt, std::nullopt};
}

// A pointing hand; its fingertip is the pivot, so the hint's paths are traced by the tip.
Picture Finger() {
  Raster r(160, 200);
  Field hand = [](P p) {
    float index = Segment(p, {58, 30}, {58, 112}, 17);
    float palm = RoundBox(p, {86, 146}, {44, 40}, 26);
    float middle = Circle(p, {92, 108}, 16);
    float ring = Circle(p, {119, 114}, 15);
    float thumb = Segment(p, {40, 136}, {24, 106}, 13);
    return Union(Union(Union(index, palm), Union(middle, ring)), thumb);
  };
  // Grown from the joined hand, so the 5-pixel ink border runs round the whole silhouette with no
  // lines where finger and palm meet. It must be filled before the hand, which covers its middle.
  Field outline = [hand](P p) { return hand(p) - 5; };
  r.Shadow(outline, {5, 6}, 7, Hex(0x000000, 0.3f));
  r.Fill(outline, INK);
  r.Fill(hand, Vertical(WHITE, Hex(0xE3E8F4), 20, 190));
  r.Fill([](P p) { return RoundBox(p, {58, 38}, {9, 11}, 7); }, Hex(0xF3D8D2));
  r.Fill([](P p) { return Segment(p, {82, 124}, {82, 132}, 2); }, Hex(0xB8C0D6));
  r.Fill([](P p) { return Segment(p, {108, 128}, {108, 136}, 2); }, Hex(0xB8C0D6));
  // The pivot is a fraction of the picture with y up. The index finger ends at row 30 - 17 = 13,
  // and the 5-pixel outline brings the tip to row 8, hence (200 - 8) / 200 = 0.96. Moving the
  // finger or changing the outline means changing this too.
  return {"finger", std::move(r), std::nullopt, P{58.0f / 160.0f, (200.0f - 8.0f) / 200.0f}};
}

// The figure of eight the four-way hint traces, drawn along the same closed Catmull-Rom
// curve through the points the finger passes (canvas units, y up), at two pixels a unit.
Picture Infinity() {
  const std::vector<P> loop = {{140, -90}, {-10, 5}, {-50, -40}, {-10, -90}, {140, 5}, {185, -40}};
  // The middle of the loop's extent: x runs from -50 to 185 and y from -90 to 5.
  const P centre{67.5f, -42.5f};
  const float scale = 2.0f;
  Raster r(600, 300);
  // Subtracting the y term flips the axis, as the loop has y up and the raster y down. The point
  // (185, -40) lands on pixel (535, 145).
  auto toPixels = [&](P q) { return P{(q.x - centre.x) * scale + 300, 150 - (q.y - centre.y) * scale}; };
  std::vector<P> curve;
  const size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    // The indices wrap round so the curve has no ends. Adding n before taking 1 keeps the unsigned
    // index from underflowing: for i = 0, p0 is loop[5].
    P p0 = loop[(i + n - 1) % n], p1 = loop[i], p2 = loop[(i + 1) % n], p3 = loop[(i + 2) % n];
    // Stops short of t = 1, which is the next span's t = 0, so no point is stored twice; 6 spans
    // give 144 points.
    for (int s = 0; s < 24; ++s) {
      float t = static_cast<float>(s) / 24.0f, t2 = t * t, t3 = t2 * t;
      // At t = 0 this yields p1 and at t = 1 it yields p2, so the curve passes through each loop
      // point; p0 and p3 only shape the bend.
      P q = (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
             (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
            0.5f;
      curve.push_back(toPixels(q));
    }
  }
  // Polyline draws an open line, so the first point is repeated to close the loop. This must
  // happen before the lambdas below copy the curve.
  curve.push_back(curve.front());
  // The 9 is a half width, giving a stroke 18 pixels wide; the blue line laid over it is 6 wide.
  Field track = [curve](P p) { return Polyline(p, curve, 9); };
  r.Shadow(track, {0, 5}, 6, Hex(0x000000, 0.22f));
  r.Fill(track, Hex(0xFFFFFF, 0.85f));
  r.Fill([curve](P p) { return Polyline(p, curve, 3); }, Hex(0xBFE3FF, 0.9f));
  return {"infinity", std::move(r), std::nullopt, std::nullopt};
}

Picture Arrow() {
  Raster r(320, 96);
  Field arrow = [](P p) {
    float shaft = RoundBox(p, {160, 48}, {112, 10}, 10);
    float left = Polygon(p, {{22, 48}, {72, 16}, {72, 80}}) - 4;
    float right = Polygon(p, {{298, 48}, {248, 16}, {248, 80}}) - 4;
    return Union(shaft, Union(left, right));
  };
  r.Shadow(arrow, {0, 4}, 5, SHADOW);
  // The grown copy goes first, so 3 pixels of ink remain round the white arrow.
  r.Fill([arrow](P p) { return arrow(p) - 3; }, INK);
  r.Fill(arrow, WHITE);
  return {"arrow", std::move(r), std::nullopt, std::nullopt};
}

// The soft disc that swells under the finger of the hold hint.
Picture Area() {
  Raster r(256, 256);
  P c{128, 128};
  r.Fill([c](P p) { return Circle(p, c, 118); }, [c](P p) {
    // Opacity rises with the square of the distance, from 0.08 in the centre to 0.5 at the rim;
    // halfway out it is about 0.19. The clamp covers edge pixels whose centres lie just past
    // radius 118.
    float t = std::clamp(Length(p - c) / 118.0f, 0.0f, 1.0f);
    return Hex(0xFFFFFF, 0.08f + 0.42f * t * t);
  });
  r.Fill([c](P p) { return Outline(Circle(p, c, 116), 6); }, Hex(0xFFFFFF, 0.9f));
  return {"area", std::move(r), std::nullopt, std::nullopt};
}

Picture LevelBadge() {
  Raster r(120, 120);
  Field face = [](P p) { return RoundBox(p, {60, 55}, {50, 48}, 26); };
  RaisedFace(r, face, 7, BLUE_LIGHT, BLUE, BLUE_LIP, 8, 104);
  r.Fill([face](P p) { return Outline(face(p) + 2.5f, 4); }, Hex(0xFFFFFF, 0.85f));
  return {"badge_level", std::move(r), std::nullopt, std::nullopt};
}

// The side borders leave 16 columns to stretch, and 14 + 14 takes up the full height, so the round
// ends keep their form only at the drawn height.
Picture BarTrack() {
  Raster r(48, 28);
  Field bar = [](P p) { return RoundBox(p, {24, 14}, {23, 13}, 13); };
  r.Fill(bar, Hex(0x0E1733, 0.5f));
  r.Fill([bar](P p) { return Outline(bar(p) + 1, 2); }, Hex(0xFFFFFF, 0.28f));
  return {"bar_track", std::move(r), std::array<int, 4>{16, 14, 16, 14}, std::nullopt};
}

// Has the same canvas and borders as the track but is 3 pixels smaller on each side, so at equal
// size the track shows as a frame around it.
Picture BarFill() {
  Raster r(48, 28);
  Field bar = [](P p) { return RoundBox(p, {24, 14}, {20, 10}, 10); };
  r.Fill(bar, Vertical(Hex(0xFFE066), ORANGE, 4, 24));
  r.Glow([](P p) { return RoundBox(p, {24, 9}, {16, 3}, 3); }, 3, Hex(0xFFFFFF, 0.45f));
  return {"bar_fill", std::move(r), std::array<int, 4>{16, 14, 16, 14}, std::nullopt};
}

// The common face of the three roadmap boxes. It spans rows 8 to 108, the same numbers passed to
// RaisedFace as top and bottom; change them together.
Field RoadmapBox() {
  return [](P p) { return RoundBox(p, {64, 58}, {52, 50}, 26); };
}

Picture LevelCompleted() {
  Raster r(128, 128);
  Field face = RoadmapBox();
  RaisedFace(r, face, 8, GREEN_LIGHT, GREEN, GREEN_LIP, 8, 108);
  // The badge reaches column 119, beyond the face's right edge at 116, so it overhangs the corner;
  // its own shadow lifts it off the green.
  Field badge = [](P p) { return Circle(p, {102, 100}, 17); };
  r.Shadow(badge, {0, 2}, 3, SHADOW);
  r.Fill(badge, WHITE);
  r.Fill([](P p) { return Polyline(p, {{93, 100}, {100, 107}, {111, 93}}, 3.2f); }, GREEN);
  return {"levelCompleted", std::move(r), std::nullopt, std::nullopt};
}

Picture LevelCurrent() {
  Raster r(128, 128);
  Field face = RoadmapBox();
  // A yellow shadow works as a halo. RaisedFace then covers its middle, leaving only the blurred
  // rim, so it has to be drawn first.
  r.Shadow(face, {0, 4}, 10, Hex(0xFFD34D, 0.55f));
  RaisedFace(r, face, 8, ORANGE_LIGHT, ORANGE, ORANGE_LIP, 8, 108);
  r.Fill([face](P p) { return Outline(face(p) + 3, 5); }, WHITE);
  return {"levelCurrent", std::move(r), std::nullopt, std::nullopt};
}

Picture LevelNext() {
  Raster r(128, 128);
  RaisedFace(r, RoadmapBox(), 8, SLATE_LIGHT, SLATE, SLATE_LIP, 8, 108);
  return {"levelNext", std::move(r), std::nullopt, std::nullopt};
}

Picture Key() {
  Raster r(96, 96);
  P c{48, 48};
  Field key = [c](P q) {
    // The sample point is turned, not the shapes, which lets the key be laid out level below. It
    // appears turned 35 degrees anticlockwise, with the bow at the lower left.
    P p = Rotate(q, c, 35);
    float bow = Subtract(Circle(p, {28, 48}, 19), Circle(p, {28, 48}, 8));
    float shaft = RoundBox(p, {60, 48}, {24, 6}, 3);
    float tooth1 = RoundBox(p, {74, 58}, {4, 8}, 2);
    float tooth2 = RoundBox(p, {84, 56}, {4, 6}, 2);
    return Union(Union(bow, shaft), Union(tooth1, tooth2));
  };
  r.Shadow(key, {0, 3}, 3, SHADOW);
  // Growing the shape by 3 also narrows the bow's hole from radius 8 to 5 in this layer, so the
  // brown edge shows inside the hole as well.
  r.Fill([key](P p) { return key(p) - 3; }, Hex(0x9A5A00));
  r.Fill(key, Vertical(GOLD_LIGHT, GOLD, 14, 82));
  return {"key", std::move(r), std::nullopt, std::nullopt};
}

Picture Skull() {
  Raster r(96, 96);
  Field head = [](P p) {
    float cranium = Circle(p, {48, 42}, 29);
    float jaw = RoundBox(p, {48, 70}, {17, 13}, 6);
    return Union(cranium, jaw);
  };
  r.Shadow(head, {0, 3}, 4, SHADOW);
  r.Fill([head](P p) { return head(p) - 4; }, INK);
  r.Fill(head, Vertical(WHITE, Hex(0xDCE1EE), 14, 84));
  r.Fill([](P p) { return Union(Circle(p, {37, 46}, 8.5f), Circle(p, {59, 46}, 8.5f)); }, INK);
  r.Fill([](P p) { return Polygon(p, {{48, 55}, {43, 64}, {53, 64}}) - 1; }, INK);
  // Each pass captures x by value and draws one dark line, 3.2 pixels wide, across the jaw.
  for (float x : {40.0f, 48.0f, 56.0f}) r.Fill([x](P p) { return Segment(p, {x, 72}, {x, 81}, 1.6f); }, INK);
  return {"skull", std::move(r), std::nullopt, std::nullopt};
}

Picture Chest() {
  Raster r(160, 144);
  // The cut at row 70 gives the lid a flat lower edge. The body starts at row 66, so the two
  // overlap and leave no gap.
  Field lid = [](P p) { return Intersect(RoundBox(p, {80, 62}, {62, 36}, 26), p.y - 70); };
  Field body = [](P p) { return RoundBox(p, {80, 98}, {60, 32}, 10); };
  Field chest = [lid, body](P p) { return Union(lid(p), body(p)); };
  r.Fill([](P p) { return Ellipse(p, {80, 132}, 64, 9); }, Hex(0x000000, 0.22f));
  // Outlining the union keeps the dark border off the seam between lid and body.
  r.Fill([chest](P p) { return chest(p) - 4; }, Hex(0x4A2811));
  r.Fill(body, Vertical(Hex(0xC27636), Hex(0x8E4D1E), 66, 130));
  r.Fill(lid, Vertical(Hex(0xD98A45), Hex(0xA85C26), 26, 70));
  Field bands = [chest](P p) {
    float b = Union(RoundBox(p, {42, 80}, {7, 60}, 2), RoundBox(p, {118, 80}, {7, 60}, 2));
    float rim = RoundBox(p, {80, 70}, {62, 5}, 2);
    // The upright bands span rows 20 to 140, longer than the chest; intersecting with it trims
    // them to its rounded outline.
    return Intersect(Union(b, rim), chest(p));
  };
  r.Fill(bands, Vertical(GOLD_LIGHT, GOLD_DARK, 26, 130));
  Field lock = [](P p) { return RoundBox(p, {80, 82}, {12, 15}, 4); };
  r.Fill([lock](P p) { return lock(p) - 2.5f; }, Hex(0x7A4300));
  r.Fill(lock, Vertical(GOLD_SHINE, GOLD, 68, 96));
  r.Fill([](P p) { return Union(Circle(p, {80, 79}, 3.5f), Segment(p, {80, 80}, {80, 89}, 1.8f)); }, INK);
  r.Glow([](P p) { return Ellipse(p, {62, 40}, 34, 10); }, 10, Hex(0xFFFFFF, 0.3f));
  return {"chest", std::move(r), std::nullopt, std::nullopt};
}

// Soft rays around the chest; the roadmap turns them slowly.
Picture Shine() {
  Raster r(256, 256);
  P c{128, 128};
  const int rays = 12;
  Field shape = [c](P p) {
    P d = p - c;
    float radius = Length(d);
    float sector = 2 * PI / rays;
    // Adding PI shifts atan2's range to start at 0. Otherwise fmod would return negative
    // remainders for half the circle and the rays there would be misplaced.
    float a = std::atan2(d.y, d.x) + PI;
    // The angle from the middle of the 30-degree sector, within 15 degrees either way; each sector
    // holds one ray.
    float off = std::fmod(a, sector) - sector / 2;
    // Angle times radius is the sideways distance in pixels. The half width is 12% of the radius,
    // so rays widen outwards: 12 pixels to each side at radius 100.
    float ray = std::abs(off) * radius - radius * 0.12f;
    return Intersect(ray, radius - 124);
  };
  r.Fill(shape, [c](P p) {
    float t = std::clamp(Length(p - c) / 124.0f, 0.0f, 1.0f);
    // Fades with the square of the remaining distance, reaching zero at the rim so the rays end
    // without a visible edge.
    return Hex(0xFFF1A6, 0.85f * (1 - t) * (1 - t));
  });
  // A soft disc over the middle, where the rays narrow to a point.
  r.Fill([c](P p) { return Circle(p, c, 60); }, [c](P p) {
    float t = std::clamp(Length(p - c) / 60.0f, 0.0f, 1.0f);
    return Hex(0xFFF6C9, 0.55f * (1 - t));
  });
  return {"shine", std::move(r), std::nullopt, std::nullopt};
}

// The floating joystick: a light ring with a faint fill where the finger went down, and the
// knob that follows the finger. Both stay see-through so the floor shows under them.
Picture JoystickBase() {
  Raster r(256, 256);
  P c{128, 128};
  r.Fill([c](P p) { return Circle(p, c, 120); }, Hex(0x0E1733, 0.22f));
  // The ring's outer edge is at 116 + 3.5 = 119.5, just within the disc of radius 120.
  r.Fill([c](P p) { return Outline(Circle(p, c, 116), 7); }, Hex(0xFFFFFF, 0.62f));
  return {"joystick_base", std::move(r), std::nullopt, std::nullopt};
}

Picture JoystickKnob() {
  Raster r(128, 128);
  // Set 2 pixels above the middle so the shadow, which ends at row 62 + 54 + 4 + 5 = 125, fits in
  // the picture.
  P c{64, 62};
  Field face = [c](P p) { return Circle(p, c, 54); };
  r.Shadow(face, {0, 4}, 5, SHADOW);
  r.Fill(face, Vertical(WHITE, SLATE_LIGHT, 8, 116));
  r.Fill([face](P p) { return Outline(face(p) + 2, 3); }, Hex(0xFFFFFF, 0.8f));
  return {"joystick_knob", std::move(r), std::nullopt, std::nullopt};
}

// Two upright bars, the sign every player reads as "pause".
Picture PauseIcon() {
  Raster r(72, 72);
  // The bars cover columns 18 to 32 and 40 to 54, which centres the pair on column 36.
  Field bars = [](P p) { return Union(RoundBox(p, {25, 36}, {7, 21}, 4), RoundBox(p, {47, 36}, {7, 21}, 4)); };
  r.Shadow(bars, {0, 2}, 2, Hex(0x000000, 0.25f));
  r.Fill(bars, WHITE);
  return {"icon_pause", std::move(r), std::nullopt, std::nullopt};
}

}  // namespace

// Draws the whole set anew on each call and returns it by value. A new picture function has to be
// added here to be part of the result.
std::vector<Picture> AllPictures() {
  std::vector<Picture> all;
  all.push_back(Coin());
  all.push_back(CoinPanel());
  all.push_back(GreenButton());
  all.push_back(WhitePanel());
  all.push_back(RoundBlueButton());
  all.push_back(SoundOn());
  all.push_back(SoundOff());
  all.push_back(Finger());
  all.push_back(Infinity());
  all.push_back(Arrow());
  all.push_back(Area());
  all.push_back(LevelBadge());
  all.push_back(BarTrack());
  all.push_back(BarFill());
  all.push_back(LevelCompleted());
  all.push_back(LevelCurrent());
  all.push_back(LevelNext());
  all.push_back(Key());
  all.push_back(Skull());
  all.push_back(Chest());
  all.push_back(Shine());
  all.push_back(JoystickBase());
  all.push_back(JoystickKnob());
  all.push_back(PauseIcon());
  return all;
}

}  // namespace uiart
