#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/HeadlessRunner.h"
#include "tests/player/CharacterWorld.h"

using namespace game;
using namespace game::test;

namespace {

constexpr float kHeadingOf200By100 = 63.434948f;  // atan2(200, 100) in degrees

}  // namespace

// On a 1080-pixel screen the joystick radius is 324 pixels: a finger 200 right and 100 up
// heads at about 63 degrees and, being past half the radius, pulls the anchor to 50 left and 25
// below it. A finger level with the anchor then turns the player to 90 (any offset from the
// anchor is a direction), and one held still on the anchor walks on that way.
TEST(CharMovementJoystick, HeadingAnchorPullAndAHeldFingerWalkingOn) {
  CharacterWorld w;
  ASSERT_EQ(w.world.input().screenSize.x, 1080.0f);
  w.input().PointerPress({540, 585});
  w.Frame();
  EXPECT_EQ(w.movement->touchStartPosition, (Vector2{540, 585}));
  EXPECT_TRUE(w.movement->isTouching);

  w.input().PointerMove({740, 685});
  w.Frame();
  EXPECT_NEAR(w.movement->rotation, kHeadingOf200By100, 1e-3f);
  EXPECT_NEAR(w.movement->touchStartPosition.x, 690.0f, 1e-3f);
  EXPECT_NEAR(w.movement->touchStartPosition.y, 660.0f, 1e-3f);

  w.input().PointerMove({800, 660});  // level with the anchor, within half the radius
  w.Frame();
  EXPECT_NEAR(w.movement->rotation, 90.0f, 1e-3f);
  EXPECT_NEAR(w.movement->touchStartPosition.x, 690.0f, 1e-3f);

  w.input().PointerMove({690, 660});  // back onto the anchor: held still, it walks the last heading
  const Vector3 start = w.player->transform().position();
  w.Run(1.0f);
  const float heading = 90.0f;
  const float yaw = heading * engine::Mathf::Deg2Rad;
  EXPECT_NEAR(w.movement->velocity.x, 5.0f * std::sin(yaw), 1e-4f);
  EXPECT_NEAR(w.movement->velocity.z, 5.0f * std::cos(yaw), 1e-4f);
  EXPECT_EQ(w.movement->velocity.y, 0.0f);
  const Vector3 moved = w.player->transform().position() - start;
  EXPECT_NEAR(Vector2(moved.x, moved.z).Magnitude(), 5.0f, 0.25f);
  EXPECT_NEAR(std::atan2(moved.x, moved.z) * engine::Mathf::Rad2Deg, heading, 1.0f);
  EXPECT_NEAR(w.player->transform().eulerAngles().y, heading, 0.5f);
  EXPECT_EQ(w.animator->currentAnimationType, AnimationType::RunIdleEmptyHand);

  w.input().PointerRelease();
  w.Run(0.1f);
  EXPECT_FALSE(w.movement->isTouching);
  EXPECT_EQ(w.movement->velocity, Vector3::Zero());
  EXPECT_EQ(w.animator->currentAnimationType, AnimationType::IdleEmptyHand);
}

// The headless runner's walk presses at the lower middle of the screen and leans the finger
// toward the target: up the screen is world +z, right is world +x. It must arrive through the
// joystick alone.
TEST(CharMovementJoystick, TheRunnersWalkArrivesThroughTheJoystick) {
  CharacterWorld w;
  std::ostringstream out;
  engine::HeadlessRunner runner(w.host, out, {});
  for (Vector2 target : {Vector2{4, 0}, Vector2{4, 3}, Vector2{-2, 6}, Vector2{0, -3}}) {
    const std::string line = "walk " + std::to_string(target.x) + " " + std::to_string(target.y) + " 10";
    out.str("");
    runner.Execute(line, 1);
    EXPECT_NE(out.str().find("\"arrived\""), std::string::npos) << line << ": " << out.str();
    const Vector3 p = w.player->transform().position();
    EXPECT_LE(Vector2::Distance({p.x, p.z}, target), engine::HeadlessRunner::WALK_ARRIVAL_DISTANCE + 0.1f);
  }
}

// Outside play every physics step stops the character and sets an idle pose, finger or not.
TEST(CharMovementStates, ThePlayerStandsStillOutsidePlay) {
  for (GameState state : {GameState::MainMenu, GameState::LevelMenu, GameState::DeadStage, GameState::WinStage}) {
    SCOPED_TRACE(GameStateName(state));
    CharacterWorld w;
    w.gameplay->gameState = state;
    const Vector3 start = w.player->transform().position();
    w.input().PointerPress({540, 585});
    w.Frame();
    w.input().PointerMove({740, 685});
    w.Run(1.0f);
    EXPECT_EQ(w.body->velocity(), Vector3::Zero());
    EXPECT_LT(Vector3::Distance(w.player->transform().position(), start), 1e-3f);
    EXPECT_EQ(w.animator->currentAnimationType, AnimationType::IdleEmptyHand);
  }
}

