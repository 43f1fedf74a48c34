// The listener-registering calls of Script and the wrappers they build.
#include "zorbyne/behavior/Script.h"

#include <functional>
#include <vector>

#include "runtime/Convert.h"
#include "runtime/KeptArgs.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::behavior {

using event::EventRef;
using runtime::Args;
using runtime::Dynamic;

namespace {

using Convert = Dynamic (*)(const Dynamic&);

// asBool, asFloat and asInt coerce whatever they are given, while the class-checking converters
// below never convert: they pass a matching object through unchanged and turn everything else into
// null.
Dynamic asBool(const Dynamic& v) { return runtime::toBool(v); }
Dynamic asFloat(const Dynamic& v) { return runtime::toNumber(v); }
Dynamic asInt(const Dynamic& v) { return runtime::toInt(v); }
// Null stays null here instead of going through toText, so the script can still tell a missing
// value from a piece of text.
Dynamic asText(const Dynamic& v) { return v.isNull() ? Dynamic() : Dynamic(runtime::toText(v)); }
Dynamic asActor(const Dynamic& v) { return runtime::instanceOf(v, ScriptActor::staticClass()) ? v : Dynamic(); }
// The name is a reference template parameter, so each instantiation is an ordinary function
// without captured state and fits the Convert pointer type. Constants used here need static
// storage.
template <const std::string_view& Name>
Dynamic asClass(const Dynamic& v) {
  return instanceOfName(v, Name) ? v : Dynamic();
}
constexpr Convert asCollision = asClass<classnames::Collision>;
constexpr Convert asG = asClass<classnames::G>;
// The key and touch events as the input handlers dispatch them.
Dynamic asKeyboardEvent(const Dynamic& v) {
  return runtime::instanceOf(v, InputKeyboardEvent::staticClass()) ? v : Dynamic();
}
Dynamic asTouchEvent(const Dynamic& v) {
  return runtime::instanceOf(v, InputTouchEvent::staticClass()) ? v : Dynamic();
}

// A listener that converts what its walker passes, then calls the script's function
// with those values and `trailing` nulls. Missing values count as null; extra ones
// are dropped.
Dynamic wrap(const Dynamic& func, std::vector<Convert> converts, int trailing = 1) {
  // The arity has to be read before the vector is moved into the lambda below. It counts only the
  // converted values, not the trailing nulls: for {asActor} with one trailing null it is 1,
  // although the script's function is called with two arguments.
  auto arity = static_cast<int>(converts.size());
  auto wrapper = std::make_shared<runtime::Function>();
  // The wrapper answers to the wrapped method's name in error reports, not in equality.
  if (func.isFunction() && func.getFunction()) {
    wrapper->member = func.getFunction()->member;
    wrapper->ownerClass = func.getFunction()->ownerClass;
  }
  wrapper->arity = arity;
  // The lambda holds its own copies of the function and the converter list, so the wrapper stays
  // callable after the registering call has returned.
  wrapper->fn = [func, converts = std::move(converts), trailing](const Args& given) -> Dynamic {
    // The null check runs when the event fires, not at registration. A null function is therefore
    // accepted by the add calls and only throws once its list is walked.
    if (func.isNull()) throw NullFunctionPointer();
    runtime::KeptArgs kept;
    Args& args = kept.list();
    // The loop follows the converters, not the given values. With {asActor} and the values (a, b,
    // c), where a is an actor, the script's function receives (a, null): b and c are never looked
    // at.
    for (std::size_t i = 0; i < converts.size(); ++i) {
      args.push_back(converts[i](runtime::argAt(given, i)));
    }
    for (int i = 0; i < trailing; ++i) args.emplace_back();
    // The result of the script's function is discarded and the wrapper answers null, so a listener
    // cannot pass anything back to the walker through its return value.
    func.call(args);
    return Dynamic();
  };
  return Dynamic(runtime::FunctionRef(std::move(wrapper)));
}

}  // namespace

// Returns true when the caller must stop, so callers write "if (refuseNullOwner(...)) return;".
// The flag only picks the last word of the logged message.
bool Script::refuseNullOwner(const runtime::Object* owner, bool region) {
  if (owner) return false;
  utils::Log::error("Error in " + scriptClassName() + ": Cannot add listener function to null " +
                    (region ? "region." : "actor."));
  return true;
}

