// "Dialog Interface": presets, named sets of settings given as "key=>value|..." texts,
// parsed once at set-up and applied by name.
#include "scripts/pack/dialogs/DialogInterface.h"

#include <functional>

#include "scripts/pack/dialogs/FontbyName.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

using Setter = std::function<void(Design_676_676_DialogInterface&, const Dynamic&)>;

// Turns preset texts into field values of a dialog. Each helper here makes a setter from a pointer
// to a field: the setter converts a loosely typed value and stores it in the dialog it is given. A
// table pairs setting names with such setters. parsePresets first replaces each preset's text with
// a map of its pairs; DialogPreset then looks a preset up, runs the matching setter for each entry
// and lets splitSettings follow once all are stored. Applying relies on that parsing, since an
// entry that is still text is not accepted as a preset.
Setter asText(Text Design_676_676_DialogInterface::*field) {
  return [field](auto& d, const Dynamic& v) { d.*field = Text(textOf(v)); };
}
// Works for fields held as double, including whole-number settings such as "Layer ID"; placeCanvas
// and dialogLayer cut the fraction off where an integer is needed.
Setter asNumberOf(double Design_676_676_DialogInterface::*field) {
  return [field](auto& d, const Dynamic& v) { d.*field = asNumber(v); };
}
Setter asSwitch(bool Design_676_676_DialogInterface::*field) {
  return [field](auto& d, const Dynamic& v) { d.*field = asBoolean(v); };
}
Setter asSound(Design_676_676_DialogInterface::SoundRef Design_676_676_DialogInterface::*field) {
  return [field](auto& d, const Dynamic& v) {
    // The text "No Sound" clears the field, which lets a preset silence a sound that was set
    // before; any other text is looked up as a sound's name.
    d.*field = textOf(v) == "No Sound" ? nullptr : Script::getSoundByName(textOf(v));
  };
}
Setter asFont(Design_676_676_DialogInterface::FontRef Design_676_676_DialogInterface::*field) {
  return [field](auto& d, const Dynamic& v) {
    const std::string name = textOf(v);
    // The font is found by its name through the FontbyName block, so a preset text never holds a
    // font itself.
    d.*field = Design_671_671_FontbyName::_customBlock_FontbyName(name);
  };
}
Setter asActorType(Design_676_676_DialogInterface::ActorTypeRef Design_676_676_DialogInterface::*field) {
  return [field](auto& d, const Dynamic& v) { d.*field = Script::getActorTypeByName(textOf(v)); };
}
Setter asColour(std::int32_t Design_676_676_DialogInterface::*field) {
  // The colour is written as numbers with commas between them, and colourOf reads them from index
  // 0 on.
  return [field](auto& d, const Dynamic& v) { d.*field = colourOf(split(textOf(v), ","), 0); };
}

// Ties the exact name used in a preset text to the action that stores its value. The name is
// compared whole, so a different spelling or letter case does not match.
struct PresetKey {
  const char* key;
  Setter set;
};

