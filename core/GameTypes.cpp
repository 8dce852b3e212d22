/*
 * Turns the game's enum values into readable names, one function and one switch per enum. The
 * names are string literals, so the returned pointers stay valid for the whole run and must not be
 * freed. A value outside the listed cases, such as one cast from a stray integer, ends in an
 * exception instead of a made-up name.
 */
#include "core/GameTypes.h"

namespace game {

const char* ProductTypeName(ProductType type) {
  // With no default case, compilers that check switches over enums can warn when a new enumerator
  // is left out.
  switch (type) {
    case ProductType::Meat: return "Meat";
    case ProductType::Fruit: return "Fruit";
    case ProductType::Dairy: return "Dairy";
    case ProductType::Snack: return "Snack";
    case ProductType::Drink: return "Drink";
    case ProductType::Food: return "Food";
  }
  throw ArgumentOutOfRange("type");
}

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::MainMenu: return "MainMenu";
    case GameState::InGame: return "InGame";
    case GameState::DeadStage: return "DeadStage";
    case GameState::WinStage: return "WinStage";
    case GameState::LevelMenu: return "LevelMenu";
  }
  throw ArgumentOutOfRange("state");
}

const char* CameraStateName(CameraState state) {
  switch (state) {
    case CameraState::Default: return "Default";
    case CameraState::Win: return "Win";
    case CameraState::Lose: return "Lose";
    case CameraState::Arcade: return "Arcade";
  }
  throw ArgumentOutOfRange("state");
}

// MainMenu, InGame and LevelMenu are also names of GameState values, so a printed name alone does
// not tell which enum it came from.
const char* UIStateName(UIState state) {
  switch (state) {
    case UIState::Preload: return "Preload";
    case UIState::MainMenu: return "MainMenu";
    case UIState::InGame: return "InGame";
    case UIState::FailLevel: return "FailLevel";
    case UIState::SuccessLevel: return "SuccessLevel";
    case UIState::LevelMenu: return "LevelMenu";
  }
  throw ArgumentOutOfRange("state");
}

const char* CustomerStateName(CustomerState state) {
  switch (state) {
    case CustomerState::Queue: return "Queue";
    case CustomerState::Shop: return "Shop";
    case CustomerState::GoBuyZone: return "GoBuyZone";
    case CustomerState::WaitAtBuyZone: return "WaitAtBuyZone";
    case CustomerState::Exit: return "Exit";
  }
  // Reached only when no case matched, since each case returns; a new state without a case here
  // would throw as soon as its name was asked for.
  throw ArgumentOutOfRange("state");
}

const char* MovementTypeName(MovementType type) {
  switch (type) {
    case MovementType::Slide: return "Slide";
    case MovementType::Drag: return "Drag";
  }
  throw ArgumentOutOfRange("type");
}

}  // namespace game
