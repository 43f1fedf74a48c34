#include "scripts/menus/MenuKit.h"

#include <cmath>

#include "platform/display/Sprite.h"
#include "runtime/Convert.h"
#include "zorbyne/Engine.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/models/Font.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"

namespace scripts::menus {

const ByLanguage LANGUAGES = {"English", "Schinese", "Tchinese", "French",
                              "German",  "Japanese", "Portuguese", "Spanish"};

const char* localized(const std::string& language, const ByLanguage& texts) {
  for (std::size_t i = 0; i < LANGUAGES.size(); ++i)
    if (language == LANGUAGES[i]) return texts[i];
  return nullptr;
}

bool isTrue(const std::string& attribute) { return runtime::toBool(Script::getGameAttribute(attribute)); }

double numberOf(const std::string& attribute) { return Script::asNumber(Script::getGameAttribute(attribute)); }

std::string textOf(const std::string& attribute) { return runtime::toText(Script::getGameAttribute(attribute)); }

void writeGameAttribute(const std::string& attribute, const runtime::Dynamic& value) {
  Script::setGameAttribute(attribute, value);
}

std::string numberText(double value) { return runtime::formatNumber(value); }

std::string speedrunTimeText(double seconds, bool trimmed) {
  const std::string minutes = numberText(static_cast<double>(static_cast<std::int64_t>(std::floor(seconds / 60))));
  const double rest = std::fmod(seconds, 60);
  std::string secondsText = numberText(rest);
  if (trimmed && secondsText.size() > 5) secondsText.resize(5);
  return minutes + (rest < 10 ? ":0" : ":") + secondsText;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void playClick() { playOnChannel(CLICK_SOUND, CLICK_CHANNEL); }

void saveSettings() { Script::saveGame(SAVE, runtime::Dynamic()); }

void closePanels() {
  create(UPPER_PANEL, 0, -136, Script::FRONT);
  lastCreated()->shout("_customEvent_close", nullptr);
  create(LOWER_PANEL, 0, Script::getSceneHeight(), Script::FRONT);
  lastCreated()->shout("_customEvent_close", nullptr);
}

void bringCursorsToFront() {
  for (Actor& cursor : liveActorsOfType(CURSOR)) cursor.bringToFront();
}

void hoverUnderCursor(bool& mouseover) {
  mouseover = true;
  bringCursorsToFront();
}

void switchToScene(std::int32_t sceneID, const Script::TransitionPtr& leave, const Script::TransitionPtr& enter) {
  auto& scenes = runtime::notNull(zorbyne::models::GameModel::get()).scenes;
  auto it = scenes.find(sceneID);
  const auto& scene = runtime::notNull(it == scenes.end() ? nullptr : it->second.get());
  Script::switchScene(scene.getID(), leave, enter);
}

void fadeToScene(std::int32_t sceneID, double seconds, std::int32_t colour) {
  switchToScene(sceneID, Script::createFadeOut(seconds, colour), Script::createFadeIn(seconds, colour));
}

double textWidth(std::int32_t fontID, const std::string& text) {
  auto font = Script::getFont(fontID);
  const auto width = font ? font->getTextWidth(text) : std::nullopt;
  return width ? *width / zorbyne::Engine::SCALE : 0;
}

PictureRef textPicture(std::int32_t width, std::int32_t height, const std::string& text, std::int32_t fontID) {
  auto picture = std::make_shared<Picture>(zorbyne::behavior::ScriptImages::newImage(width, height));
  zorbyne::behavior::ScriptImages::drawTextOnImage(picture->data, text, 0, 0, Script::getFont(fontID));
  return picture;
}

ImageInstance instanceOf(const PictureRef& picture) {
  const auto& p = runtime::notNull(picture.get());
  return std::make_shared<zorbyne::graphics::BitmapWrapper>(std::make_shared<platform::display::Bitmap>(p.data));
}

}  // namespace scripts::menus