// With no platform under the feet the downward speed grows by `gravity` every physics step;
// standing on one it is zero. Solid ground that is not a platform does not hold the character.
TEST(CharMovementFalling, NoPlatformUnderTheFeetMeansFalling) {
  CharacterWorld w;
  w.Run(0.2f);
  EXPECT_FALSE(w.movement->IsFalling());
  EXPECT_EQ(w.movement->velocity.y, 0.0f);

  w.floor->SetTag("Untagged");
  EXPECT_TRUE(w.movement->IsFalling());
  w.floor->SetActive(false);
  float previous = w.movement->velocity.y;
  int steps = 0;
  for (int frame = 0; frame < 30; ++frame) {
    const double before = w.world.time().fixedTime;
    w.Frame();
    if (w.world.time().fixedTime == before) continue;
    ++steps;
    EXPECT_NEAR(w.movement->velocity.y, previous - 0.5f, 1e-5f);
    previous = w.movement->velocity.y;
  }
  EXPECT_GT(steps, 20);
  EXPECT_LT(w.player->transform().position().y, -1.0f);
}

// On the run the finger's motion since the last frame steers: 54 pixels on a 1080-pixel screen
// (d = 5) gives a sideways speed of 25 and the full tilt of 10 degrees; from d = 10 on the speed
// stays at 50. Forward speed is the slide speed.
TEST(CharMovementSlide, FingerMotionSteersWithinItsLimits) {
  struct Case {
    float pixels, sideways;
  };
  for (Case c : {Case{54, 25}, Case{108, 50}, Case{216, 50}, Case{-54, -25}}) {
    SCOPED_TRACE(c.pixels);
    CharacterWorld w;
    w.movement->UpdateMovementState(MovementType::Slide);
    w.input().PointerPress({540, 1000});
    w.Frame();
    // Frames without a physics step would let the sample pass unseen: move on one that has one.
    for (int frame = 0; frame < 3; ++frame) {
      w.input().PointerMove({540 + c.pixels * static_cast<float>(frame + 1), 1000});
      w.Frame();
    }
    EXPECT_TRUE(w.movement->isTouching);
    EXPECT_NEAR(w.movement->velocity.x, c.sideways, 1e-3f);
    EXPECT_EQ(w.movement->velocity.z, 11.0f);
    EXPECT_NEAR(w.movement->rotation, c.pixels > 0 ? 10.0f : -10.0f, 1e-4f);
    EXPECT_EQ(w.animator->currentAnimationType, AnimationType::RunRunner);
  }
}

// Past the track's edge, steering outwards gives no sideways speed and the character is drawn
// back to the edge by 10 * step of the distance each step. Releasing the finger zeroes both
// positions, so the next press starts with no motion.
TEST(CharMovementSlide, BeyondTheEdgeItIsDrawnBackAndReleaseClearsTheSample) {
  CharacterWorld w;
  w.movement->UpdateMovementState(MovementType::Slide);
  w.player->transform().SetPosition({3.05f, 0, 0});
  w.input().PointerPress({540, 1000});
  w.Frame();
  w.input().PointerMove({600, 1000});
  w.Frame();
  w.input().PointerMove({660, 1000});
  const double before = w.world.time().fixedTime;
  const float x0 = w.player->transform().position().x;
  w.Frame();
  if (w.world.time().fixedTime == before) w.Frame();
  EXPECT_EQ(w.movement->velocity.x, 0.0f);
  const float expected = x0 + (2.05f - x0) * 0.2f;
  EXPECT_NEAR(w.player->transform().position().x, expected, 0.02f);
  w.Run(1.0f);
  EXPECT_NEAR(w.player->transform().position().x, 2.05f, 0.02f);

  w.input().PointerRelease();
  w.Frame();
  EXPECT_EQ(w.movement->touchPosition, (Vector2{0, 0}));
  EXPECT_EQ(w.movement->touchStartPosition, (Vector2{0, 0}));
  w.input().PointerPress({300, 1000});
  w.Frame();
  EXPECT_EQ(w.movement->touchPosition, (Vector2{300, 1000}));
  EXPECT_EQ(w.movement->velocity.x, 0.0f);
}
