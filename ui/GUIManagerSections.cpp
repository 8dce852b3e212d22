// The screen sections of the UI manager and their show and hide animations: level progress,
// coin counter, level roadmap, controls hint and the dimming panel. Each Init does nothing
// while its section is shown and each Kill nothing while it is hidden.
#include <string>
#include <vector>

#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "ui/GUIManager.h"

namespace game {

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweener;

// Durations in this group are in seconds; scales are factors relative to a local scale of 1.
constexpr float LEVEL_TEXT_FADE = 0.55f;
constexpr float RACE_POS_PULSE_SCALE = 1.5f;
constexpr float RACE_POS_PULSE_DURATION = 0.35f;
constexpr float BOX_COMPLETED_SCALE = 0.85f;
constexpr float BOX_CURRENT_PULSE = 1.15f;
constexpr float SKULL_PULSE = 0.85f;
constexpr float ROADMAP_PULSE_DURATION = 1.0f;
// Bar units for each completed level. On level 9 the boxes for 6, 7 and 8 are completed, so the
// bar is set to 3 * 20 = 60.
constexpr float ROADMAP_PROGRESS_PER_LEVEL = 20.0f;
constexpr float SHINE_TURN_DURATION = 5.0f;
constexpr float ROADMAP_FAST_FADE = 0.125f;
constexpr float ROADMAP_BAR_SCALE_TIME = 0.125f;
constexpr float ROADMAP_BAR_HIDE_TIME = 0.0625f;
constexpr float CONTROLS_FADE_OUT = 0.25f;
constexpr float SIDEWAYS_FINGER_X = -85.0f;
constexpr float FINGER_SCALE = 1.25f;
constexpr float FIGURE_EIGHT_PASS = 2.0f;
constexpr int FIGURE_EIGHT_RESOLUTION = 10;
constexpr float HOLD_FINGER_X = 35.0f;
constexpr float HOLD_START_DELAY = 0.5f;
constexpr float HOLD_PRESS_Y = -60.0f;
constexpr float HOLD_RELEASE_Y = -40.0f;
constexpr float HOLD_STEP = 0.5f;
constexpr float HOLD_AREA_GROW = 1.5f;
constexpr float HOLD_AREA_FADE_OUT = 0.75f;
constexpr float HOLD_PAUSE = 0.375f;
constexpr float HOLD_PRESSED_SCALE = 1.15f;
constexpr float HOLD_AREA_ALPHA = 0.75f;
constexpr float HOLD_AREA_END_SCALE = 1.25f;
constexpr float TEXT_PULSE_ALPHA = 0.5f;
constexpr float TEXT_PULSE_SCALE = 0.9f;

// The figure of eight the finger draws for four-way dragging, from its start at (140, -90).
constexpr Vector2 FIGURE_EIGHT_START{140, -90};
// The last point equals FIGURE_EIGHT_START, so the loop restarts where it ended and the finger
// does not jump.
constexpr Vector2 FIGURE_EIGHT[] = {{-10, 5}, {-50, -40}, {-10, -90}, {140, 5}, {185, -40}, {140, -90}};

// The alpha of an element: its image, or else its text label. No element, no tween.
Tweener<float> FadeGraphic(engine::TweenService& tw, GameObject* element, float alpha, float duration) {
  // An empty Tweener reports IsValid() as false, which is how WhenFaded tells that there is no
  // fade to wait for.
  if (!element) return {};
  // The image is tried first, so on an element that carries both, the label is left alone.
  if (auto* image = element->GetComponent<engine::Image>()) return tw.Fade(*image, alpha, duration);
  if (auto* label = element->GetComponent<TextLabel>()) return tw.Fade(*label, alpha, duration);
  return {};
}

// Runs `done` when the fade ends, or at once when there is nothing to fade.
void WhenFaded(Tweener<float> fade, std::function<void()> done) {
  if (!done) return;
  // The callback must run on both paths. State changes and hiding hang on it, so a missing element
  // would otherwise leave a section stuck halfway.
  if (fade.IsValid()) {
    fade.OnComplete(std::move(done));
  } else {
    done();
  }
}

const char* OrdinalSuffix(int position) {
  switch (position) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

}  // namespace

// Level progress.

void GUIManager::InitLevelProgressSection() {
  // The active flag doubles as the "is shown" mark. It stays set until a fade-out has finished, so
  // an Init call made during that fade is ignored.
  GameObject* section = _levelProgressSectionUi.Get();
  if (!section || section->activeSelf()) return;
  section->SetActive(true);
  auto& tw = tweens();
  Ref<GUIManager> self(this);
  // Shared ending of the three game types: play starts when the level text has faded in, or at
  // once when there is no text to wait for.
  auto enterPlay = [self] {
    if (!self) return;
    self->_isTransition = false;
    self->guiActiveState = UIState::InGame;
  };
  switch (GameType) {
    case GameType::None:
      enterPlay();
      break;
    case GameType::Race:
      WhenFaded(FadeGraphic(tw, FindInSection(_levelProgressSectionUi, "RaceTypeLevelText"), 1.0f, LEVEL_TEXT_FADE),
                enterPlay);
      break;
    case GameType::Normal: {
      // The bar starts each level empty, at its own minimum rather than an assumed zero.
      if (Slider* bar = _levelProgressBar.Get()) bar->SetValue(bar->minValue());
      GameObject* box = FindInSection(_levelProgressSectionUi, "CurrentLevelBox");
      TextLabel* levelText = box ? box->GetComponentInChildren<TextLabel>(true) : nullptr;
      if (levelText) levelText->SetText(std::to_string(_currentLevel));
      // Must be set before WhenFaded. Without a label enterPlay runs immediately and clears the
      // flag; setting it afterwards would leave the transition marked as running for good.
      _isTransition = true;
      WhenFaded(levelText ? tw.Fade(*levelText, 1.0f, LEVEL_TEXT_FADE) : Tweener<float>{}, enterPlay);
      // These fades run beside the text's fade and nothing waits for them; the switch to InGame
      // depends on the label alone.
      for (engine::Image* image : section->GetComponentsInChildren<engine::Image>(true))
        tw.Fade(*image, 1.0f, UiNotSpecificAnimDuration);
      break;
    }
    default:
      throw ArgumentOutOfRange("GameType");
  }
}

// Fades out the labels and images together and switches the section off when a label's fade ends.
// The object has to stay active until then, or the fade would not be seen.
void GUIManager::KillLevelProgressSection() {
  GameObject* section = _levelProgressSectionUi.Get();
  if (!section || !section->activeSelf()) return;
  auto& tw = tweens();
  Ref<GUIManager> self(this);
  auto hide = [self] {
    if (self) self->GuiActiveState(false, self->_levelProgressSectionUi.Get());
  };
  std::vector<TextLabel*> labels = section->GetComponentsInChildren<TextLabel>(true);
  // With no label there is no fade to carry the callback, so the section is hidden straight away.
  if (labels.empty()) hide();
  // Each label carries the same callback. They share one duration, and hiding again a section that
  // is already hidden changes nothing.
  for (TextLabel* label : labels) tw.Fade(*label, 0.0f, UiNotSpecificAnimDuration).OnComplete(hide);
  for (engine::Image* image : section->GetComponentsInChildren<engine::Image>(true))
    tw.Fade(*image, 0.0f, UiNotSpecificAnimDuration);
}

// Shows the player's place in a race and pulses it when it changes. It does nothing outside a race
// or while the section is hidden.
void GUIManager::UpdateRacingPos(int playerPos) {
  GameObject* section = _levelProgressSectionUi.Get();
  if (!section || !section->activeSelf() || GameType != GameType::Race) return;
  GameObject* holder = FindInSection(_levelProgressSectionUi, "RaceTypeLevelText");
  TextLabel* label = holder ? holder->GetComponent<TextLabel>() : nullptr;
  if (!label) return;
  // Rich text: the number is large, a tiny space follows, then the suffix in the label's own size.
  // Position 2 gives "2" at size 55 and then "nd".
  std::string text = "<size=55>" + std::to_string(playerPos) + "</size><size=9> </size>" + OrdinalSuffix(playerPos);
  // Unchanged text returns early, so repeated calls with the same position do not restart the
  // pulse.
  if (label->text() == text) return;
  auto& tw = tweens();
  // A running pulse is finished first. From() takes the current scale as the end value, so
  // starting in mid-pulse, say at 1.3, would leave the label too large.
  tw.CompleteTarget(holder->transform());
  // With From() the scale jumps to 1.5 and shrinks back to the resting scale over 0.35 seconds.
  tw.Scale(holder->transform(), RACE_POS_PULSE_SCALE, RACE_POS_PULSE_DURATION).From();
  label->SetText(std::move(text));
}

// Coin counter.

void GUIManager::InitCollectibleSection() {
  GameObject* section = _collectibleUi.Get();
  if (!section || section->activeSelf()) return;
  section->SetActive(true);
  auto& tw = tweens();
  for (const Ref<GameObject>& part : {_collectibleUiBg, _collectibleUiIcon, _collectibleUiText})
    FadeGraphic(tw, part.Get(), 1.0f, UiNotSpecificAnimDuration);
}

// The three parts fade for the same time and the text's fade carries the hiding. If there is no
// text, the section is switched off at once.
void GUIManager::KillCollectibleSection() {
  GameObject* section = _collectibleUi.Get();
  if (!section || !section->activeSelf()) return;
  auto& tw = tweens();
  FadeGraphic(tw, _collectibleUiBg.Get(), 0.0f, UiNotSpecificAnimDuration);
  FadeGraphic(tw, _collectibleUiIcon.Get(), 0.0f, UiNotSpecificAnimDuration);
  Ref<GUIManager> self(this);
  WhenFaded(FadeGraphic(tw, _collectibleUiText.Get(), 0.0f, UiNotSpecificAnimDuration), [self] {
    if (self) self->GuiActiveState(false, self->_collectibleUi.Get());
  });
}

// Level roadmap: the block of five levels that holds the current one.

void GUIManager::ShowLevelBox(int index, int level, int currentLevel, int& completed) {
  // Fills one roadmap box and starts its animation. The index picks the box by name, level is the
  // number printed on it, and completed is raised by one if the level lies before the current one.
  GameObject* box = FindInSection(_levelsSectionUi, "LevelBox" + std::to_string(index));
  if (!box) return;
  auto& tw = tweens();
  TextLabel* label = box->GetComponentInChildren<TextLabel>(true);
  if (label) {
    label->SetText(std::to_string(level));
    tw.Fade(*label, 1.0f, LevelsAnimDuration);
  }
  FadeGraphic(tw, box, 1.0f, LevelsAnimDuration);

  Transform& t = box->transform();
  // Rewind comes before kill, since a killed tween can no longer be rewound. Together they clear a
  // pulse left from an earlier showing.
  tw.RewindTarget(t);
  tw.KillTarget(t);
  // A box that was completed last time still has the scale 0.85, and no tween would undo that, so
  // the scale is set back by hand.
  t.SetLocalScale(Vector3::One());
  auto* image = box->GetComponent<engine::Image>();
  if (level < currentLevel) {
    if (image) image->sprite = _levelCompletedSprite;
    t.SetLocalScale(Vector3::One() * BOX_COMPLETED_SCALE);
    ++completed;
  } else if (level > currentLevel) {
    if (image) image->sprite = _levelNextSprite;
  } else {
    if (image) image->sprite = _levelCurrentSprite;
    // An endless pulse between 1 and 1.15, swinging back and forth. It relies on the scale having
    // just been reset to 1.
    tw.Scale(t, BOX_CURRENT_PULSE, ROADMAP_PULSE_DURATION).SetLoops(-1, LoopType::Yoyo);
  }
}

// Works out which block of levels to show, fills its boxes, then fades in the icons. The main menu
// state is entered once the shine effect has faded in.
void GUIManager::InitLevelsSection() {
  GameObject* roadmap = _levelsSectionUi.Get();
  if (!roadmap || roadmap->activeSelf()) return;
  auto& tw = tweens();
  const int level = _currentLevel;
  const int p = level % LevelCount;
  // The level before the first box. A multiple of LevelCount is the last of its block, so it needs
  // its own case. With a LevelCount of 5, level 7 gives 5 * (7 / 5) = 5 and boxes 6 to 10; level
  // 10 gives 5 * (9 / 5) = 5 and the same boxes, where 5 * (10 / 5) would start at 11.
  const int base = p == 0 ? LevelCount * ((level - 1) / LevelCount) : LevelCount * (level / LevelCount);
  // Key icons start at the current box, so keys of levels already passed are not faded in. On
  // level 8 of a block of five, firstKey is 3.
  const int firstKey = p == 0 ? LevelCount : p;
  int completed = 0;
  for (int i = 1; i <= LevelCount; ++i) {
    ShowLevelBox(i, base + i, level, completed);
    // The last box is excluded because it carries the skull instead of a key. On the last level of
    // a block firstKey equals LevelCount, so no key is faded in.
    if (KeysLevelsActive && i % KeyLevelsDivider == 0 && i >= firstKey && i % LevelCount != 0)
      FadeGraphic(tw, FindInSection(_levelsSectionUi, "Level" + std::to_string(i) + "KeyIcon"), 1.0f,
                  LevelsAnimDuration);
  }
  GameObject* skull = FindInSection(_levelsSectionUi, "Level5SkullIcon");
  // The skull pulses only when the boss level itself is the current one; on other levels it fades
  // in and stays still.
  if (BossLevelActive && p == 0 && skull)
    tw.Scale(skull->transform(), SKULL_PULSE, ROADMAP_PULSE_DURATION).SetLoops(-1, LoopType::Yoyo);

  // Switched on after the boxes have their numbers, sprites and scales, so the old block is not
  // shown in between.
  roadmap->SetActive(true);
  FadeGraphic(tw, skull, 1.0f, LevelsAnimDuration);
  GameObject* progress = FindInSection(_levelsSectionUi, "LevelProgress");
  if (auto* bar = progress ? progress->GetComponent<Slider>() : nullptr)
    bar->SetValue(static_cast<float>(completed) * ROADMAP_PROGRESS_PER_LEVEL);

  GameObject* shine = FindInSection(_levelsSectionUi, "ShineEffect");
  // A relative full turn played at an even speed ends at the angle where it began, so the restart
  // is not visible. FastBeyond360 is needed because the shortest way to -360 degrees would be no
  // turn at all.
  if (shine)
    tw.LocalRotate(shine->transform(), {0, 0, -360}, SHINE_TURN_DURATION, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);

  Ref<GUIManager> self(this);
  // Set before WhenFaded, because with no shine element the callback runs at once and has to be
  // the one that clears the flag.
  _isTransition = true;
  WhenFaded(FadeGraphic(tw, shine, 1.0f, LevelsAnimDuration), [self] {
    if (!self) return;
    self->_isTransition = false;
    self->guiActiveState = UIState::MainMenu;
  });
  Ref<GameObject> progressRef(progress);
  // The bar grows to full scale only after the chest has appeared. KillLevelsSection shrinks it to
  // 0, so this step is also what brings it back the next time.
  WhenFaded(FadeGraphic(tw, FindInSection(_levelsSectionUi, "ChestIcon"), 1.0f, ROADMAP_BAR_SCALE_TIME),
            [self, progressRef] {
              if (self && progressRef) self->tweens().Scale(progressRef->transform(), 1.0f, ROADMAP_BAR_SCALE_TIME);
            });
}

void GUIManager::KillLevelsSection() {
  GameObject* roadmap = _levelsSectionUi.Get();
  if (!roadmap || !roadmap->activeSelf()) return;
  auto& tw = tweens();
  Ref<GUIManager> self(this);

  Ref<GameObject> skull(FindInSection(_levelsSectionUi, "Level5SkullIcon"));
  WhenFaded(FadeGraphic(tw, skull.Get(), 0.0f, ROADMAP_FAST_FADE), [self, skull] {
    if (!self) return;
    if (skull) {
      // The skull is returned to its starting scale before its loop is killed, so the next showing
      // does not begin from a half-finished pulse.
      self->tweens().RewindTarget(skull->transform());
      self->tweens().KillTarget(skull->transform());
    }
    self->GuiActiveState(false, self->_controllerUi.Get());
  });
  Ref<GameObject> shine(FindInSection(_levelsSectionUi, "ShineEffect"));
  WhenFaded(FadeGraphic(tw, shine.Get(), 0.0f, ROADMAP_FAST_FADE), [self, shine] {
    if (self && shine) self->tweens().KillTarget(*shine);
  });
  for (int i = 1; i <= LevelCount; ++i) {
    // The last level has no key icon, matching the exclusion in InitLevelsSection.
    if (i != LevelCount)
      FadeGraphic(tw, FindInSection(_levelsSectionUi, "Level" + std::to_string(i) + "KeyIcon"), 0.0f,
                  ROADMAP_FAST_FADE);
    GameObject* box = FindInSection(_levelsSectionUi, "LevelBox" + std::to_string(i));
    FadeGraphic(tw, box, 0.0f, ROADMAP_FAST_FADE);
    if (TextLabel* label = box ? box->GetComponentInChildren<TextLabel>(true) : nullptr)
      tw.Fade(*label, 0.0f, ROADMAP_FAST_FADE);
  }
  if (GameObject* progress = FindInSection(_levelsSectionUi, "LevelProgress"))
    tw.Scale(progress->transform(), 0.0f, ROADMAP_BAR_HIDE_TIME);
  // The chest's fade decides when the roadmap goes inactive. It lasts as long as the other icon
  // fades and is started after them, so they have had their time.
  WhenFaded(FadeGraphic(tw, FindInSection(_levelsSectionUi, "ChestIcon"), 0.0f, ROADMAP_FAST_FADE), [self] {
    if (self) self->GuiActiveState(false, self->_levelsSectionUi.Get());
  });
}

// Controls hint.

void GUIManager::InitControlsSection() {
  // Shows the hint that fits ControllerType. The endless loops get ids here, and ControllerLoopIds
  // must list the same strings, because KillControlsSection finds the loops through them.
  GameObject* section = _controllerUi.Get();
  if (!section || section->activeSelf()) return;
  section->SetActive(true);
  auto& tw = tweens();
  GameObject* finger = FindInSection(_controllerUi, "Finger");
  switch (ControllerType) {
    case ControllerType::DragSideWays:
      // The finger sways between its current x and -85, easing at both ends.
      if (finger)
        tw.LocalMoveX(finger->transform(), SIDEWAYS_FINGER_X, ControllerUiFingerSpeed)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetId("fingerObjMove");
      // In a sequence Append waits for the step before it, so the arrow appears first and the
      // finger after it.
      tw.Sequence()
          .Append(FadeGraphic(tw, FindInSection(_controllerUi, "Arrow"), 1.0f, ControlSectionFadeInDuration))
          .Append(FadeGraphic(tw, finger, 1.0f, ControlSectionFadeInDuration));
      break;
    case ControllerType::DragFourWays:
      if (finger) {
        Transform& t = finger->transform();
        // The depth is kept and reused for the path points, which are given in two dimensions
        // only.
        const float z = t.localPosition().z;
        // Placed on the path's end point before the path starts, so the first round runs the same
        // way as the later ones.
        t.SetLocalPosition({FIGURE_EIGHT_START.x, FIGURE_EIGHT_START.y, z});
        t.SetLocalScale(Vector3::One() * FINGER_SCALE);
        std::vector<Vector3> path;
        for (Vector2 point : FIGURE_EIGHT) path.push_back({point.x, point.y, z});
        tw.LocalPath(t, std::move(path), FIGURE_EIGHT_PASS, engine::PathType::CatmullRom, FIGURE_EIGHT_RESOLUTION)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart)
            .SetId("DragFourWaysAnimSeq");
      }
      FadeGraphic(tw, finger, 1.0f, ControlSectionFadeInDuration);
      FadeGraphic(tw, FindInSection(_controllerUi, "Infinity"), 1.0f, ControlSectionFadeInDuration);
      break;
    case ControllerType::TapToStart:
      break;
    case ControllerType::HoldToPlay: {
      GameObject* text = FindInSection(_controllerUi, "Text");
      if (auto* label = text ? text->GetComponent<TextLabel>() : nullptr) label->SetText(ControllerUiTitle);
      if (finger) {
        Transform& t = finger->transform();
        Vector3 p = t.localPosition();
        t.SetLocalPosition({HOLD_FINGER_X, p.y, p.z});
        t.SetLocalScale(Vector3::One() * FINGER_SCALE);
        StartHoldToPlayLoop(*finger, FindInSection(_controllerUi, "Area"));
      }
      Ref<GUIManager> self(this);
      Ref<GameObject> textRef(text);
      // The pulse waits for the fade-in because both drive the text's alpha; started together,
      // they would fight over it.
      WhenFaded(FadeGraphic(tw, text, 1.0f, ControlSectionFadeInDuration), [self, textRef] {
        if (!self || !textRef) return;
        auto& service = self->tweens();
        FadeGraphic(service, textRef.Get(), TEXT_PULSE_ALPHA, ControlSectionFadeInDuration)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetId("TextAnimFade");
        service.Scale(textRef->transform(), TEXT_PULSE_SCALE, ControlSectionFadeInDuration)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetId("TextAnimScale");
      });
      FadeGraphic(tw, finger, 1.0f, ControlSectionFadeInDuration);
      break;
    }
    default:
      throw ArgumentOutOfRange("ControllerType");
  }
}

