#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticleSettings.h"
#include "platform/render/RendererList.h"
#include "platform/render/Sprite.h"

namespace engine {

// Emits, moves and ages particles for the front end to draw as sprites: confetti, coin
// bursts, the unlock burst. The settings are plain fields, set before Play or in a template.
// A system runs cycles of `duration` seconds (repeating when it loops); each cycle emits
// `rateOverTime` particles a second and its bursts. Random draws come from the system's own
// generator, seeded from the world's seed and the system's identity, so a run with the same
// seed replays the same particles and the game's random numbers are left alone.
class ParticleSystem : public Component {
 public:
  // Main.
  float duration = 1.0f;
  bool loop = true;
  bool playOnAwake = true;
  FloatRange startLifetime{1.0f, 1.0f};
  FloatRange startSpeed{5.0f, 5.0f};
  FloatRange startSize{0.2f, 0.2f};
  FloatRange startRotation{0.0f, 0.0f};    // degrees
  FloatRange angularVelocity{0.0f, 0.0f};  // degrees per second
  Color startColor = Color::White();
  std::vector<Color> startColorChoices;    // when not empty, each particle picks one at random
  float gravityModifier = 0.0f;            // times 9.81 units/s² downwards
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::World;
  // Emission.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float angle = 25.0f;  // cone half-angle, degrees
  float radius = 0.0f;
  // Over the particle's life: multipliers of its start colour and size.
  std::vector<ColorKey> colorOverLifetime;
  std::vector<FloatKey> sizeOverLifetime;
  // Drawing: a sprite per particle; none draws flat squares in the particle's colour.
  SpriteRef sprite;

  static constexpr float GRAVITY = 9.81f;

  // Starts a new cycle from time 0 unless it is playing already.
  void Play();
  // Ends emission; what is in the air lives out its life unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  // From Play until Stop, or, without loop, until the cycle has ended and the last particle died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  float time() const { return time_; }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  Vector3 WorldPosition(const Particle& p) const;

  // Moves the simulation on by `deltaTime` (the per-frame call does it with the frame time).
  void Simulate(float deltaTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  template <class>
  friend class RendererList;
  void AgeParticles(float deltaTime);
  void EmitOverTime(float deltaTime);
  void EmitBursts(float from, float to);
  void Spawn();
  Color ColorAt(const Particle& p) const;
  float SizeAt(const Particle& p) const;

  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;  // fraction of a particle owed by the rate so far
  size_t registryIndex_ = 0;
};

}  // namespace engine
