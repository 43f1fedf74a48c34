// "Inventory": the item database read into records, the stack list taken from its
// game attribute, and the messages that add, remove, erase, count, swap and sort.
#include "scripts/pack/items/Inventory.h"

#include <cmath>

#include "runtime/Convert.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// The name under which askSelf addresses this behaviour on its own actor.
constexpr const char* SELF = "Inventory";
// An empty slot is this text and not a null value, so a list with gaps keeps its positions and
// passes checkedList.
constexpr const char* EMPTY_SLOT = "null";
// Amounts a saved stack may hold: far beyond any cap, short of losing whole numbers.
constexpr double LARGEST_SAVED_AMOUNT = 1e12;

}  // namespace

// ---- set-up ----

void Design_662_662_Inventory::init() {
  // The order of these steps matters. The maps must exist before the database is read into them,
  // and the starting texts must be stacks before takeSavedList, which either replaces them or, for
  // an unusable saved list, stores them in its place. The listeners come last, so no event meets a
  // half-built inventory.
  _BehaviorSplitValues = newMap();
  _TextDatabase = newMap();
  _ItemDatabase = newMap();
  if (!_MaximumAmountMap) _MaximumAmountMap = newMap();
  if (!_MultiStackItems) _MultiStackItems = newList();
  readItemDatabase();
  makeInitialStacks();
  takeSavedList();
  prepareDisplayPositions();
  if (_DrawHUD) _customEvent_CreateHUD();
  addListener(self().whenUpdated, handler("_event_Updating"));
  addListener(self().whenDrawing, handler("_event_Drawing"));
}

// The item database read: every entry a text; any other value is saved data gone bad.
void Design_662_662_Inventory::readItemDatabase() {
  const std::string name = textOf(_ItemDatabaseGameAttributeName);
  const Dynamic held = gameAttribute(name);
  if (held.isNull()) return;
  // Made once the attribute holds something and before its kind is checked, so a value that is no
  // list leaves an empty id list. The order of this list is the order Sort uses.
  _ItemIDList = newList();
  ArrayRef entries = listOf(held);
  if (!entries) {
    savedDataWarning("the item database " + name, held, "no items read");
    return;
  }
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const Dynamic entry = (*entries)[i];
    if (!entry.isString()) {
      savedDataWarning("an entry of the item database " + name, entry, "skipped");
      continue;
    }
    readEntry(entry.getString());
  }
}

// "ID=>potion|Name=>Potion|AmountCap=>10" becomes a record with those three keys, stored under
// "potion", and a cap of 10. The id is taken from the first part, so "ID=>" has to lead the entry.
void Design_662_662_Inventory::readEntry(const std::string& entry) {
  ArrayRef parts = split(entry, "|");
  _BehaviorSplitValues->set(entry, parts);
  const std::string id = removeAll(pieceText(parts, 0), "ID=>");
  _ItemIDList->emplace_back(id);
  _DummyMap = newMap();
  for (std::size_t i = 0; i < parts->size(); ++i) {
    ArrayRef kv = split(pieceText(parts, i), "=>");
    const std::string key = pieceText(kv, 0);
    // A part without "=>" is kept as a key with the text "null".
    const std::string value = sizeOf(kv) < 2 ? std::string("null") : pieceText(kv, 1);
    // AddKeys is the one value kept as a list: "AddKeys=>Level,Charge" makes placeAmount copy the
    // record's Level and Charge into a new stack.
    if (key == "AddKeys") {
      _DummyMap->set(key, split(value, ","));
    } else {
      _DummyMap->set(key, Dynamic(value));
    }
    if (key == "AmountCap") takeCap(id, value);
    // The key's presence is enough to let the item fill several stacks; its value is not looked
    // at.
    if (key == "MultiStack") _MultiStackItems->push_back(Dynamic(id));
  }
  _DummyMap->set("ID", Dynamic(id));
  _ItemDatabase->set(id, copyMap(_DummyMap));
}

// A cap that is no number, or a negative one, would make every amount of the item
// not-a-number or wrong: logged and left out, so the default cap holds.
void Design_662_662_Inventory::takeCap(const std::string& id, const std::string& value) {
  const double cap = asNumber(Dynamic(value));
  // A cap of 0 passes, and spill treats it as no limit.
  if (!std::isfinite(cap) || cap < 0 || cap > LARGEST_SAVED_AMOUNT) {
    savedDataWarning("the AmountCap of the item " + id, Dynamic(value), "the default cap used");
    return;
  }
  _MaximumAmountMap->set(id, cap);
}