// One pass: press down, hold while the area grows, pause, release; then again from the start.
void GUIManager::StartHoldToPlayLoop(GameObject& finger, GameObject* area) {
  auto& tw = tweens();
  Transform& f = finger.transform();
  engine::Sequence pass = tw.Sequence();
  pass.Append(tw.LocalMoveY(f, HOLD_PRESS_Y, HOLD_STEP).SetEase(Ease::InOutSine));
  const float held = HOLD_STEP;
  pass.Insert(held, tw.LocalRotate(f, {-30, 0, 10}, HOLD_STEP).SetEase(Ease::InOutSine));
  pass.Insert(held, tw.Scale(f, HOLD_PRESSED_SCALE, HOLD_STEP).SetEase(Ease::InOutSine));
  if (area) {
    pass.Insert(held, tw.Scale(area->transform(), 1.0f, HOLD_AREA_GROW).SetEase(Ease::InOutSine));
    pass.Insert(held, FadeGraphic(tw, area, HOLD_AREA_ALPHA, HOLD_AREA_GROW).SetEase(Ease::InOutSine));
  }
  // Duration() has to be read here, before the release steps lengthen the sequence. Without an
  // area the longest step ends at 1.0 s, so the release starts at 1.375 s.
  const float released = pass.Duration() + HOLD_PAUSE;
  pass.Insert(released, tw.LocalRotate(f, {0, 0, 0}, HOLD_STEP).SetEase(Ease::InOutSine));
  pass.Insert(released, tw.LocalMoveY(f, HOLD_RELEASE_Y, HOLD_STEP).SetEase(Ease::InOutSine));
  pass.Insert(released, tw.Scale(f, FINGER_SCALE, HOLD_STEP).SetEase(Ease::InOutSine));
  // While it fades out, the area grows on from 1 to 1.25, so it seems to spread and dissolve. This
  // takes 0.75 s, longer than the finger's 0.5 s, and so sets the length of the pass.
  if (area) {
    pass.Insert(released, FadeGraphic(tw, area, 0.0f, HOLD_AREA_FADE_OUT).SetEase(Ease::InOutSine));
    pass.Insert(released,
                tw.Scale(area->transform(), HOLD_AREA_END_SCALE, HOLD_AREA_FADE_OUT).SetEase(Ease::InOutSine));
  }
  pass.SetId("HoldToPlayAnimSeq").SetLoops(-1, LoopType::Restart).SetDelay(HOLD_START_DELAY);
  _fingerSeq = pass;
}