// The listener-adding calls of this file all end here. The list gets the listener first, then the
// script's own actor, if there is one, records the pair, and last the function is noted in
// listeners_ for listening().
void Script::addListener(const EventRef& list, const Dynamic& listener) {
  runtime::notNull(list.get()).add(listener);
  if (ScriptActor* own = ownActor()) own->registerListener(list, listener);
  // A value that is not a function has already been added to the list by now; it is only left out
  // of the bookkeeping below.
  if (!listener.isFunction() || !listener.getFunction()) return;
  const runtime::FunctionRef& f = listener.getFunction();
  // Only the first script to add a function becomes its maker, so adding the same function again,
  // from this script or another, leaves the field as it is.
  if (!f->madeBy) f->madeBy = this;
  // Those let go are dropped whenever the list has doubled, so it stays as long as
  // the listeners held at most twice over.
  if (listeners_.size() == listeners_.capacity())
    std::erase_if(listeners_, [](const auto& held) { return held.expired(); });
  // Entries are weak: this list does not keep a listener alive, it only notices when the last real
  // holder has let it go. Since the purge above runs first, a full list of 8 with 5 expired
  // entries shrinks to 3 and the push fits without growing the storage.
  listeners_.push_back(f);
}

// True while at least one listener added through this script is still held somewhere. Expired
// entries can linger until the next purge in addListener, so a non-empty list alone proves nothing
// and each entry has to be tested.
bool Script::listening() {
  for (const auto& held : listeners_)
    if (!held.expired()) return true;
  return false;
}

// Finds the list for the key, creating it when needed, in one of three kinds of container: an
// event table, the control-name map or a plain script map. Nothing is registered until the list is
// known, so the throwing branches leave no listener behind.
void Script::addListenerWithKey(const Dynamic& map, const Dynamic& key, const Dynamic& listener) {
  EventRef list;
  if (map.isObject()) {
    runtime::Object* o = map.getObject();
    if (auto* table = dynamic_cast<event::EventTable*>(o)) {
      list = table->getOrCreate(key);
    } else if (auto* controls = dynamic_cast<event::EventMap_String_func_Bool_Bool_Void*>(o)) {
      // This map is keyed by control name, so the key is turned into text first; the event table
      // above takes the key as it is.
      list = controls->getOrCreateEvent(runtime::toText(key));
    } else {
      throw runtime::InvalidCast();
    }
  } else if (map.isMap()) {
    const runtime::MapRef& m = map.getMap();
    std::string name = runtime::toText(key);
    // When the lookup yields no event, a new one is stored in the caller's map under the text of
    // the key. A later call with the same key then finds that list and adds to it instead of
    // starting another.
    list = event::asEvent(m->get(name));
    if (!list) {
      list = std::make_shared<event::Event>();
      m->set(name, Dynamic(list));
    }
  } else if (map.isNull()) {
    // A null map is reported as a null reference, kept apart from the invalid cast thrown for a
    // value of the wrong kind.
    throw runtime::NullObjectReference();
  } else {
    throw runtime::InvalidCast();
  }
  addListener(list, listener);
}

void Script::addListenerWithKey2(const std::shared_ptr<event::EventTable2>& map, std::int32_t key1, std::int32_t key2,
                                 const Dynamic& listener) {
  addListener(runtime::notNull(map.get()).getOrCreate(key1, key2), listener);
}

namespace {

// The entered and exited lists of a scene region or a script region; null for
// anything else.
std::pair<EventRef, EventRef> regionLists(runtime::Object* region) {
  // The two region classes are tried in turn. A dynamic_cast of null gives null, so a null region
  // falls through to the empty pair just like an object of another class.
  if (auto* r = dynamic_cast<models::Region*>(region)) return {r->whenActorEntered, r->whenActorExited};
  if (auto* r = dynamic_cast<ScriptRegion*>(region)) return {r->whenActorEntered, r->whenActorExited};
  return {};
}

}  // namespace

