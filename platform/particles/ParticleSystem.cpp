/*
 * Runs a particle system: each frame Simulate first ages and moves the live particles, then walks
 * the emission clock through the frame and spawns new ones. Bursts, the steady rate and direct
 * Emit calls all end in Spawn, which draws a particle's starting values from the system's own
 * generator. Awake seeds that generator and enters the system in the world's ParticleRegistry, and
 * OnDestroy takes it out again. Emitting and playing are separate states, since a system that
 * doesn't loop keeps playing until its last particle has died.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleRegistry.h"

namespace engine {

namespace {

// Shortest cycle Simulate works with. A cycle of zero length would give steps of zero, and its
// loop would never use up the frame.
constexpr float MIN_DURATION = 0.01f;

// The SplitMix64 mixing step: inputs that differ by a single bit, such as neighbouring entity
// indices, come out as unrelated seeds.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

float Draw(Random& random, FloatRange range) { return random.Range(range.min, range.max); }

// Expects keys in ascending time and holds the first and last values outside their range. Between
// keys at 0.2 and 0.6, t = 0.5 blends with (0.5 - 0.2) / 0.4 = 0.75.
template <class Key, class Value, class Lerp>
Value Gradient(const std::vector<Key>& keys, float t, Value none, Value Key::*field, Lerp lerp) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return keys.front().*field;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      return lerp(keys[i - 1].*field, keys[i].*field, span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f);
    }
  return keys.back().*field;
}

}  // namespace

void ParticleSystem::Play() {
  // Also true while the last particles of a finished cycle are in the air, so Play does nothing
  // until they are gone or Stop is called.
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  rateCarry_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Simulate(float deltaTime) {
  // Ageing comes before emission, so particles born in this frame are first moved in the next one.
  AgeParticles(deltaTime);
  const float cycle = std::max(duration, MIN_DURATION);
  float remaining = deltaTime;
  // Cycle by cycle, so a long frame that crosses a loop still fires the bursts on both sides.
  while (emitting_ && remaining > 0.0f) {
    // With a cycle of 1 s, the clock at 0.9 and a frame of 0.3 s, the steps are 0.1 up to the loop
    // and 0.2 after it.
    float step = std::min(remaining, cycle - time_);
    EmitBursts(time_, time_ + step);
    EmitOverTime(step);
    time_ += step;
    remaining -= step;
    if (time_ < cycle) continue;
    if (loop) time_ = 0.0f;
    else emitting_ = false;
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AgeParticles(float deltaTime) {
  Vector3 gravity{0.0f, -GRAVITY * gravityModifier, 0.0f};
  // Turned into the emitter's frame, so particles still fall towards the world's down when the
  // emitter is tilted.
  if (simulationSpace == ParticleSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  // Without a gradient over the lifetime a particle keeps the colour or size it was born with.
  const bool colourChanges = !colorOverLifetime.empty(), sizeChanges = !sizeOverLifetime.empty();
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.velocity += gravity * deltaTime;
    p.position += p.velocity * deltaTime;
    p.rotation += p.angularVelocity * deltaTime;
    if (colourChanges) p.color = ColorAt(p);
    if (sizeChanges) p.size = SizeAt(p);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::EmitOverTime(float deltaTime) {
  // At 10 particles a second, a step of 0.25 s owes 2.5: two are emitted and 0.5 is carried over.
  // Without the carry, low rates at short frames would never emit.
  rateCarry_ += std::max(0.0f, rateOverTime) * deltaTime;
  int count = static_cast<int>(rateCarry_);
  rateCarry_ -= static_cast<float>(count);
  Emit(count);
}

void ParticleSystem::EmitBursts(float from, float to) {
  // The window excludes its end, so a burst on the border of two steps fires once, in the later
  // one.
  for (const ParticleBurst& b : bursts)
    if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Spawn() {
  // At the limit new particles are dropped rather than replacing old ones. The clamp keeps a
  // negative limit from turning into a huge unsigned number.
  if (particles_.size() >= static_cast<size_t>(std::max(0, maxParticles))) return;
  Particle p;
  // The order and number of draws decide what a seed produces, so rearranging them changes every
  // replay.
  float phi = random_.Range(0.0f, 2.0f * Mathf::PI);
  Vector3 from, direction;
  if (shape == ParticleShape::Cone) {
    // The square root spreads points evenly over the disc: a quarter of the draws land within half
    // the radius, which is a quarter of the area.
    float rho = std::sqrt(random_.Value());
    // On a disc the tilt grows towards the rim: halfway out, an angle of 25 gives 12.5 degrees. A
    // point source draws its tilt separately.
    float tilt = (radius > 0.0f ? rho : random_.Value()) * angle * Mathf::Deg2Rad;
    from = Vector3{std::cos(phi), 0.0f, std::sin(phi)} * (rho * radius);
    direction = {std::sin(tilt) * std::cos(phi), std::cos(tilt), std::sin(tilt) * std::sin(phi)};
  } else {
    // Even heights give directions spread evenly over the sphere; the cube root below does the
    // same for distance within the ball.
    float y = random_.Range(-1.0f, 1.0f);
    float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    direction = {ring * std::cos(phi), y, ring * std::sin(phi)};
    from = direction * (radius * std::cbrt(random_.Value()));
  }
  Vector3 velocity = direction * Draw(random_, startSpeed);
  if (simulationSpace == ParticleSpace::World) {
    p.position = transform().TransformPoint(from);
    p.velocity = transform().TransformDirection(velocity);
  } else {
    p.position = from;
    p.velocity = velocity;
  }
  p.lifetime = std::max(1e-3f, Draw(random_, startLifetime));
  p.startSize = Draw(random_, startSize);
  p.rotation = Draw(random_, startRotation);
  p.angularVelocity = Draw(random_, angularVelocity);
  p.startColor = startColorChoices.empty()
                     ? startColor
                     : startColorChoices[static_cast<size_t>(random_.Range(0, static_cast<int>(startColorChoices.size())))];
  // Set at birth because AgeParticles leaves colour and size alone when they have no gradient.
  p.color = ColorAt(p);
  p.size = SizeAt(p);
  particles_.push_back(p);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
  return p.startColor * Gradient(colorOverLifetime, p.NormalizedAge(), Color::White(), &ColorKey::color,
                                 [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
}

float ParticleSystem::SizeAt(const Particle& p) const {
  return p.startSize * Gradient(sizeOverLifetime, p.NormalizedAge(), 1.0f, &FloatKey::value,
                                [](float a, float b, float t) { return Mathf::Lerp(a, b, t); });
}

void ParticleSystem::Awake() {
  World& world = GetWorld();
  EntityId id = entityId();
  // Index and generation are combined with the world's seed, so systems of one world draw
  // different sequences.
  random_.Seed(Mix(world.random().Seed() ^ Mix((static_cast<uint64_t>(id.index) << 32) | id.generation)));
  world.GetService<ParticleRegistry>().Add(*this);
}

void ParticleSystem::OnEnable() {
  // Checked at every enabling: OnDisable has stopped and cleared the system, so it starts afresh
  // from time 0.
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() { Simulate(GetWorld().time().deltaTime); }

void ParticleSystem::OnDestroy() {
  if (auto* registry = GetWorld().FindService<ParticleRegistry>()) registry->Remove(*this);
}

}  // namespace engine
