#include "scripts/support/GameAttributes.h"

#include "runtime/Convert.h"
#include "zorbyne/behavior/Script.h"

namespace scripts {

using runtime::Dynamic;
using zorbyne::behavior::Script;

Dynamic gameAttribute(const std::string& name) { return Script::getGameAttribute(name); }

void setGameAttribute(const std::string& name, const Dynamic& value) { Script::setGameAttribute(name, value); }

bool countsAsTrue(const Dynamic& value) {
  if (value.isNull()) return false;
  if (value.isBool()) return value.getBool();
  if (value.isNumber()) return value.getFloat() != 0;
  return true;
}

bool isTrue(const std::string& name) { return countsAsTrue(gameAttribute(name)); }

bool isNonZero(const std::string& name) { return runtime::toBool(gameAttribute(name)); }

double numberOf(const std::string& name) { return Script::asNumber(gameAttribute(name)); }

std::string attributeText(const std::string& name) { return runtime::toText(gameAttribute(name)); }

}  // namespace scripts