// The starting inventory's "id/amount" texts become stacks.
void Design_662_662_Inventory::makeInitialStacks() {
  // "potion/3" becomes a stack with the ID "potion" and the amount 3. Without a slash the whole
  // text is the ID and the amount is 0.
  ArrayRef stacks = newList();
  for (std::size_t i = 0; i < sizeOf(_Inventory); ++i) {
    const std::string entry = textOf(elementAt(_Inventory, i));
    const std::size_t slash = entry.find('/');
    MapRef stack = newMap();
    stack->set("ID", Dynamic(entry.substr(0, slash)));
    stack->set("Amount", slash == std::string::npos ? 0.0 : asNumber(Dynamic(entry.substr(slash + 1))));
    stacks->push_back(stack);
  }
  _Inventory = stacks;
}

// At the start and in every update: the game attribute's list is the inventory itself.
void Design_662_662_Inventory::takeSavedList() {
  if (isEmptyText(_SavedInventoryName)) return;
  const std::string name = textOf(_SavedInventoryName);
  const Dynamic held = gameAttribute(name);
  // Nothing stored yet: the inventory at hand stays, and the first save() puts it into the
  // attribute.
  if (held.isNull()) return;
  // The usual case in an update: the attribute already holds this very list, so the entries are
  // not checked again.
  if (held.isArray() && held.getArray() == _Inventory) return;
  ArrayRef checked = checkedList(held);
  if (!checked) {
    savedDataWarning("the inventory " + name, held, "the inventory of the data kept");
    // Storing the good list over the bad value also means that the next update finds its own list,
    // and the warning is not repeated every time.
    setGameAttribute(name, _Inventory);
    return;
  }
  // A cleaned list is a new object, so it goes back into the attribute; the two must be the same
  // list for the early return above to work.
  if (checked != held.getArray()) setGameAttribute(name, checked);
  _Inventory = checked;
}

// A stack is a map with a text "ID" and an "Amount" that reads as a finite number
// within range (a number, or its text as SetInventoryIndexKey writes it); an empty
// slot is the text "null". The list is kept as it is when every entry passes.
ArrayRef Design_662_662_Inventory::checkedList(const Dynamic& held) {
  ArrayRef list = listOf(held);
  if (!list) return nullptr;
  ArrayRef kept = newList();
  bool bad = false;
  for (const Dynamic& entry : *list) {
    // Empty slots are kept, since dropping them would move every later stack to another position.
    if (entry.isString() && entry.getString() == EMPTY_SLOT) {
      kept->push_back(entry);
      continue;
    }
    MapRef stack = mapOf(entry);
    const std::optional<double> amount = stack ? finiteNumber(stack->get("Amount")) : std::nullopt;
    // The tests run from left to right, so the ID is read only from an entry that is a map. The
    // range applies to the size of the amount, so a negative amount within it passes.
    if (!stack || !stack->get("ID").isString() || !amount || std::fabs(*amount) > LARGEST_SAVED_AMOUNT) {
      savedDataWarning("a stack of the inventory " + textOf(_SavedInventoryName), entry, "skipped");
      bad = true;
      continue;
    }
    kept->push_back(entry);
  }
  // The original list is returned when nothing was dropped, which lets the caller tell by identity
  // whether it must store a new one.
  return bad ? kept : list;
}

void Design_662_662_Inventory::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  takeSavedList();
}

// ---- stacks and slots ----

MapRef Design_662_662_Inventory::stackAt(std::size_t i) const { return mapOf(elementAt(_Inventory, i)); }

bool Design_662_662_Inventory::isStackOf(std::size_t i, const std::string& id) const {
  MapRef stack = stackAt(i);
  // An empty slot has no map and so matches no id, not even the id "null".
  return stack && textOf(stack->get("ID")) == id;
}

double Design_662_662_Inventory::amountOf(const MapRef& stack) const { return asNumber(entryOf(stack, "Amount")); }

// The index is not checked here; callers pass a position they have already found inside the list.
void Design_662_662_Inventory::replaceStack(std::size_t i, const MapRef& stack) { (*_Inventory)[i] = stack; }

void Design_662_662_Inventory::setAmount(std::size_t i, double amount) {
  // The stack is replaced by a changed copy, so anyone still holding the old map keeps the old
  // amount. Code that needs the present map has to call stackAt again afterwards. There must be a
  // stack at this position.
  MapRef fresh = copyMap(stackAt(i));
  fresh->set("Amount", amount);
  replaceStack(i, fresh);
}