void Script::addActorEntersRegionListener(runtime::Object* region, const Dynamic& func) {
  EventRef list = regionLists(region).first;
  // The region is passed on only if a list was found. A null region, an object that is no region
  // and a region whose list is null thus all end in the same logged error, with no listener added.
  if (refuseNullOwner(list ? region : nullptr, true)) return;
  addListener(list, wrap(func, {asActor}));
}

void Script::addActorExitsRegionListener(runtime::Object* region, const Dynamic& func) {
  EventRef list = regionLists(region).second;
  if (refuseNullOwner(list ? region : nullptr, true)) return;
  addListener(list, wrap(func, {asActor}));
}

void Script::addActorPositionListener(ScriptActor* actor, const Dynamic& func) {
  if (refuseNullOwner(actor, false)) return;
  // The script's function receives five arguments: four booleans in the order the walker passes
  // them, then the trailing null.
  addListener(actor->whenPositionStateChanged, wrap(func, {asBool, asBool, asBool, asBool}));
}

// Unlike addActorPositionListener this needs no actor: the list belongs to the host, is made on
// first use of the key, and the listener gets the actor concerned ahead of the four booleans.
void Script::addActorTypeGroupPositionListener(const Dynamic& key, const Dynamic& func) {
  addListener(runtime::notNull(host().whenTypeGroupPositionStateChangedEvents.get()).getOrCreate(key),
              wrap(func, {asActor, asBool, asBool, asBool, asBool}));
}

void Script::addAnyGamepadPressedListener(const Dynamic& func) {
  addListener(host().whenAnyGamepadPressed, wrap(func, {asText}));
}

void Script::addAnyGamepadReleasedListener(const Dynamic& func) {
  addListener(host().whenAnyGamepadReleased, wrap(func, {asText}));
}

void Script::addAnyKeyPressedListener(const Dynamic& func) {
  addListener(host().whenAnyKeyPressed, wrap(func, {asKeyboardEvent}));
}

void Script::addAnyKeyReleasedListener(const Dynamic& func) {
  addListener(host().whenAnyKeyReleased, wrap(func, {asKeyboardEvent}));
}

void Script::addCollisionListener(ScriptActor* actor, const Dynamic& func) {
  if (refuseNullOwner(actor, false)) return;
  addListener(actor->whenCollided, wrap(func, {asCollision}));
}

void Script::addFocusChangeListener(const Dynamic& func) { addListener(host().whenFocusChanged, wrap(func, {asBool})); }

// With no converters the walker's values are all dropped, and the script's function is called with
// a single null. The other registrations with an empty converter list behave the same way.
void Script::addFullscreenListener(const Dynamic& func) { addListener(host().whenFullscreenChanged, wrap(func, {})); }

void Script::addGameScaleListener(const Dynamic& func) { addListener(host().whenGameScaleChanged, wrap(func, {})); }

// The list for a control is made on the first request for its name, so listeners can be added for
// a control nobody has listened to yet.
void Script::addKeyStateListener(const std::string& controlName, const Dynamic& func) {
  auto& controls = runtime::notNull(host().whenKeyPressedEvents.get());
  addListener(controls.getOrCreateEvent(controlName), wrap(func, {asBool, asBool}));
}

void Script::addMouseDraggedListener(const Dynamic& func) { addListener(host().whenMouseDragged, wrap(func, {})); }

void Script::addMouseMovedListener(const Dynamic& func) { addListener(host().whenMouseMoved, wrap(func, {})); }

void Script::addMouseOverActorListener(ScriptActor* actor, const Dynamic& func) {
  if (refuseNullOwner(actor, false)) return;
  addListener(actor->whenMousedOver, wrap(func, {asInt}));
}

void Script::addMousePressedListener(const Dynamic& func) { addListener(host().whenMousePressed, wrap(func, {})); }

void Script::addMouseReleasedListener(const Dynamic& func) { addListener(host().whenMouseReleased, wrap(func, {})); }

void Script::addMultiTouchEndListener(const Dynamic& func) {
  addListener(host().whenMTEnded, wrap(func, {asTouchEvent}));
}

