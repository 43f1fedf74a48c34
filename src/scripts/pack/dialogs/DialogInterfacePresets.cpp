// "Dialog Interface": presets, named sets of settings given as "key=>value|..." texts,
// parsed once at set-up and applied by name.
#include "scripts/pack/dialogs/DialogInterface.h"

#include <functional>

#include "scripts/pack/dialogs/FontbyName.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using Dialog = Design_676_676_DialogInterface;

namespace {

using Setter = std::function<void(Dialog&, const Dynamic&)>;

Setter asText(Text Dialog::*field) {
  return [field](Dialog& d, const Dynamic& v) { d.*field = Text(textOf(v)); };
}
Setter asNumberOf(double Dialog::*field) {
  return [field](Dialog& d, const Dynamic& v) { d.*field = asNumber(v); };
}
Setter asSwitch(bool Dialog::*field) {
  return [field](Dialog& d, const Dynamic& v) { d.*field = asBoolean(v); };
}
Setter asSound(Dialog::SoundRef Dialog::*field) {
  return [field](Dialog& d, const Dynamic& v) {
    d.*field = textOf(v) == "No Sound" ? nullptr : Script::getSoundByName(textOf(v));
  };
}
Setter asFont(Dialog::FontRef Dialog::*field) {
  return [field](Dialog& d, const Dynamic& v) {
    d.*field = Design_671_671_FontbyName::_customBlock_FontbyName(textOf(v));
  };
}
Setter asActorType(Dialog::ActorTypeRef Dialog::*field) {
  return [field](Dialog& d, const Dynamic& v) { d.*field = Script::getActorTypeByName(textOf(v)); };
}
Setter asColour(std::int32_t Dialog::*field) {
  return [field](Dialog& d, const Dynamic& v) { d.*field = colourOf(split(textOf(v), ","), 0); };
}

struct PresetKey {
  const char* key;
  Setter set;
};

// The keys in the order each key of a preset is compared with them.
const std::vector<PresetKey>& presetKeys() {
  static const std::vector<PresetKey> keys{
      {"Use Controls", asSwitch(&Dialog::_UseControls)},
      {"Draw Mode", asText(&Dialog::_DrawMode)},
      {"Dialog Canvas Size", asText(&Dialog::_DialogCanvasSize)},
      {"Dialog Position", asText(&Dialog::_DialogPosition)},
      {"Dialog Opacity", asNumberOf(&Dialog::_DialogOpacity)},
      {"Dialog Canvas Origin Point", asText(&Dialog::_DialogCanvasOriginPoint)},
      {"Pop Timer", asNumberOf(&Dialog::_PopTimer)},
      {"Pop Style", asText(&Dialog::_PopStyle)},
      {"Pop In Sound", asSound(&Dialog::_PopInSound)},
      {"Layer ID", asNumberOf(&Dialog::_LayerID)},
      {"Text X and Y Positions", asText(&Dialog::_TextXandYPositions)},
      {"Text Character Offsets", asText(&Dialog::_TextCharacterOffsets)},
      {"Character Name", asText(&Dialog::_CharacterName)},
      {"Name X and Y Positions", asText(&Dialog::_NameXandYPositions)},
      {"Name Font", asFont(&Dialog::_NameFont)},
      {"Dialog Font", asFont(&Dialog::_DialogFont)},
      {"Max Length", asNumberOf(&Dialog::_MaxLength)},
      {"Line Space", asNumberOf(&Dialog::_LineSpace)},
      {"Maximum Amount of Lines", asNumberOf(&Dialog::_MaximumAmountofLines)},
      {"Single Window", asSwitch(&Dialog::_SingleWindow)},
      {"Delay Between Characters", asText(&Dialog::_DelaysBetweenCharacters)},
      {"Sound per Character", asSound(&Dialog::_SoundperCharacter)},
      {"Finish Drawing Sound", asSound(&Dialog::_FinishDrawingSound)},
      {"Next Window Sound", asSound(&Dialog::_NextWindowSound)},
      {"Close Dialog Sound", asSound(&Dialog::_CloseDialogSound)},
      {"List of Sounds", asText(&Dialog::_ListofSounds)},
      {"Create Next Dialog Indicator", asSwitch(&Dialog::_CreateNextDialogIndicator)},
      {"Next Dialog Indicator", asActorType(&Dialog::_NextDialogIndicator)},
      {"Indicator X and Y Positions", asText(&Dialog::_IndicatorXandYPositions)},
      {"Use Portrait", asSwitch(&Dialog::_UsePortrait)},
      {"Portrait Type", asActorType(&Dialog::_PortraitType)},
      {"Portrait X and Y Positions", asText(&Dialog::_PortraitXandYPositions)},
      {"Idle Animation", asText(&Dialog::_IdleAnimation)},
      {"Speaking Animation", asText(&Dialog::_SpeakingAnimation)},
      {"Background Actor Type", asActorType(&Dialog::_BackgroundActorType)},
      {"Background Type", asText(&Dialog::_BackgroundType)},
      {"Dialog Box Image", asText(&Dialog::_DialogBoxImage)},
      {"Background Color", asColour(&Dialog::_BackgroundColor)},
      {"Background Margin", asText(&Dialog::_BackgroundMargin)},
      {"Box Dimensions", asText(&Dialog::_BoxDimensions)},
      {"Background Position", asText(&Dialog::_BackgroundPosition)},
      {"Name Background Color", asColour(&Dialog::_NameBackgroundColor)},
      {"Name Background Margin", asText(&Dialog::_NameBackgroundMargin)},
      {"Name Box Dimensions", asText(&Dialog::_NameBoxDimensions)},
  };
  return keys;
}

MapRef copyOf(const MapRef& map) {
  MapRef copy = newMap();
  if (map)
    for (const auto& [k, v] : map->entries()) copy->set(k, v);
  return copy;
}

}  // namespace

void Dialog::parsePresets() {
  if (!_DialogPresets) return;
  for (const std::string& name : _DialogPresets->keys()) {
    _DummyMap = newMap();
    const ArrayRef pairs = split(textOf(_DialogPresets->get(name)), "|");
    for (const Dynamic& pair : *pairs) {
      const ArrayRef kv = split(textOf(pair), "=>");
      _DummyMap->set(pieceText(kv, 0), piece(kv, 1));
    }
    _DialogPresets->set(name, copyOf(_DummyMap));
  }
}

void Dialog::_customBlock_DialogPreset(const Text& presetName) {
  const MapRef preset = mapOf(entryOf(_DialogPresets, textOf(presetName)));
  if (!preset) {
    // An entry written after set-up as anything but a map counts as no preset.
    invalidKey("Dialog Preset", textOf(presetName), self(), *this, "_customBlock_DialogPreset");
    return;
  }
  _DummyMap = copyOf(preset);
  for (const auto& [key, value] : _DummyMap->entries())
    for (const PresetKey& k : presetKeys())
      if (key == k.key) {
        k.set(*this, value);
        break;
      }
  splitSettings(true);
}

}  // namespace scripts
