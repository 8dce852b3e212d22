#include "ui/SaveNotice.h"

#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/GUIManager.h"

namespace game {

namespace {

constexpr const char* PANEL_SPRITE = "Canvas/panel_white";
constexpr const char* PANEL_COLOUR = "#1C1C28E0";
constexpr const char* TEXT_COLOUR = "#FFD166";
constexpr float TEXT_SIZE = 30.0f;
// Across the foot of the screen, clear of the coin counter and the pause button at the top; it
// catches no touches, so a drag that starts on it still steers.
constexpr Vector2 BANNER_SIZE{0.0f, 120.0f};
constexpr Vector2 BANNER_POSITION{0.0f, 108.0f};  // its centre, 48 above the foot
constexpr Vector2 TEXT_MARGIN{-56.0f, -24.0f};

Color Parsed(const char* html) {
  Color colour = Color::White();
  Color::TryParseHtml(html, colour);
  return colour;
}

// The banner lives in the safe area, clear of notches; a canvas without one holds it itself.
Transform& BannerParent(const GUIManager& gui) {
  Transform* safeArea = gui.transform().Find(GUIManager::SafeAreaName);
  return safeArea ? *safeArea : gui.transform();
}

GameObject* FindBanner(const GUIManager& gui) {
  Transform* banner = BannerParent(gui).Find(SaveNoticeObjName);
  return banner ? &banner->gameObject() : nullptr;
}

TextLabel* BannerText(const GameObject& banner) { return banner.GetComponentInChildren<TextLabel>(true); }

GameObject& MakeBanner(GUIManager& gui) {
  World& world = gui.GetWorld();
  GameObject* banner = world.CreateObject(SaveNoticeObjName, &BannerParent(gui));
  auto* rect = banner->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.04f, 0.0f}, {0.96f, 0.0f});
  rect->SetSizeDelta(BANNER_SIZE);
  rect->SetAnchoredPosition(BANNER_POSITION);
  auto* panel = banner->AddComponent<engine::Image>();
  panel->sprite = world.GetService<engine::Resources>().LoadSprite(PANEL_SPRITE);
  panel->type = engine::ImageType::Sliced;
  panel->SetColor(Parsed(PANEL_COLOUR));
  panel->raycastTarget = false;

  GameObject* line = world.CreateObject("SaveNoticeText", &banner->transform());
  auto* lineRect = line->AddComponent<engine::RectTransform>();
  lineRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  lineRect->SetSizeDelta(TEXT_MARGIN);
  auto* text = line->AddComponent<TextLabel>();
  text->SetFontSize(TEXT_SIZE);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetAlignment(engine::TextAlignment::Center);
  text->SetWordWrapping(true);
  // The reason comes from the disk's driver, not from us: shown as it is, never read as tags.
  text->SetRichText(false);
  text->SetColor(Parsed(TEXT_COLOUR));
  text->raycastTarget = false;

  world.LeaveOutOfStateHash(*banner);
  world.LeaveOutOfStateHash(*line);
  return *banner;
}

}  // namespace

void ShowSaveNotice(GUIManager& gui, const std::string& reason) {
  GameObject* banner = FindBanner(gui);
  if (!banner) banner = &MakeBanner(gui);
  if (TextLabel* text = BannerText(*banner)) text->SetText("Progress cannot be saved: " + reason + ". Retrying.");
  banner->SetActive(true);
}

void HideSaveNotice(GUIManager& gui) {
  if (GameObject* banner = FindBanner(gui)) banner->SetActive(false);
}

std::optional<std::string> SaveNoticeText(const GUIManager& gui) {
  const GameObject* banner = FindBanner(gui);
  if (!banner || !banner->activeInHierarchy()) return std::nullopt;
  const TextLabel* text = BannerText(*banner);
  return text ? std::optional<std::string>(text->text()) : std::nullopt;
}

}  // namespace game