void Script::addMultiTouchMoveListener(const Dynamic& func) {
  addListener(host().whenMTDragged, wrap(func, {asTouchEvent}));
}

void Script::addMultiTouchStartListener(const Dynamic& func) {
  addListener(host().whenMTStarted, wrap(func, {asTouchEvent}));
}

void Script::addPauseListener(const Dynamic& func) { addListener(host().whenPaused, wrap(func, {asBool})); }

// Registers one wrapper for one or two property names; a null second name means just the first.
// The function is called with two nulls, as the wrapper converts nothing and appends two trailing
// values.
void Script::addPropertyChangeListener(const std::string& name, const Dynamic& name2, const Dynamic& func) {
  // The map must exist before it is put into a Dynamic below, because addListenerWithKey throws on
  // a null map.
  if (!propertyChangeEvents) propertyChangeEvents = runtime::makeMap();
  Dynamic wrapper = wrap(func, {}, 2);
  Dynamic events(propertyChangeEvents);
  addListenerWithKey(events, name, wrapper);
  if (!name2.isNull()) addListenerWithKey(events, name2, wrapper);
  // Set last, so a registration that throws on the way does not switch the flag on.
  checkProperties = true;
}

void Script::addSceneCollisionListener(std::int32_t key1, std::int32_t key2, const Dynamic& func) {
  addListener(runtime::notNull(host().whenCollidedEvents.get()).getOrCreate(key1, key2), wrap(func, {asCollision}));
}

void Script::addScreenSizeListener(const Dynamic& func) { addListener(host().whenScreenSizeChanged, wrap(func, {})); }

// Only a Sound instance selects the sound table. Any other value, a channel number or null
// included, is used as a key into the channel table.
void Script::addSoundListener(const Dynamic& soundOrChannel, const Dynamic& func) {
  ScriptHost& h = host();
  event::EventTable& table =
      runtime::notNull(instanceOfName(soundOrChannel, classnames::Sound) ? h.whenSoundEndedEvents.get()
                                                                         : h.whenChannelEndedEvents.get());
  addListener(table.getOrCreate(soundOrChannel), wrap(func, {}));
}

void Script::addSwipeListener(const Dynamic& func) { addListener(host().whenSwiped, wrap(func, {})); }

void Script::addWhenCreatedListener(ScriptActor* actor, const Dynamic& func) {
  if (refuseNullOwner(actor, false)) return;
  addListener(actor->whenCreated, wrap(func, {}));
}

// A null actor is no error here, unlike in the created and killed calls: it stands for the
// script's own actor, and a script without one listens to the host's drawing list instead.
void Script::addWhenDrawingListener(ScriptActor* actor, const Dynamic& func) {
  if (!actor) actor = ownActor();
  const EventRef& list = actor ? actor->whenDrawing : host().whenDrawing;
  addListener(list, wrap(func, {asG, asFloat, asFloat}));
}

void Script::addWhenKilledListener(ScriptActor* actor, const Dynamic& func) {
  if (refuseNullOwner(actor, false)) return;
  addListener(actor->whenKilled, wrap(func, {}));
}

// The list is kept per key on the host, so the listener can be added before any actor of that type
// or group exists; the actor arrives as the first argument.
void Script::addWhenTypeGroupCreatedListener(const Dynamic& typeOrGroup, const Dynamic& func) {
  addListener(runtime::notNull(host().whenTypeGroupCreatedEvents.get()).getOrCreate(typeOrGroup),
              wrap(func, {asActor}));
}

void Script::addWhenTypeGroupKilledListener(const Dynamic& typeOrGroup, const Dynamic& func) {
  addListener(runtime::notNull(host().whenTypeGroupKilledEvents.get()).getOrCreate(typeOrGroup), wrap(func, {asActor}));
}

// Picks its list as addWhenDrawingListener does: the given actor, else the script's own, else the
// host. The function gets one number and the trailing null.
void Script::addWhenUpdatedListener(ScriptActor* actor, const Dynamic& func) {
  if (!actor) actor = ownActor();
  const EventRef& list = actor ? actor->whenUpdated : host().whenUpdated;
  addListener(list, wrap(func, {asFloat}));
}

}  // namespace zorbyne::behavior
