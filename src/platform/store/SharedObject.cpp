#include "platform/store/SharedObject.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/PlaceIndex.h"
#include "runtime/Trace.h"

namespace platform::store {

namespace {
std::map<std::string, std::shared_ptr<SharedObject>>& openStores() {
  static std::map<std::string, std::shared_ptr<SharedObject>> stores;
  return stores;
}

// What was put right in the save, told with the copy of the file as it was.
void tellWithCopy(SharedObject& store, std::string text) {
  const auto copy = store.keepDamaged();
  text += copy ? "; the file as it was is kept as " + copy->told() : "; no copy of the file could be kept";
  // The save's keys, as its path, came from outside.
  runtime::tellPlayer(runtime::LogLevel::Warn, runtime::printableText(text));
}

// The rest of the save is read; what was left out is told, with the copy of the file
// that keeps it.
void reportDropped(SharedObject& store, const StoreCodec::Dropped& dropped) {
  std::string text = "Saved data " + store.file().string() + ": " + std::to_string(dropped.count) +
                     " value(s) could not be read and were left out: ";
  for (std::size_t i = 0; i < dropped.first.size(); ++i) text += (i > 0 ? "; " : "") + dropped.first[i];
  if (dropped.count > dropped.first.size())
    text += "; and " + std::to_string(dropped.count - dropped.first.size()) + " more";
  tellWithCopy(store, std::move(text));
}

// Told as values put right are: the last value given under a name is the one kept.
void reportRepeated(SharedObject& store, const StoreCodec::Dropped& dropped) {
  std::string text = "Saved data " + store.file().string() + ": " + std::to_string(dropped.repeats) +
                     " value(s) given again under a name were put right to the last one given: ";
  std::size_t told = 0;
  for (std::size_t i = 0; i < dropped.repeated.size(); ++i) {
    const auto& [name, times] = dropped.repeated[i];
    text += (i > 0 ? "; " : "") + name + " (given " + std::to_string(times) + " times)";
    told += times - 1;
  }
  if (dropped.repeats > told) text += "; and " + std::to_string(dropped.repeats - told) + " more";
  tellWithCopy(store, std::move(text));
}

std::set<std::string>& toldNotHeld() {
  static std::set<std::string> folders;
  return folders;
}

// A second game on one data folder would overwrite what the first saves: it plays on
// without saving, told so at its first store, once for the folder. So does a game that
// can take no lock of the folder, which could not tell whether another saves there.
void tellIfNotHeld() {
  const StoreFiles::Hold& hold = StoreFiles::dataFolderHold();
  if (hold.held) return;
  const std::string folder = StoreFiles::dataFolder().string();
  if (!toldNotHeld().insert(folder).second) return;
  runtime::tellPlayer(runtime::LogLevel::Warn, runtime::printableText(StoreFiles::notHeldWords(hold, folder).told));
}

// A data folder moved or replaced while the game runs goes on taking this game's saves,
// while a game started on its path takes what the path names now: told once, at the
// next save, with where the progress goes.
std::set<std::string>& toldMoved() {
  static std::set<std::string> folders;
  return folders;
}

void tellIfMoved() {
  const std::optional<StoreFiles::Moved> moved = StoreFiles::heldFolderMoved();
  if (!moved) return;
  const std::string folder = StoreFiles::dataFolder().string();
  if (!toldMoved().insert(folder).second) return;
  std::string text = "Saved data folder " + folder + " no longer names the folder this game saves in";
  if (moved->removed) text += ", which was removed while the game ran: its progress can no longer be saved";
  else
    text += " (it was moved or replaced while the game ran): its progress goes on being saved in that folder, " +
            (moved->now ? "now at " + moved->now->string() : std::string("wherever it is now, which cannot be told"));
  runtime::tellPlayer(runtime::LogLevel::Warn, runtime::printableText(text));
}

// Whether every list and map of the value is held by its place alone, so that one
// handed the value holds it alone. One nested deeper than a store text may be could
// not be kept as text anyway.
bool heldAlone(const runtime::Dynamic& v, int depth = 0) {
  if (depth > StoreCodec::kMaxDepth) return false;
  if (v.isArray()) {
    if (v.getArray().use_count() != 1) return false;
    for (const runtime::Dynamic& item : *v.getArray())
      if (!heldAlone(item, depth + 1)) return false;
  } else if (v.isMap()) {
    if (v.getMap().use_count() != 1) return false;
    for (const auto& [name, item] : v.getMap()->entries())
      if (!heldAlone(item, depth + 1)) return false;
  }
  return true;
}

std::vector<StoreCodec::Field> fieldsOf(const runtime::Map& map) {
  std::vector<StoreCodec::Field> fields;
  fields.reserve(map.size());
  for (const auto& [name, value] : map.entries()) fields.emplace_back(&name, &value);
  return fields;
}
}  // namespace

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath) {
  std::filesystem::path file = StoreFiles::pathFor(name, localPath);
  auto& stores = openStores();
  auto it = stores.find(file.string());
  if (it != stores.end()) return it->second;
  tellIfNotHeld();
  auto so = std::make_shared<SharedObject>(name, file);
  so->load();
  stores[file.string()] = so;
  return so;
}

std::shared_ptr<SharedObject> SharedObject::openAlready(const std::string& name, const std::string& localPath) {
  auto& stores = openStores();
  const auto it = stores.find(StoreFiles::pathFor(name, localPath).string());
  return it == stores.end() ? nullptr : it->second;
}

void SharedObject::purge() {
  openStores().clear();
  toldNotHeld().clear();
  toldMoved().clear();
}

SharedObject::SharedObject(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)) {}

