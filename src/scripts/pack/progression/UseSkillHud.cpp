// "Use Skill": the HUD. Each display entry shows its skill as an icon actor whose
// animation is named after the skill, and its name on a text canvas; a debug list
// shows the known skills.
#include "scripts/pack/progression/UseSkill.h"

#include "runtime/Convert.h"
#include "scripts/pack/HudCanvas.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

// Lays out, creates, draws and removes the skill display, with canvas() bundling the fields the
// text canvas works on. layOut runs once in the set-up and stores the positions in
// _BehaviorSplitValues; creation reads the icon positions from there, and drawing reads the text
// positions. Each drawing asks skillOfEntry what an entry shows now, so the display follows the
// selection and the shortcuts without being told of changes. _DisplayCreated guards creation and
// removal, and the HUD can be created again after it was removed, because the positions remain.
pack::HudCanvas Design_688_688_UseSkill::canvas() {
  return {_BehaviorSplitValues, _CanvasDimensions, _CanvasPosition, _UsedX, _UsedY, _DisplayImage, _DisplayInstance};
}

// The positions, computed once: later changes to the display settings are not read.
void Design_688_688_UseSkill::layOut() {
  canvas().measure();
  const double screenW = Script::getScreenWidth(), screenH = Script::getScreenHeight();
  if (!_SkillDisplayMap) return;
  for (const std::string& k : _SkillDisplayMap->keys()) {
    ArrayRef parts = split(textOf(_SkillDisplayMap->get(k)), "|");
    // The text is replaced by its parts, and creation and drawing expect this list when they look
    // for "-".
    _SkillDisplayMap->set(k, parts);
    if (pieceText(parts, 0) != "-") {
      ArrayRef i = split(pieceText(parts, 0), ",");
      _BehaviorSplitValues->set(k + "Icon", i);
      // A fraction of the screen plus an offset in each direction: "0.5,-16,1,-40" on a screen of
      // 640 by 480 gives x = 320 - 16 = 304 and y = 480 - 40 = 440.
      _BehaviorSplitValues->set(k + "IconX", pieceNumber(i, 0) * screenW + pieceNumber(i, 1));
      _BehaviorSplitValues->set(k + "IconY", pieceNumber(i, 2) * screenH + pieceNumber(i, 3));
    }
    if (pieceText(parts, 1) != "-") {
      ArrayRef t = split(pieceText(parts, 1), ",");
      _BehaviorSplitValues->set(k + "Text", t);
      // Text positions are taken the same way, but from _UsedX and _UsedY instead of the screen,
      // which is why the canvas is measured first.
      _BehaviorSplitValues->set(k + "TextX", pieceNumber(t, 0) * _UsedX + pieceNumber(t, 1));
      _BehaviorSplitValues->set(k + "TextY", pieceNumber(t, 2) * _UsedY + pieceNumber(t, 3));
      _BehaviorSplitValues->set(k + "Margin", pieceNumber(t, 4));
    }
  }
}

void Design_688_688_UseSkill::_customEvent_CreateHUD() {
  // A second call while the HUD exists does nothing; it would otherwise replace the icon map and
  // lose hold of the actors in it.
  if (_DisplayCreated || !_SkillDisplayMap || _SkillDisplayMap->empty()) return;
  _DisplayCreated = true;
  _CreatedIconsMap = newMap();
  for (const std::string& k : _SkillDisplayMap->keys()) {
    // An entry without an icon gets no place in _CreatedIconsMap but can still show its text.
    if (pieceText(listOf(_SkillDisplayMap->get(k)), 0) == "-" || !_IconType) continue;
    Actor* icon = Script::createRecycledActor(_IconType, asNumber(entryOf(_BehaviorSplitValues, k + "IconX")),
                                              asNumber(entryOf(_BehaviorSplitValues, k + "IconY")), Script::FRONT);
    if (!icon) continue;
    // The positions were computed from the screen's size, so the icon must stay with the screen
    // and not with the scene.
    icon->anchorToScreen();
    _IconActor = icon;
    _CreatedIconsMap->set(k, Dynamic(icon));
  }
  // The canvas keeps the size the layout measured.
  canvas().show();
}