bool Design_662_662_Inventory::hasRoom() const {
  // 0 means no limit on slots. Otherwise there is room while the list is shorter than the limit,
  // or when a full-length list has an empty slot: with a limit of 10, ten entries of which one is
  // "null" still have room.
  if (_MaximumSlots == 0) return true;
  if (static_cast<double>(sizeOf(_Inventory)) < _MaximumSlots) return true;
  for (std::size_t i = 0; i < sizeOf(_Inventory); ++i)
    if (!stackAt(i)) return true;
  return false;
}

// Fills the first empty slot before it lengthens the list. The slot limit is not tested here, so
// callers ask hasRoom first.
void Design_662_662_Inventory::placeStack(const MapRef& stack) {
  if (!_Inventory) _Inventory = newList();
  for (std::size_t i = 0; i < _Inventory->size(); ++i) {
    if (!stackAt(i)) {
      replaceStack(i, stack);
      return;
    }
  }
  _Inventory->push_back(stack);
}

double Design_662_662_Inventory::cap(const std::string& id) const {
  // An item's own cap wins over the general one, even when it is 0.
  if (hasKey(_MaximumAmountMap, id)) return asNumber(_MaximumAmountMap->get(id));
  return _MaximumAmount;
}

bool Design_662_662_Inventory::isMultiStack(const std::string& id) const {
  return listContains(_MultiStackItems, Dynamic(id));
}

// The behaviour asks itself through its actor, as other behaviours ask it; no
// answer counts as 0.
double Design_662_662_Inventory::askSelf(const char* block, const std::string& id) {
  return asNumber(sayBlock(self(), SELF, block, runtime::makeArray({Dynamic(id)})));
}

void Design_662_662_Inventory::save() {
  // The attribute is given the list itself, which takeSavedList then recognises as its own.
  if (!isEmptyText(_SavedInventoryName)) setGameAttribute(textOf(_SavedInventoryName), _Inventory);
}

// ---- adding ----

void Design_662_662_Inventory::_customBlock_AddItem(const Text& idText, double amount) {
  if (idText.isNull()) return;
  if (!_Inventory) _Inventory = newList();
  const std::string id = idText.str();
  // When the item has no stack to join and there is no room, the call ends with nothing stored and
  // no message shown.
  if (!placeAmount(id, amount)) return;
  // spill has to follow placeAmount, which may leave the first stack above its cap, and come
  // before save(), so that the amounts stored are the settled ones.
  spill(id, amount);
  save();
  showAddition(id, amount);
}

// Phase A: onto the item's first stack, or as a new stack when the list has room.
bool Design_662_662_Inventory::placeAmount(const std::string& id, double amount) {
  // GetAmount uses _DummyNumber for its sum, which is one reason spill sets that field again
  // afterwards. An item whose stacks add up to 0 is treated as absent and gets a new stack.
  if (askSelf("GetAmount", id) > 0) {
    for (std::size_t i = 0; i < _Inventory->size(); ++i) {
      if (!isStackOf(i, id)) continue;
      // The whole amount goes onto the first stack without regard to the cap.
      setAmount(i, amountOf(stackAt(i)) + amount);
      return true;
    }
  }
  if (!hasRoom()) return false;
  MapRef stack = newMap();
  stack->set("ID", Dynamic(id));
  stack->set("Amount", amount);
  MapRef record = mapOf(entryOf(_ItemDatabase, id));
  ArrayRef addKeys = listOf(entryOf(record, "AddKeys"));
  // For an item without a record the key list is empty, so the record is not read inside the loop.
  for (std::size_t k = 0; k < sizeOf(addKeys); ++k) {
    const std::string key = pieceText(addKeys, k);
    stack->set(key, record->get(key));
  }
  placeStack(stack);
  return true;
}

