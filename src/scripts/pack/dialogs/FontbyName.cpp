// "Font by Name": a lookup in the data's resources by name.
#include "scripts/pack/dialogs/FontbyName.h"

#include "zorbyne/behavior/ScriptContent.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

std::shared_ptr<zorbyne::models::Font> Design_671_671_FontbyName::_customBlock_FontbyName(const Text& name) {
  return zorbyne::behavior::content::resourceNamed<zorbyne::models::Font>(pack::textOf(name));
}

}  // namespace scripts
