// The pack's "Switch Backgrounds": scene layers faded by where the view's centre is.
// Each entry names a rectangle of the scene and the opacities some layers fade to
// while the centre lies inside it; the first matching entry wins. A debug overlay
// draws the rectangles, the centre and the settings in use.
#pragma once

#include <memory>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

class Design_686_686_SwitchBackgrounds : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_686_686_SwitchBackgrounds)
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _BackgroundsList, "Backgrounds List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _DebugFont, "Debug Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _DebugPosition, "Debug Position", "5,5");
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _DebugText, "Debug Text", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DebugColors, "Debug Colors", defaultDebugColors());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);

  static runtime::ArrayRef defaultDebugColors();

  void init() override;

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);

 private:
  runtime::ArrayRef cached(const char* prefix, const std::string& entry) const;
  bool viewIsIn(const runtime::ArrayRef& camera) const;
  void applySettings(const std::string& entry);
  void drawRectangles(zorbyne::graphics::G& g);
  void drawSettings(zorbyne::graphics::G& g);
};

}  // namespace scripts