// Phase B: stacks cut to the cap, and a multi-stack item's excess carried to its
// next stack or into a new one.
void Design_662_662_Inventory::spill(const std::string& id, double amount) {
  // With a cap of 10 and a multi-stack item, 8 plus 5 arrives as one stack of 13: it is cut to 10
  // and a new stack takes the 3. Adding 5 more gives 15 and 3: the first is cut to 10, 5 is
  // carried over, and the second has room for 7 and ends at 8.
  _DummyNumber = amount;
  _StackCount = 0;
  _CarryOver = false;
  const std::size_t positions = _Inventory->size();
  for (std::size_t i = 0; i < positions; ++i) {
    if (!isStackOf(i, id)) continue;
    _StackCount += 1;
    _UsedMax = cap(id);
    _CurrentInventoryItem = copyMap(stackAt(i));
    const double held = amountOf(_CurrentInventoryItem);
    // On the first stack the excess is worked out from what it holds. After a carry _DummyNumber
    // already is the excess and must not be recomputed from the next stack.
    if (!_CarryOver) {
      _DummyNumber = held - _UsedMax;
    } else {
      _CarryOver = false;
    }
    _CapSet = false;
    if (_UsedMax != 0 && held > _UsedMax) {
      setAmount(i, _UsedMax);
      _CapSet = true;
    }
    // Stops here when the item may not fill several stacks, has no cap or has no excess. A
    // single-stack item at 13 with a cap of 10 therefore keeps 10, and the other 3 are dropped.
    if (!isMultiStack(id) || _UsedMax == 0 || _DummyNumber <= 0) break;
    if (!_CapSet) {
      const double room = std::fabs(held - _UsedMax);
      // Takes what fits and no more. The whole room is then subtracted, so a remainder of 0 or
      // less means that everything was placed: 5 into a room of 7 leaves -2.
      setAmount(i, _DummyNumber <= room ? held + _DummyNumber : held + room);
      _DummyNumber -= room;
    }
    // The count of stacks met so far equals the item's total only at its last stack; before that,
    // the excess is carried on to the next one.
    if (_DummyNumber > 0 && _StackCount == askSelf("GetStacks", id)) {
      if (hasRoom()) {
        // Copied from the present stack so that the extra keys taken from the record come along;
        // just the amount differs.
        MapRef extra = copyMap(stackAt(i));
        extra->set("Amount", static_cast<double>(_DummyNumber));
        placeStack(extra);
        if (_DummyNumber <= _UsedMax) break;
      }
      continue;
    }
    _CarryOver = true;
  }
}

void Design_662_662_Inventory::showAddition(const std::string& id, double amount) {
  if (isEmptyText(_ItemMessage)) return;
  const std::string name = itemName(id);
  _UsedItemName = name;
  // The file lookup runs before the placeholders are filled, so a message from the text database
  // can contain [Item] and [Amount] too. The name is fetched earlier because it passes through
  // _TexttoDraw as well.
  std::string message = resolved(textOf(_ItemMessage));
  message = replaceAll(message, "[Item]", name);
  message = replaceAll(message, "[Amount]", textOf(Dynamic(amount)));
  _TexttoDraw = message;
  sayBlock(self(), "Screen Message", "ScreenMessage", runtime::makeArray({Dynamic(message)}));
}

std::string Design_662_662_Inventory::itemName(const std::string& id) {
  MapRef record = mapOf(entryOf(_ItemDatabase, id));
  // Without a record the id serves as the name.
  if (!record) return id;
  return resolved(textOf(record->get("Name")));
}

std::string Design_662_662_Inventory::resolved(const std::string& text) {
  _TexttoDraw = text;
  if (contains(text, "FromFile:")) _customEvent_TextFromFile();
  return textOf(_TexttoDraw);
}

// ---- removing ----

void Design_662_662_Inventory::_customBlock_RemoveItem(const Text& idText, double amount) {
  _EraseList = newList();
  _DummyNumber = amount;
  const std::string id = textOf(idText);
  // Stacks are used up from the end. Removing 12 from 10 and 8 takes the 8 first, leaving 4 to
  // remove, and then cuts the 10 to 6. Asking for more than is held erases every stack of the
  // item, and the rest of the request is ignored.
  for (std::size_t i = sizeOf(_Inventory); !idText.isNull() && i-- > 0;) {
    if (!isStackOf(i, id)) continue;
    const double before = amountOf(stackAt(i));
    setAmount(i, before - _DummyNumber);
    _DummyNumber -= before;
    // stackAt is read again because setAmount has just put a new map there, and eraseListed finds
    // stacks by identity.
    if (amountOf(stackAt(i)) <= 0) _EraseList->push_back(stackAt(i));
    if (_DummyNumber <= 0) break;
  }
  // Erasing waits until the loop is over, so the positions it counts through do not shift under
  // it.
  eraseListed();
  save();
}

void Design_662_662_Inventory::_customBlock_EraseItem(const Text& idText) {
  _EraseList = newList();
  // The stacks are only collected here, for the same reason as in RemoveItem: closing up the list
  // during the walk would skip entries.
  for (std::size_t i = 0; !idText.isNull() && i < sizeOf(_Inventory); ++i)
    if (isStackOf(i, idText.str())) _EraseList->push_back(stackAt(i));
  eraseListed();
  save();
}

// The first position holding each listed stack becomes an empty slot or closes up.
void Design_662_662_Inventory::eraseListed() {
  for (const Dynamic& listed : *_EraseList) {
    MapRef stack = mapOf(listed);
    for (std::size_t i = 0; i < sizeOf(_Inventory); ++i) {
      // Compares the maps themselves and not their contents, so another stack with the same id and
      // amount is left alone.
      if (stackAt(i) != stack) continue;
      if (_UseEmptySlots) {
        (*_Inventory)[i] = Dynamic(EMPTY_SLOT);
      } else {
        _Inventory->erase(_Inventory->begin() + static_cast<std::ptrdiff_t>(i));
      }
      break;
    }
  }
}