// Lists the ids of the loops that InitControlsSection starts for the present ControllerType.
// TapToStart has no animation and gives an empty list; an unknown type throws.
std::vector<std::string> GUIManager::ControllerLoopIds() const {
  switch (ControllerType) {
    case ControllerType::DragSideWays:
      return {"fingerObjMove"};
    case ControllerType::DragFourWays:
      return {"DragFourWaysAnimSeq"};
    case ControllerType::TapToStart:
      return {};
    case ControllerType::HoldToPlay:
      return {"HoldToPlayAnimSeq", "TextAnimScale", "TextAnimFade"};
  }
  throw ArgumentOutOfRange("ControllerType");
}

void GUIManager::KillControlsSection() {
  GameObject* section = _controllerUi.Get();
  if (!section || !section->activeSelf()) return;
  // The ids are taken now and copied into the callback, so a change of ControllerType during the
  // fade does not make it stop the wrong loops.
  std::vector<std::string> loops = ControllerLoopIds();
  auto& tw = tweens();
  for (const char* name : {"Infinity", "Text", "Area", "Arrow"})
    FadeGraphic(tw, FindInSection(_controllerUi, name), 0.0f, CONTROLS_FADE_OUT);
  Ref<GUIManager> self(this);
  WhenFaded(FadeGraphic(tw, FindInSection(_controllerUi, "Finger"), 0.0f, CONTROLS_FADE_OUT), [self, loops] {
    if (!self) return;
    // The loops run on until the finger is invisible; rewinding them earlier would make it jump in
    // full view.
    for (const std::string& id : loops) self->KillObjAnimLoop(id);
    self->GuiActiveState(false, self->_controllerUi.Get());
  });
}