// The keys in the order each key of a preset is compared with them.
const std::vector<PresetKey>& presetKeys() {
  // Built at the first call and kept for later ones. The setters hold pointers to members and no
  // dialog, so the one table serves every instance. A new setting can be preset only once it has a
  // row here.
  static const std::vector<PresetKey> keys{
      {"Use Controls", asSwitch(&Design_676_676_DialogInterface::_UseControls)},
      {"Draw Mode", asText(&Design_676_676_DialogInterface::_DrawMode)},
      {"Dialog Canvas Size", asText(&Design_676_676_DialogInterface::_DialogCanvasSize)},
      {"Dialog Position", asText(&Design_676_676_DialogInterface::_DialogPosition)},
      {"Dialog Opacity", asNumberOf(&Design_676_676_DialogInterface::_DialogOpacity)},
      {"Dialog Canvas Origin Point", asText(&Design_676_676_DialogInterface::_DialogCanvasOriginPoint)},
      {"Pop Timer", asNumberOf(&Design_676_676_DialogInterface::_PopTimer)},
      {"Pop Style", asText(&Design_676_676_DialogInterface::_PopStyle)},
      {"Pop In Sound", asSound(&Design_676_676_DialogInterface::_PopInSound)},
      {"Layer ID", asNumberOf(&Design_676_676_DialogInterface::_LayerID)},
      {"Text X and Y Positions", asText(&Design_676_676_DialogInterface::_TextXandYPositions)},
      {"Text Character Offsets", asText(&Design_676_676_DialogInterface::_TextCharacterOffsets)},
      {"Character Name", asText(&Design_676_676_DialogInterface::_CharacterName)},
      {"Name X and Y Positions", asText(&Design_676_676_DialogInterface::_NameXandYPositions)},
      {"Name Font", asFont(&Design_676_676_DialogInterface::_NameFont)},
      {"Dialog Font", asFont(&Design_676_676_DialogInterface::_DialogFont)},
      {"Max Length", asNumberOf(&Design_676_676_DialogInterface::_MaxLength)},
      {"Line Space", asNumberOf(&Design_676_676_DialogInterface::_LineSpace)},
      {"Maximum Amount of Lines", asNumberOf(&Design_676_676_DialogInterface::_MaximumAmountofLines)},
      {"Single Window", asSwitch(&Design_676_676_DialogInterface::_SingleWindow)},
      {"Delay Between Characters", asText(&Design_676_676_DialogInterface::_DelaysBetweenCharacters)},
      {"Sound per Character", asSound(&Design_676_676_DialogInterface::_SoundperCharacter)},
      {"Finish Drawing Sound", asSound(&Design_676_676_DialogInterface::_FinishDrawingSound)},
      {"Next Window Sound", asSound(&Design_676_676_DialogInterface::_NextWindowSound)},
      {"Close Dialog Sound", asSound(&Design_676_676_DialogInterface::_CloseDialogSound)},
      {"List of Sounds", asText(&Design_676_676_DialogInterface::_ListofSounds)},
      {"Create Next Dialog Indicator", asSwitch(&Design_676_676_DialogInterface::_CreateNextDialogIndicator)},
      {"Next Dialog Indicator", asActorType(&Design_676_676_DialogInterface::_NextDialogIndicator)},
      {"Indicator X and Y Positions", asText(&Design_676_676_DialogInterface::_IndicatorXandYPositions)},
      {"Use Portrait", asSwitch(&Design_676_676_DialogInterface::_UsePortrait)},
      {"Portrait Type", asActorType(&Design_676_676_DialogInterface::_PortraitType)},
      {"Portrait X and Y Positions", asText(&Design_676_676_DialogInterface::_PortraitXandYPositions)},
      {"Idle Animation", asText(&Design_676_676_DialogInterface::_IdleAnimation)},
      {"Speaking Animation", asText(&Design_676_676_DialogInterface::_SpeakingAnimation)},
      {"Background Actor Type", asActorType(&Design_676_676_DialogInterface::_BackgroundActorType)},
      {"Background Type", asText(&Design_676_676_DialogInterface::_BackgroundType)},
      {"Dialog Box Image", asText(&Design_676_676_DialogInterface::_DialogBoxImage)},
      {"Background Color", asColour(&Design_676_676_DialogInterface::_BackgroundColor)},
      {"Background Margin", asText(&Design_676_676_DialogInterface::_BackgroundMargin)},
      {"Box Dimensions", asText(&Design_676_676_DialogInterface::_BoxDimensions)},
      {"Background Position", asText(&Design_676_676_DialogInterface::_BackgroundPosition)},
      {"Name Background Color", asColour(&Design_676_676_DialogInterface::_NameBackgroundColor)},
      {"Name Background Margin", asText(&Design_676_676_DialogInterface::_NameBackgroundMargin)},
      {"Name Box Dimensions", asText(&Design_676_676_DialogInterface::_NameBoxDimensions)},
  };
  return keys;
}

}  // namespace

void Design_676_676_DialogInterface::parsePresets() {
  // Without a map of presets there is nothing to parse, and the loop below would use a null map.
  if (!_DialogPresets) return;
  for (const std::string& name : _DialogPresets->keys()) {
    _DummyMap = newMap();
    // "Pop Timer=>30|Pop Style=>Full" gives two pairs, stored as "Pop Timer" with "30" and "Pop
    // Style" with "Full". A value therefore cannot hold "|" itself.
    const ArrayRef pairs = split(textOf(_DialogPresets->get(name)), "|");
    for (const Dynamic& pair : *pairs) {
      const ArrayRef kv = split(textOf(pair), "=>");
      // Only the first two pieces count, so a second "=>" in a pair cuts its value short. When a
      // key comes twice, the later pair replaces the earlier one.
      _DummyMap->set(pieceText(kv, 0), piece(kv, 1));
    }
    // The parsed map takes the place of the text under the same name. A copy is stored because
    // _DummyMap is a work field that DialogPreset and characterMotion also assign.
    _DialogPresets->set(name, copyMap(_DummyMap));
  }
}

void Design_676_676_DialogInterface::_customBlock_DialogPreset(const Text& presetName) {
  const MapRef preset = mapOf(entryOf(_DialogPresets, textOf(presetName)));
  if (!preset) {
    // An entry written after set-up as anything but a map counts as no preset.
    invalidKey("Dialog Preset", textOf(presetName), self(), *this, "_customBlock_DialogPreset");
    // Leaving here keeps all settings as they were, since none has been stored yet.
    return;
  }
  // The loop runs over a copy, so the preset kept in _DialogPresets stays as it is and can be
  // applied again.
  _DummyMap = copyMap(preset);
  for (const auto& [key, value] : _DummyMap->entries())
    for (const PresetKey& k : presetKeys())
      if (key == k.key) {
        // Only fields named in the preset change; the others keep their present values, so presets
        // can be laid over one another. A key without a row in the table is passed over.
        k.set(*this, value);
        break;
      }
  // Comes after the loop so that it works on the complete new settings, whatever order the map
  // gave its entries in.
  splitSettings(true);
}

}  // namespace scripts
