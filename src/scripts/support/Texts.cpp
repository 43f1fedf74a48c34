/*
 * Answers two questions about a text, how it begins and how wide it is drawn, without keeping any
 * state.
 */
#include "scripts/support/Texts.h"

#include "zorbyne/behavior/Script.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/statics/EngineStatics.h"

namespace scripts {

// Searching backwards from position 0 tries that one place only, so a long text is not scanned; an
// empty prefix matches.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

double textWidth(FontId fontId, const std::string& text) {
  auto font = zorbyne::behavior::Script::getFont(fontId);
  const auto width = font ? font->getTextWidth(text) : std::nullopt;
  return width ? *width / zorbyne::EngineStatics::SCALE : 0;
}

}  // namespace scripts