void GUIManager::KillObjAnimLoop(const std::string& animName) {
  // Rewinding puts the animated object back at its starting pose. It must come first, since after
  // the kill the id no longer finds the loop.
  auto& tw = tweens();
  tw.RewindId(animName);
  tw.KillId(animName);
}

// Dimming panel.

void GUIManager::DoDimBg(std::function<void()> doOnComplete) {
  // If the panel is missing or already shown, the method returns without calling doOnComplete, so
  // callers cannot count on it in those cases.
  GameObject* dim = _dimBgPanel.Get();
  if (!dim || dim->activeSelf()) return;
  dim->SetActive(true);
  // A panel with neither image nor label has nothing to fade, and doOnComplete then runs before
  // this call returns.
  WhenFaded(FadeGraphic(tweens(), dim, DimAmount, DimDuration), std::move(doOnComplete));
}

void GUIManager::KillDimBg() {
  GameObject* dim = _dimBgPanel.Get();
  if (!dim || !dim->activeSelf()) return;
  Ref<GUIManager> self(this);
  // The panel turns inactive only after the fade, so a DoDimBg call made in the meantime still
  // sees it as shown and does nothing.
  WhenFaded(FadeGraphic(tweens(), dim, 0.0f, DimDuration), [self] {
    if (self) self->GuiActiveState(false, self->_dimBgPanel.Get());
  });
}

}  // namespace game
