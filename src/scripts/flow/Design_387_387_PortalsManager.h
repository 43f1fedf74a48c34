// The actor behaviour "Portals_Manager" of each world portal in the three hubs: the
// unlocked look in the world's colour, the hover marker and the world's name in the
// player's language, the launch of the world, and the unlocks and highlight at start.
#pragma once

#include <memory>

#include "scripts/support/Support.h"

namespace platform::bitmap {
// Only a shared_ptr to this type is held below, which compiles with the declaration alone; code
// that reads or recolours the pixels needs the full class.
class BitmapData;
}

namespace scripts {

class Design_387_387_PortalsManager : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_387_387_PortalsManager)
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _ImageOfSelf, "Image_Of_Self", nullptr);
  // The three channels are kept apart and start at 0, 0, 0, which is black. The rows of
  // PORTAL_WORLDS in FlowTables.cpp end in the same three numbers, for example 153, 107, 7 for
  // Pits.
  SKV_SCRIPT_ATTRIBUTE(double, _ColorR, "Color_R", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ColorG, "Color_G", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ColorB, "Color_B", 0);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _ColorTransition, "Color_Transition", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _LatestPortalHighlight, "Latest_Portal_Highlight", false);
  SKV_SCRIPT_ATTRIBUTE(double, _MarqueeXOffset, "Marquee_X_Offset", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MarqueeY, "Marquee_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activated, "Activated", false);
  SKV_SCRIPT_ATTRIBUTE(double, _MarqueeX, "Marquee_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MarqueeWidth, "Marquee_Width", 0);
  // The default is not empty, so a test for an empty text cannot tell whether a name has been set
  // yet.
  SKV_SCRIPT_ATTRIBUTE(Text, _WorldText, "World_Text", "blah");

  void init() override;

  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
  void _customEvent_scene_change();
  SKV_METHOD(_customEvent_scene_change);
  void _event_Updating(double elapsed);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(runtime::Dynamic g, double x, double y);
  SKV_METHOD(_event_Drawing);

  // The world's name in one language.
  void _customEvent_loc_english();
  SKV_METHOD(_customEvent_loc_english);
  void _customEvent_loc_schinese();
  SKV_METHOD(_customEvent_loc_schinese);
  void _customEvent_loc_tchinese();
  SKV_METHOD(_customEvent_loc_tchinese);
  void _customEvent_loc_french();
  SKV_METHOD(_customEvent_loc_french);
  void _customEvent_loc_german();
  SKV_METHOD(_customEvent_loc_german);
  void _customEvent_loc_japanese();
  SKV_METHOD(_customEvent_loc_japanese);
  void _customEvent_loc_portuguese();
  SKV_METHOD(_customEvent_loc_portuguese);
  void _customEvent_loc_spanish();
  SKV_METHOD(_customEvent_loc_spanish);
  // The name table in FlowTables.cpp has English and seven further languages; this one and latam
  // have no column of their own there.
  void _customEvent_loc_brazilian();
  SKV_METHOD(_customEvent_loc_brazilian);
  void _customEvent_loc_latam();
  SKV_METHOD(_customEvent_loc_latam);

  // The portal's frame image taken for recolouring.
  std::shared_ptr<platform::bitmap::BitmapData> imageOfSelf;

 private:
  // "Not here" is split into two answers, so code that branches on the place has three cases to
  // cover.
  enum class MarkerPlace { Parked, Here, Elsewhere };
  MarkerPlace markerPlace();
  bool unlocked();
  void chooseLanguage();
  // worldName in FlowTables.cpp counts languages from 0 for English to 7 for Spanish, in the order
  // of the NAMES columns.
  void nameIn(std::size_t language);
  void showUnlockedLook();
  void resetMarks();
  // The arguments have the form of the first three values of a PORTAL_WORLDS row, such as "Balls",
  // "y_" and 117.
  void launch(const std::string& key, const std::string& prefix, std::int32_t entryScene);
};

}  // namespace scripts