void SharedObject::load() {
  StoreFiles::ReadResult r = StoreFiles::read(file_, StoreCodec::kMaxBytes);
  if (r.status == StoreFiles::ReadStatus::Missing) return;
  std::string why = r.error;
  if (r.status == StoreFiles::ReadStatus::Ok) {
    try {
      StoreCodec::Dropped dropped;
      data = StoreCodec::decode(r.bytes, &dropped);
      asRead_ = true;
      if (dropped.count > 0) reportDropped(*this, dropped);
      if (dropped.repeats > 0) reportRepeated(*this, dropped);
      return;
    } catch (const StoreError& e) {
      why = e.what();
    }
  }
  // Keep the bad file for a person to look at, and start empty.
  auto moved = StoreFiles::setAside(file_);
  if (moved) {
    const std::string kept = moved->emptyFolderGone ? std::string("it was an empty folder, removed as it held nothing")
                                                    : "kept as " + moved->told();
    runtime::tellPlayer(runtime::LogLevel::Error,
                        runtime::printableText("Saved data " + file_.string() + " could not be read (" + why + "); " +
                                               kept + ", starting empty"));
  } else {
    blocked_ = file_.string();
    runtime::tellPlayer(runtime::LogLevel::Error,
                        runtime::printableText("Saved data " + file_.string() + " could not be read (" + why +
                                               ") nor set aside; it will not be overwritten"));
  }
}

int SharedObject::flush(int /*minDiskSpace*/) {
  try {
    if (!blocked_.empty()) throw StoreError("unreadable save file " + blocked_ + " is in the way");
    tellIfMoved();
    if (data.keptAsText() && data.edits_.empty()) {
      // The text the fields are kept as is theirs exactly.
      StoreFiles::writeAtomic(file_, *data.kept_);
    } else {
      if (!data) data = runtime::makeMap();
      int dropped = 0;
      std::string text = StoreCodec::encode(*data, &dropped);
      if (dropped > 0)
        runtime::log(runtime::LogLevel::Warn, "Saved data " + runtime::printableText(name_) + ": " +
                                                  std::to_string(dropped) +
                                                  " object or function value(s) saved as null");
      StoreFiles::writeAtomic(file_, text);
    }
  } catch (const files::FileError& e) {
    flushError_ = e.what();
    throw;
  }
  flushError_.clear();
  asRead_ = false;
  return 0;
}

runtime::MapRef SharedObject::handOver() {
  runtime::MapRef map = data.decoded();
  if (!map || map.use_count() != 2) return nullptr;  // the store's and this one
  for (const auto& [name, value] : map->entries())
    if (!heldAlone(value)) return nullptr;
  std::optional<std::string> text = StoreCodec::encodeExactly(fieldsOf(*map), false);
  if (!text) return nullptr;
  data.keep(std::make_shared<const std::string>(std::move(*text)), map->keys());
  return map;
}

bool SharedObject::stage(const std::vector<Field>& fields) {
  // Each name to its field, the last of a name given twice; a field is placed once the
  // list holds it, or a later one of its name.
  runtime::PlaceIndex given(fields.size());
  const auto nameAt = [&](std::size_t i) -> const std::string& { return fields[i].first; };
  std::vector<bool> placed(fields.size(), false);
  for (std::size_t i = fields.size(); i-- > 0;) {
    const std::size_t hash = runtime::PlaceIndex::hashOf(fields[i].first);
    if (given.find(fields[i].first, hash, nameAt) != runtime::PlaceIndex::npos) placed[i] = true;
    else given.add(i, hash);
  }
  // The store's own values are needed only for the fields not given anew: each name it
  // keeps as text is looked up once.
  std::vector<std::size_t> at;  // the field of each name kept
  bool keepsOthers = !data.keptAsText();
  if (!keepsOthers) {
    at.reserve(data.keptKeys_.size());
    for (const std::string& k : data.keptKeys_) {
      const std::size_t field = given.find(k, nameAt);
      if (field == runtime::PlaceIndex::npos) {
        keepsOthers = true;
        break;
      }
      at.push_back(field);
    }
  }
  std::vector<StoreCodec::Field> list;
  if (keepsOthers) {
    if (!data) data = runtime::makeMap();
    list = fieldsOf(*data.decoded());
    for (StoreCodec::Field& f : list)
      if (const std::size_t field = given.find(*f.first, nameAt); field != runtime::PlaceIndex::npos) {
        f.second = &fields[field].second;
        placed[field] = true;
      }
  } else {
    list.reserve(fields.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
      list.emplace_back(&data.keptKeys_[i], &fields[at[i]].second);
      placed[at[i]] = true;
    }
  }
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!placed[i]) list.emplace_back(&fields[i].first, &fields[i].second);
  std::optional<std::string> text = StoreCodec::encodeExactly(list);
  if (!text) return false;
  std::vector<std::string> keys;
  keys.reserve(list.size());
  for (const StoreCodec::Field& f : list) keys.push_back(*f.first);
  data.keep(std::make_shared<const std::string>(std::move(*text)), std::move(keys));
  return true;
}

std::optional<KeptCopy> SharedObject::setAside() {
  auto moved = StoreFiles::setAside(file_);
  if (!moved) {
    blocked_ = file_.string();
    return std::nullopt;
  }
  data = runtime::makeMap();
  asRead_ = false;
  return moved;
}

std::optional<KeptCopy> SharedObject::keepDamaged() {
  if (!asRead_) return std::nullopt;
  StoreFiles::ReadResult r = StoreFiles::read(file_, StoreCodec::kMaxBytes);
  if (r.status != StoreFiles::ReadStatus::Ok) return std::nullopt;
  return StoreFiles::keepCopy(file_, r.bytes);
}

}  // namespace platform::store
