/*
 * Hands out tween slots by index and takes them back, the last one freed going out first.
 * Releasing drops the animator and clears the extras; acquiring resets the rest, so a slot carries
 * only its generation and its extras allocation over to the next tween.
 */
#include "platform/tween/TweenPool.h"

namespace engine {

TweenPool::TweenPool() { chunks_.push_back(std::make_unique<TweenCore[]>(CHUNK_MASK + 1)); }

uint32_t TweenPool::Acquire() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = size_++;
    // Indices start at 1, so the first chunk serves 1 to 1023; index 1024 shifts to 1 and needs a
    // second chunk.
    if ((index >> CHUNK_BITS) >= chunks_.size()) chunks_.push_back(std::make_unique<TweenCore[]>(CHUNK_MASK + 1));
  }
  TweenCore& t = (*this)[index];
  uint32_t generation = t.generation;
  std::unique_ptr<TweenExtras> extras = std::move(t.extras);
  t.DestroyAnimator();
  // Reset everything but the generation and the reusable extras.
  t.SetParent(0);
  t.epoch = 0;
  t.live = true;
  t.playing = true;
  t.started = t.advanced = t.complete = t.isSequence = false;
  t.autoKill = true;
  t.ease = Ease::OutQuad;
  t.loopType = LoopType::Restart;
  t.loops = 1;
  t.completedLoops = 0;
  t.easeParams = EaseParams{};
  t.SetDuration(0);
  t.delay = t.delayElapsed = 0;
  t.within = 0;
  t.createdFrame = 0;
  t.SetTarget(TweenTarget());
  t.generation = generation;
  if (extras) extras->Clear();
  t.extras = std::move(extras);
  return index;
}

void TweenPool::Release(uint32_t index) {
  TweenCore& t = (*this)[index];
  t.DestroyAnimator();
  if (t.extras) t.extras->Clear();
  t.live = false;
  free_.push_back(index);
}

}  // namespace engine