// ---- questions ----

double Design_662_662_Inventory::_customBlock_GetAmount(const Text& idText) {
  // The sum is built in the shared field _DummyNumber, so a caller that keeps a value there loses
  // it by asking.
  _DummyNumber = 0;
  for (std::size_t i = 0; !idText.isNull() && i < sizeOf(_Inventory); ++i)
    if (isStackOf(i, idText.str())) _DummyNumber += amountOf(stackAt(i));
  return _DummyNumber;
}

double Design_662_662_Inventory::_customBlock_GetStacks(const Text& idText) {
  _NumberofStacks = 0;
  for (std::size_t i = 0; !idText.isNull() && i < sizeOf(_Inventory); ++i)
    if (isStackOf(i, idText.str())) _NumberofStacks += 1;
  return _NumberofStacks;
}

double Design_662_662_Inventory::_customBlock_GetMaxCapacity(const Text& idText) { return cap(textOf(idText)); }

bool Design_662_662_Inventory::_customBlock_CheckMaximumAmount(const Text& idText) {
  const std::string id = textOf(idText);
  if (idText.isNull() || !isStackOf(0, id)) return false;
  const double held = amountOf(stackAt(0));
  const bool full = hasKey(_MaximumAmountMap, id) ? held == asNumber(_MaximumAmountMap->get(id))
                                                  : _MaximumAmount != 0 && held == _MaximumAmount;
  if (!full) return false;
  if (!isMultiStack(id)) return true;
  return _MaximumSlots > 0 && _MaximumSlots >= static_cast<double>(sizeOf(_Inventory));
}

// ---- slots ----

void Design_662_662_Inventory::_customBlock_SetInventoryIndexKey(const Text& key, const Text& value, double slot) {
  // Written as a negated test so that a slot that is not a number is refused along with the
  // negative ones. A fraction is cut off afterwards: 2.7 addresses slot 2.
  if (!(slot >= 0) || slot >= static_cast<double>(sizeOf(_Inventory))) return;
  const auto i = static_cast<std::size_t>(slot);
  if (!stackAt(i)) return;
  MapRef fresh = copyMap(stackAt(i));
  // The value is stored as text even for "Amount"; checkedList accepts an amount in that form.
  fresh->set(textOf(key), Dynamic(textOf(value)));
  replaceStack(i, fresh);
}

// A slot a without a stack has nothing to move: nothing changes.
void Design_662_662_Inventory::_customBlock_SwitchItems(double a, double b) {
  if (!(a >= 0) || a >= static_cast<double>(sizeOf(_Inventory))) return;
  const auto from = static_cast<std::size_t>(a);
  if (!stackAt(from)) return;
  const std::optional<std::size_t> to = dataIndex(b, "the inventory's slot to switch with");
  if (!to) return;
  // Held aside before the slot is overwritten by the other one's content.
  _CurrentInventoryItem = copyMap(stackAt(from));
  (*_Inventory)[from] = elementAt(_Inventory, *to);
  setListElement(_Inventory, static_cast<double>(*to), _CurrentInventoryItem, "the inventory's slot");
  // A null left by the exchange becomes the empty-slot text. checkedList would drop a null entry
  // from a saved list, and the slots after it would move up.
  for (Dynamic& slot : *_Inventory)
    if (slot.isNull()) slot = Dynamic(EMPTY_SLOT);
  save();
}

void Design_662_662_Inventory::_customEvent_Sort() {
  if (gameAttribute(textOf(_ItemDatabaseGameAttributeName)).isNull()) return;
  // The ids are walked in database order and the inventory once for each, so stacks of one item
  // keep their order among themselves. With the database order sword, potion, the list potion,
  // "null", sword becomes sword, potion: empty slots and ids outside the database are not carried
  // over.
  _SortList = newList();
  for (std::size_t k = 0; k < sizeOf(_ItemIDList); ++k) {
    const std::string id = pieceText(_ItemIDList, k);
    for (std::size_t i = 0; i < sizeOf(_Inventory); ++i)
      if (isStackOf(i, id)) _SortList->push_back(stackAt(i));
  }
  _Inventory = copyList(_SortList);
  // Needed because the sorted inventory is a new list: without it the attribute would still hold
  // the old one, and the next update would bring that back.
  save();
}

}  // namespace scripts
