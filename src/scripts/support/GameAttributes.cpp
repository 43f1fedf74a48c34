/*
 * Reads attributes through gameAttribute and turns the value into a truth, a number or a text,
 * each reader with its own rule for absent ones. oneMore neither reads nor stores an attribute: it
 * takes a count and returns the next.
 */
#include "scripts/support/GameAttributes.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/Convert.h"
#include "runtime/KeptBuffer.h"
#include "zorbyne/behavior/Script.h"

namespace scripts {

using runtime::Dynamic;
using zorbyne::behavior::Script;

Dynamic gameAttribute(std::string_view name) {
  // The names are mostly literals, many too long to make a text without memory: the
  // engine reads them from a kept buffer, as the scripts read attributes every frame.
  runtime::KeptBuffer<std::string, struct AttributeName> key;
  key->assign(name);
  return Script::getGameAttribute(*key);
}

void setGameAttribute(const std::string& name, const Dynamic& value) { Script::setGameAttribute(name, value); }

bool countsAsTrue(const Dynamic& value) {
  if (value.isNull()) return false;
  if (value.isBool()) return value.getBool();
  if (value.isNumber()) return value.getFloat() != 0;
  return true;
}

bool isTrue(std::string_view name) { return countsAsTrue(gameAttribute(name)); }

bool isNonZero(std::string_view name) { return runtime::toBool(gameAttribute(name)); }

double numberOf(std::string_view name) { return Script::asNumber(gameAttribute(name)); }

std::string attributeText(std::string_view name) { return runtime::toText(gameAttribute(name)); }

runtime::Dynamic oneMore(const runtime::Dynamic& count, double highest) {
  const double n = count.isNull() ? 0 : Script::asNumber(count);
  const bool whole = count.isNull() || count.isInt() || (count.isFloat() && n == std::floor(n));
  // The cap comes before the choice of type: with 1e9 as highest, 1e9 stays 1e9.
  const double next = n + 1 > highest ? highest : n + 1;
  // The range is checked before the cast, which is undefined for a double outside it: 2147483647
  // goes on to 2147483648 as a Float.
  if (whole && next >= std::numeric_limits<std::int32_t>::min() && next <= std::numeric_limits<std::int32_t>::max())
    return runtime::Dynamic(static_cast<std::int32_t>(next));
  // Fractions end here too: 2.5 becomes 3.5.
  return runtime::Dynamic(next);
}

}  // namespace scripts
