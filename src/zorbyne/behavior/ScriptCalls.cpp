// The static block calls of Script that reach the scene's behaviours, the pause,
// the game attributes and saved games, and the value, text and random helpers.
#include "zorbyne/behavior/Script.h"

#include <cmath>
#include <random>

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "platform/store/SharedObject.h"
#include "runtime/Convert.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/graphics/fonts/Utf8.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/actor/Collision.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"

namespace zorbyne::behavior {

using runtime::Dynamic;
using utils::Utils;

namespace {

// Both steps are checked, since there may be no engine and sceneBehaviors() is null between
// scenes.
BehaviorManager& scene() { return runtime::notNull(runtime::notNull(Script::engine).sceneBehaviors()); }

}  // namespace

// ---- the scene's behaviours ----

Dynamic Script::shoutToScene(const std::string& message, const runtime::ArrayRef& args) {
  return scene().call(message, args);
}

Dynamic Script::sayToScene(const std::string& behaviorName, const std::string& message, const runtime::ArrayRef& args) {
  return scene().call2(behaviorName, message, args);
}

Dynamic Script::getValueForScene(const std::string& behaviorName, const std::string& attributeName) {
  return scene().getAttribute(behaviorName, attributeName);
}

void Script::setValueForScene(const std::string& behaviorName, const std::string& attributeName, const Dynamic& value) {
  scene().setAttribute(behaviorName, attributeName, value);
}

void Script::enableBehaviorForScene(const std::string& behaviorName) { scene().enableBehavior(behaviorName); }

void Script::disableBehaviorForScene(const std::string& behaviorName) { scene().disableBehavior(behaviorName); }

bool Script::isBehaviorEnabledForScene(const std::string& behaviorName) {
  return scene().isBehaviorEnabled(behaviorName);
}

bool Script::sceneHasBehavior(const std::string& behaviorName) { return scene().hasBehavior(behaviorName); }

// ---- pause, time ----

void Script::pause() { runtime::notNull(engine).pause(); }
void Script::unpause() { runtime::notNull(engine).unpause(); }
// Sets the flag alone: unlike pause(), it neither pauses the actors nor tells the pause listeners.
void Script::pauseAll() { runtime::notNull(engine).setPausedFlag(true); }
void Script::unpauseAll() { runtime::notNull(engine).setPausedFlag(false); }
void Script::setTimeScale(double scale) { runtime::notNull(engine).setTimeScale(scale); }
std::int32_t Script::getStepSize() { return runtime::notNull(engine).getStepSize(); }

// Finds the group for one side of a contact. Without physics the collision record names it; with
// physics the shape's groupID does, or the owning actor's when the shape inherits.
models::actor::Group* Script::internalGetGroup(models::Actor* actor, box2D::dynamics::B2Fixture* shape,
                                               models::actor::Collision* event) {
  // Looks the group up in the live scene, so the answer is null between scenes even for a valid
  // id.
  auto group = [](std::int32_t id) -> models::actor::Group* {
    models::ActorEngine* content = engine ? engine->sceneContent() : nullptr;
    return content ? content->getGroup(id, nullptr) : nullptr;
  };
  if (EngineStatics::NO_PHYSICS) {
    const models::actor::Collision& record = runtime::notNull(event);
    // An actor that is not actorA is taken to be side B; it is not compared with actorB.
    return group(actor == record.actorA ? record.groupA : record.groupB);
  }
  if (!shape) {
    utils::Log::warn("internalGetGroup - Warning - null shape passed in");
    // With no shape to ask, the actor's own group stands in, so here the actor must not be null.
    return runtime::notNull(actor).getGroup();
  }
  const std::int32_t id = shape->groupID;
  // INHERIT_ID marks a shape with no group of its own: the id then comes from the actor kept as
  // its body's user data.
  if (id == models::GameModel::INHERIT_ID) {
    if (box2D::dynamics::B2Body* body = shape->getBody()) {
      auto* owner = dynamic_cast<models::Actor*>(body->getUserData());
      return group(runtime::notNull(owner).groupID);
    }
    utils::Log::warn("internalGetGroup - Warning - shape inherits groupID from actor but is not attached to a body");
  }
  return group(id);
}

// Forgets the engine and the last created objects, so no plain pointer to them outlives them here.
// Calls that check the engine with notNull cannot work again until it is set anew.
void Script::resetStatics() {
  engine = nullptr;
  lastCreatedActor = nullptr;
  lastCreatedJoint = nullptr;
  lastCreatedRegion = nullptr;
  lastCreatedTerrainRegion = nullptr;
  mpx = mpy = mrx = mry = 0;
  imageApiAutoscale = true;
}

// ---- game attributes and saved games ----

Dynamic Script::getGameAttribute(const std::string& name) { return runtime::notNull(engine).getGameAttribute(name); }

void Script::setGameAttribute(const std::string& name, const Dynamic& value) {
  runtime::notNull(engine).setGameAttribute(name, value);
}

void Script::setSavable(const std::string& name, bool savable) {
  // The flag is read by saveGame, which leaves out names flagged false. The map reference returned
  // here lives to the end of the statement, so the plain pointer from get() stays valid for set().
  runtime::notNull(runtime::notNull(engine).getSavableAttributes().get()).set(name, savable);
}

namespace {

// Saving, loading and checking all open their store here, so one file name leads to the same place
// under localSavePath for each of them.
std::shared_ptr<platform::store::SharedObject> openStore(const std::string& fileName) {
  return platform::store::SharedObject::getLocal(fileName, Utils::localSavePath);
}

// A script's completion function as the helpers take it; none for null.
Utils::Completion completion(const Dynamic& onComplete) {
  if (onComplete.isNull()) return nullptr;
  // Captures the function by value, so it is still there if the flush reports after the calling
  // script has returned.
  return [onComplete](bool ok) { onComplete.call({ok}); };
}

}  // namespace

// Gathers the attributes to keep, hands them to the store in one go or one by one, then flushes
// once, so onComplete hears one result for the whole save.
void Script::saveGame(const std::string& fileName, const Dynamic& onComplete) {
  ScriptHost& host = runtime::notNull(engine);
  runtime::MapRef attributes = host.getGameAttributes();
  runtime::MapRef savable = host.getSavableAttributes();
  auto store = openStore(fileName);
  std::vector<platform::store::SharedObject::Field> fields;
  if (attributes) {
    fields.reserve(attributes->size());
    for (const auto& [name, value] : attributes->entries()) {
      if (savable && savable->exists(name)) {
        Dynamic flag = savable->get(name);
        // Only a flag that is a Bool and false keeps an attribute out. One with no flag, or a flag
        // of another kind, is saved.
        if (flag.isBool() && !flag.getBool()) continue;
      }
      fields.emplace_back(name, value);
    }
  }
  // The store keeps them as the text it writes, which is a copy of them; else copies.
  if (!store->stage(fields))
    for (const auto& [name, value] : fields) Utils::saveToSharedObject(*store, name, value);
  Utils::flushSharedObject(*store, completion(onComplete));
}

// Sets the stored attributes over the current ones. An attribute that the save does not name keeps
// its present value.
void Script::loadGame(const std::string& fileName, const Dynamic& onComplete) {
  ScriptHost& host = runtime::notNull(engine);
  auto store = openStore(fileName);
  // The store's values themselves when it can give them up, as the copies they stand
  // for: so a save is held once at start, not twice.
  if (runtime::MapRef values = store->handOver()) {
    // Room for them all at once: a save may hold half a million.
    if (const runtime::MapRef attributes = host.getGameAttributes())
      attributes->reserve(attributes->size() + values->size());
    for (const auto& [name, value] : values->entries()) host.setGameAttribute(name, value);
  } else {
    for (const std::string& name : store->data->keys())
      host.setGameAttribute(name, Utils::loadFromSharedObject(*store, name));
  }
  // Runs after the last attribute is set and before loadGame returns, so the function already sees
  // the loaded values.
  if (!onComplete.isNull()) onComplete.call({true});
}

void Script::saveData(const std::string& fileName, const std::string& tag, const Dynamic& value,
                      const Dynamic& onComplete) {
  auto store = openStore(fileName);
  // Writes a single tag and flushes at once, so many calls in a row cost a flush each, where
  // saveGame needs one for all.
  Utils::saveToSharedObject(*store, tag, value);
  Utils::flushSharedObject(*store, completion(onComplete));
}

Dynamic Script::loadData(const std::string& fileName, const std::string& tag, const Dynamic& onComplete) {
  auto store = openStore(fileName);
  Dynamic value = Utils::loadFromSharedObject(*store, tag);
  // The function runs before the value is returned, so it cannot yet use what the caller assigns
  // from this call.
  if (!onComplete.isNull()) onComplete.call({true});
  return value;
}

bool Script::checkData(const std::string& fileName, const std::string& tag) {
  auto store = openStore(fileName);
  // A tag stored with null counts as absent, the same as one never written.
  return !store->data->get(tag).isNull();
}

// ---- values and texts ----

bool Script::asBoolean(const Dynamic& value) {
  if (runtime::equalsBoolAsNumber(value, Dynamic(true))) return true;
  // The text must be exactly "true", in lower case.
  return runtime::toText(value) == "true";
}

// Null gives 0 and a Bool 1 or 0. Anything that is neither these, a number nor a string is turned
// into text first and parsed from that.
double Script::asNumber(const Dynamic& value) {
  if (value.isNull()) return 0;
  if (value.isNumber()) return value.getFloat();
  if (value.isBool()) return value.getBool() ? 1 : 0;
  if (value.isString()) return runtime::parseNumber(value.getString());
  return runtime::parseNumber(runtime::toText(value));
}

bool Script::isPrimitive(const Dynamic& value) { return value.isBool() || value.isNumber(); }

// False and 0 count as values; only null and the empty string do not.
bool Script::hasValue(const Dynamic& value) {
  if (value.isBool() || value.isNumber()) return true;
  if (value.isString()) return !value.getString().empty();
  return !value.isNull();
}

// Gives the empty value of the same kind: 7 gives 0, true gives false, "abc" gives "", and null or
// an object gives null.
Dynamic Script::getDefaultValue(const Dynamic& value) {
  if (value.isBool()) return false;
  if (value.isNumber()) return 0;
  if (value.isString()) return "";
  return Dynamic();
}

bool Script::sameAs(const Dynamic& a, const Dynamic& b) { return runtime::equalsBoolAsNumber(a, b); }

bool Script::sameAsAny(const Dynamic& a, const Dynamic& b, const Dynamic& c) { return sameAs(a, b) || sameAs(a, c); }

// UTF-8 byte order is the order of the character codes.
bool Script::strCompare(const std::string& a, const std::string& b, std::int32_t direction) {
  // A negative direction asks whether a comes before b, zero or a positive one whether it comes
  // after. Equal texts give false both ways.
  return direction < 0 ? a < b : a > b;
}

bool Script::strCompareBefore(const std::string& a, const std::string& b) { return a < b; }

bool Script::strCompareAfter(const std::string& a, const std::string& b) { return a > b; }

std::string Script::charFromCharCode(std::int32_t code) {
  // Control codes, surrogates and codes past the Unicode range give an empty text, so 10 (line
  // feed) gives "" and 65 gives "A". Negative codes fall under the first test, which keeps the
  // cast below in range.
  if (code < 32 || (code >= 127 && code <= 159) || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return "";
  }
  return zorbyne::graphics::fonts::encodeUtf8(static_cast<char32_t>(code));
}

// ---- random numbers ----

namespace {

// One generator, made on first use, serves all the random helpers, so a draw by one of them shifts
// what the others get next.
std::mt19937_64& randomSource() {
  static std::mt19937_64 source{std::random_device{}()};
  return source;
}

}  // namespace

void Script::seedRandom(std::uint64_t seed) { randomSource().seed(seed); }

// Dropping 11 of the 64 bits leaves as many as a double holds exactly, so nothing rounds up to
// 1.0. randomInt relies on that to stay within its bounds.
double Script::randomFloat() {
  // 53 random bits: uniform in [0, 1), the same on every platform for one seed.
  return static_cast<double>(randomSource()() >> 11) * 0x1.0p-53;
}

// Both ends can come up, and they may be given in either order. For 5 and 2 the span is 4; r =
// 0.75 gives floor(3) = 3, so 2 + 3 = 5.
std::int32_t Script::randomInt(std::int32_t a, std::int32_t b) {
  double r = randomFloat();
  // Widened to double before subtracting, since the difference of two far apart 32-bit values
  // would overflow.
  double span = std::fabs(static_cast<double>(b) - static_cast<double>(a)) + 1;
  return static_cast<std::int32_t>(std::min(a, b) + std::floor(span * r));
}

// Takes the bounds in either order: for 10 and 2, r = 0.25 gives 2 + 0.25 * 8 = 4. Equal bounds
// return that value but still use up a draw.
double Script::randomFloatBetween(double a, double b) {
  double r = randomFloat();
  double lo = std::min(a, b), hi = std::max(a, b);
  return lo + r * (hi - lo);
}

// ---- Base64 ----

namespace {

// A character's position is its 6-bit value; digitOf is the inverse and must change along with it.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int digitOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

// Collects bytes in acc and emits a digit for every 6 bits. The byte 0x4D gives 19 (T), and its
// last two bits, padded with zeros, give 16 (Q), so the result is "TQ==". Old bits shifted off the
// top of acc do no harm, as only the newest ones are read.
std::string Script::toBase64(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::uint8_t b : bytes) {
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(acc >> bits) & 0x3F];
    }
  }
  if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 0x3F];
  if (out.size() % 4 == 2) out += "==";
  if (out.size() % 4 == 3) out += "=";
  return out;
}

std::vector<std::uint8_t> Script::fromBase64(const std::string& text) {
  std::string_view body(text);
  // Looks at the last but one character first, so "TQ==" loses both signs and "TWE=" loses one.
  if (body.size() >= 2 && body[body.size() - 2] == '=') {
    body.remove_suffix(2);
  } else if (!body.empty() && body.back() == '=') {
    body.remove_suffix(1);
  }
  std::vector<std::uint8_t> out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : body) {
    int d = digitOf(c);
    if (d < 0) continue;  // not of the alphabet: skipped
    acc = (acc << 6) | static_cast<std::uint32_t>(d);
    bits += 6;
    // At most 6 bits wait before a digit is added, so one digit completes at most one byte. For
    // "TQ" the 12 bits yield 0x4D, and the 4 left over are padding that is dropped.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

}  // namespace zorbyne::behavior
