#include "scripts/flow/Design_387_387_PortalsManager.h"

#include "runtime/Registry.h"
#include "scripts/flow/FlowScripts.h"
#include "scripts/flow/FlowTables.h"
#include "scripts/flow/FlowToolkit.h"
#include "scripts/support/Ids.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace flow;
using zorbyne::behavior::ScriptImages;

namespace {

constexpr ActorTypeId PORTAL = 680;
constexpr ActorTypeId LABEL = 744;
constexpr ActorTypeId MARKER = 774;
constexpr ActorTypeId MARQUEE = 967;
// Where the marker waits while no portal is hovered.
constexpr double PARKED_X = -32;

}  // namespace

// "World_" + the key, as the script API's asBoolean reads it. A world whose first
// scene the game's data does not have yet stays locked, so its portal leads nowhere.
bool Design_387_387_PortalsManager::unlocked() {
  if (!Script::asBoolean(gameAttribute("World_" + _World.str()))) return false;
  const PortalWorld* row = portalWorldFor(_World.str());
  return !row || row->entryScene == 0 || sceneInGame(row->entryScene);
}

void Design_387_387_PortalsManager::init() {
  Actor& portal = self();
  portal.makeAlwaysSimulate();
  _ColorTransition = 0x6D1102;
  after(100, [this] { chooseLanguage(); });
  for (Actor& box : liveActorsOfType(MARQUEE)) {
    _MarqueeX = box.getScreenX();
    _MarqueeWidth = box.getWidth();
  }
  const std::string hub = Script::getCurrentSceneName();
  if (hub == "Z_Title") _MarqueeY = 90;
  if (hub == "Z_Title_Part_2") {
    _MarqueeY = 94;
    _ColorTransition = 0x320F70;
    portal.setAnimation("Locked_B");
    if (isTrue("Game_Conquered")) setGameAttribute("World_Balls", true);
  }
  if (hub == "Z_Title_Part_3") {
    _MarqueeY = 94;
    _ColorTransition = 0x2F1509;
    portal.setAnimation("Locked_C");
    if (isTrue("Game_Part_2_Conquered")) setGameAttribute("World_Revolve", true);
  }
  after(650, [this] { _Activated = true; });
  create(PORTAL_DECORATION, portal.getX() - 2, portal.getY() + 15, Script::BACK);
  setGameAttribute("World_Pits", true);
  if (attributeText("Portal_Highlight") == _World.str()) {
    for (Actor& cursor : liveActorsOfType(MENU_CURSOR)) {
      cursor.setX(portal.getXCenter());
      cursor.setY(portal.getYCenter());
    }
    create(LABEL, portal.getX() + 2, portal.getY() - 15, Script::FRONT);
  }
  every(100, [this] { resetMarks(); });
  after(10, [this] { showUnlockedLook(); });
  addWhenDrawingListener(nullptr, handler("_event_Drawing"));
  addListener(portal.whenUpdated, handler("_event_Updating"));
}

// An unlocked portal shows its world's animation, and 100 ms later its grey turns
// into the world's colour and its black into a light grey.
void Design_387_387_PortalsManager::showUnlockedLook() {
  if (!unlocked()) return;
  self().setAnimation(_World.str());
  if (const PortalWorld* w = portalWorldFor(_World.str())) {
    _ColorR = w->r;
    _ColorG = w->g;
    _ColorB = w->b;
  }
  imageOfSelf = ScriptImages::getImageForActor(&self());
  after(100, [this] {
    const std::int32_t colour = (whole(_ColorR) << 16) | (whole(_ColorG) << 8) | whole(_ColorB);
    ScriptImages::imageSwapColor(imageOfSelf, 0x636363, colour);
    ScriptImages::imageSwapColor(imageOfSelf, 0x000000, 0xC8C8C8);
  });
}

// Parks the marker; a portal still under the pointer or the cursor marks itself
// again later in the same step.
void Design_387_387_PortalsManager::resetMarks() {
  _Mouseover = false;
  for (Actor& marker : liveActorsOfType(MARKER)) {
    marker.moveToTop();
    marker.setAnimation("0");
    marker.setX(PARKED_X);
    marker.setY(0);
  }
}

void Design_387_387_PortalsManager::_event_Updating(double) {
  if (!behaviorEnabled() || !_Activated) return;
  Actor& portal = self();
  if (portal.isMouseOver() && !_Mouseover && !_Clicked) {
    // The pointer gives way to the cursor: it marks no portal while the marker is over
    // another. A locked portal is marked by neither, so it shows no name either: the box
    // and the marker never tell of two portals.
    if (markerPlace() != MarkerPlace::Elsewhere) _customEvent_hover_event();
  }
  if (portal.isMouseReleased() && !_Clicked) {
    _Clicked = true;
    _customEvent_click_event();
    after(2000, [this] { _Clicked = false; });
  }
}

void Design_387_387_PortalsManager::_customEvent_hover_event() {
  if (!_Activated || !unlocked()) return;
  _Mouseover = true;
  Actor& portal = self();
  for (Actor& marker : liveActorsOfType(MARKER)) {
    marker.setX(portal.getX() + 2);
    marker.setY(portal.getY() - 15);
    if (Script::getCurrentSceneName() == "Z_Title_Part_2") marker.setAnimation("B");
  }
  for (Actor& cursor : liveActorsOfType(MENU_CURSOR)) cursor.bringToFront();
  for (Actor& label : liveActorsOfType(LABEL)) label.disableActorDrawing();
}

