#pragma once

#include "core/DuoBehaviour.h"

namespace game {

// Owns the player's level number and the level template it plays, and reports level starts
// and ends to analytics and the saved progress.
class LevelManager : public DuoBehaviour {
 public:
  int numLevels = 1;
  int numSkipLevels = 1;

  int currentLevel() const { return currentLevel_; }
  void SetCurrentLevel(int level) { currentLevel_ = level; }
  int templateLevel() const { return templateLevel_; }
  void SetTemplateLevel(int level) { templateLevel_ = level; }

  void InitWithLevel(int level);
  // The first numLevels levels play their own templates; after that the templates past the
  // first numSkipLevels repeat in a cycle.
  int GetTemplateLevelToPlay(int level) const;
  void OnLevelStart();
  void OnLevelSuccess(bool shouldIncreaseUnlockProgress);
  void OnLevelFail();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int currentLevel_ = 0;
  int templateLevel_ = 0;
};

}  // namespace game