void Design_688_688_UseSkill::_customEvent_KillHUD() {
  if (!_DisplayCreated) return;
  if (_CreatedIconsMap)
    for (const auto& [k, icon] : *_CreatedIconsMap) {
      // An icon may have gone by other means since it was made, so only those still present are
      // recycled.
      ActorRef each = ActorRef::fromDynamic(icon);
      if (isPresent(each)) Script::recycleActor(each.get());
    }
  _IconActor = nullptr;
  _CreatedIconsMap = newMap();
  _DisplayCreated = false;
  canvas().remove();
}

// The skill an entry shows, or the empty text for none.
std::string Design_688_688_UseSkill::skillOfEntry(const std::string& key) {
  // The entry "[Selected]" follows the slot. Other entries are named after a control in
  // _SkillInputs, and show its skill only while that skill is selectable.
  if (key == "[Selected]") return textOf(_SkillSlot) == "null" ? std::string() : textOf(_SkillSlot);
  const Dynamic skill = entryOf(_SkillInputs, key);
  if (skill.isNull() || !listContains(_FilteredSkillList, skill)) return {};
  return textOf(skill);
}

void Design_688_688_UseSkill::_event_Drawing(Ref<zorbyne::graphics::G> g, double, double) {
  if (!behaviorEnabled()) return;
  if (_DisplayCreated && _SkillDisplayMap && !_SkillDisplayMap->empty()) {
    // The names are drawn into a picture that lasts from one drawing to the next, so without
    // clearing it a new name would be drawn over the old one.
    if (_DisplayImage) ScriptImages::clearImage(_DisplayImage.picture());
    for (const std::string& k : _SkillDisplayMap->keys()) {
      const std::string skill = skillOfEntry(k);
      ActorRef icon = ActorRef::fromDynamic(entryOf(_CreatedIconsMap, k));
      if (hasKey(_CreatedIconsMap, k) && isPresent(icon)) {
        _IconActor = icon;
        // The icon is brought up to date before the text is considered, so entries with no text,
        // or with no skill, still get their animation.
        icon->setAnimation(skill.empty() ? textOf(_NoSkillAnimation) : skill);
      }
      if (pieceText(listOf(_SkillDisplayMap->get(k)), 1) == "-" || !_DisplayImage || skill.empty() || !_SkillFont)
        continue;
      const std::string name = skillName(skill);
      const double w = textWidthOf(_SkillFont, name);
      // The margin is a share of the name's width: for a name 80 wide at TextX 200, 0 starts it at
      // 200, 0.5 centres it by starting at 160, and 1 ends it at 200.
      const double x = asNumber(entryOf(_BehaviorSplitValues, k + "TextX")) -
                       asNumber(entryOf(_BehaviorSplitValues, k + "Margin")) * w;
      ScriptImages::drawTextOnImage(_DisplayImage.picture(), name, whole(x),
                                    whole(asNumber(entryOf(_BehaviorSplitValues, k + "TextY"))), _SkillFont);
    }
  }
  if (!_Debug) return;
  g->translateToScreen();
  Script::setDrawingLayerToSceneLayer();
  g->setFont(_DebugFont);
  g->alpha = 1;
  ArrayRef d = splitCached(_BehaviorSplitValues, textOf(_DebugPosition), ",");
  // Measured after the font is set, since the line height comes from the current font. At position
  // "10,20" with a height of 16, the third skill is drawn at y = 20 + 2 * 16 = 52.
  const double h = lineHeightOf(g->font);
  for (std::size_t i = 0; i < _KnownSkills->size(); ++i)
    g->drawString(textOf((*_KnownSkills)[i]), pieceNumber(d, 0), pieceNumber(d, 1) + static_cast<double>(i) * h);
}

}  // namespace scripts