// The box shows one name: that of the portal the marker stands over.
Design_387_387_PortalsManager::MarkerPlace Design_387_387_PortalsManager::markerPlace() {
  Actor& portal = self();
  MarkerPlace place = MarkerPlace::Parked;
  for (Actor& marker : liveActorsOfType(MARKER)) {
    if (marker.getX() == portal.getX() + 2 && marker.getY() == portal.getY() - 15) return MarkerPlace::Here;
    if (marker.getX() != PARKED_X) place = MarkerPlace::Elsewhere;
  }
  return place;
}

void Design_387_387_PortalsManager::_event_Drawing(runtime::Dynamic g, double, double) {
  if (!behaviorEnabled() || !_Activated || !_Mouseover || markerPlace() != MarkerPlace::Here) return;
  auto& drawing = runtime::notNull(runtime::castObject<zorbyne::graphics::G>(g));
  drawing.translateToScreen();
  drawing.setFont(Script::getFont(MENU_FONT));
  const double x = _MarqueeX + (_MarqueeWidth - textWidth(MENU_FONT, _WorldText)) * 0.5;
  drawing.drawString(_WorldText, x, _MarqueeY);
}

// A click is handled whatever the flags say: the cursor's click may come before the
// portals are active and after another launch.
void Design_387_387_PortalsManager::_customEvent_click_event() {
  if (!unlocked()) return;
  setGameAttribute("Track_Needs_To_Change", true);
  setGameAttribute("Track_Title_Pos", Script::getPositionForChannel(MUSIC_CHANNEL));
  Script::fadeOutSoundOnChannel(MUSIC_CHANNEL, 1.0);
  _Clicked = true;
  _Activated = false;
  for (Actor& portal : liveActorsOfType(PORTAL)) {
    auto* manager = dynamic_cast<Design_387_387_PortalsManager*>(behaviorScript(portal, "Portals_Manager"));
    if (manager) manager->_Activated = false;
  }
  for (Actor& label : liveActorsOfType(LABEL)) label.setX(-32);
  const PortalWorld* row = portalWorldFor(_World.str());
  if (!row || row->entryScene == 0 || !isTrue(std::string("World_") + row->key)) return;
  _customEvent_scene_change();
  const std::string key = row->key, prefix = row->prefix;
  const std::int32_t entry = row->entryScene;
  after(1000, [this, key, prefix, entry] { launch(key, prefix, entry); });
}

void Design_387_387_PortalsManager::_customEvent_scene_change() {
  playOnChannel(CLICK_SOUND, CLICK_CHANNEL);
  create(UPPER_PANEL, 0, -136, Script::FRONT);
  shoutTo(*lastCreated(), "close");
  create(LOWER_PANEL, 0, Script::getSceneHeight(), Script::FRONT);
  shoutTo(*lastCreated(), "close");
}

// Back to the level of the world last played, else to the world's first scene.
void Design_387_387_PortalsManager::launch(const std::string& key, const std::string& prefix, std::int32_t entryScene) {
  std::int32_t target = entryScene;
  if (attributeText("Recent_World") == prefix + key) {
    target = Script::getIDForScene(attributeText("Recent_Level"));
    if (target < 0) {
      zorbyne::utils::Log::warn("No scene is named " + attributeText("Recent_Level") +
                                "; the world starts from its first level");
      target = entryScene;
    }
  }
  fadeToScene(target, 0.25, _ColorTransition);
}

// ---- the world's name by language ----

void Design_387_387_PortalsManager::chooseLanguage() {
  const std::string language = attributeText("Language");
  for (std::size_t i = 0; i < LANGUAGES.size(); ++i)
    if (language == LANGUAGES[i]) nameIn(i);
}

void Design_387_387_PortalsManager::nameIn(std::size_t language) {
  if (_World.isNull()) return;
  if (const char* name = worldName(language, _World.str())) _WorldText = name;
}

void Design_387_387_PortalsManager::_customEvent_loc_english() { nameIn(0); }
void Design_387_387_PortalsManager::_customEvent_loc_schinese() { nameIn(1); }
void Design_387_387_PortalsManager::_customEvent_loc_tchinese() { nameIn(2); }
void Design_387_387_PortalsManager::_customEvent_loc_french() { nameIn(3); }
void Design_387_387_PortalsManager::_customEvent_loc_german() { nameIn(4); }
void Design_387_387_PortalsManager::_customEvent_loc_japanese() { nameIn(5); }
void Design_387_387_PortalsManager::_customEvent_loc_portuguese() { nameIn(6); }
void Design_387_387_PortalsManager::_customEvent_loc_spanish() { nameIn(7); }
void Design_387_387_PortalsManager::_customEvent_loc_brazilian() { nameIn(6); }
void Design_387_387_PortalsManager::_customEvent_loc_latam() { nameIn(7); }

void registerPortalsManager(runtime::Registry& registry) { registry.addAll<Design_387_387_PortalsManager>(); }

}  // namespace scripts
