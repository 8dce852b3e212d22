#pragma once

#include "platform/core/Transform.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/ValueAnimator.h"

namespace engine {

// The vector properties of a transform that tweens move.
enum class TransformProperty : uint8_t { Position, LocalPosition, LocalScale };

Vector3 ReadProperty(const Transform& t, TransformProperty property);
void WriteProperty(Transform& t, TransformProperty property, Vector3 value);

// Position, local position or scale as a whole.
class TransformVectorAnimator final : public ValueAnimator<Vector3> {
 public:
  TransformVectorAnimator(Transform& t, TransformProperty property, Vector3 end)
      : ValueAnimator(end), transform_(&t), property_(property) {}

  // The busiest tweens of all: written without a second virtual call.
  void Apply(const TweenProgress& p) override { WriteProperty(*transform_, property_, ValueAt(p)); }

 protected:
  Vector3 Read() const override { return ReadProperty(*transform_, property_); }
  void Write(const Vector3& v) override { WriteProperty(*transform_, property_, v); }

 private:
  Transform* transform_;
  TransformProperty property_;
};

// One axis of a position or scale; the other two stay free for other tweens.
class TransformAxisAnimator final : public ValueAnimator<float> {
 public:
  TransformAxisAnimator(Transform& t, TransformProperty property, int axis, float end)
      : ValueAnimator(end), transform_(&t), property_(property), axis_(axis) {}

 protected:
  float Read() const override;
  void Write(const float& v) override;

 private:
  Transform* transform_;
  TransformProperty property_;
  int axis_;  // 0 x, 1 y, 2 z
};

// Rotation by Euler angles (degrees), interpolated axis by axis.
class RotateAnimator : public ValueAnimator<Vector3> {
 public:
  RotateAnimator(Transform& t, bool local, Vector3 endEuler, RotateMode mode)
      : ValueAnimator(endEuler), transform_(&t), local_(local), mode_(mode) {}

 protected:
  Vector3 Read() const override;
  void Write(const Vector3& euler) override;
  Vector3 EffectiveEnd(const Vector3& start, const Vector3& end) const override;
  Transform& transform() const { return *transform_; }

 private:
  Transform* transform_;
  bool local_;
  RotateMode mode_;
};

// Turns the transform, the shortest way, to face a world point seen from where it stands when
// the tween starts.
class LookAtAnimator final : public RotateAnimator {
 public:
  LookAtAnimator(Transform& t, Vector3 point, Vector3 up)
      : RotateAnimator(t, false, Vector3{}, RotateMode::Fast), point_(point), up_(up) {}

 protected:
  Vector3 ResolveEnd(const Vector3& current) const override;

 private:
  Vector3 point_;
  Vector3 up_;
};

}  // namespace engine
