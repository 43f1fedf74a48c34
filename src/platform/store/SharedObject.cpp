#include "platform/store/SharedObject.h"

#include <map>

#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Trace.h"

namespace platform::store {

namespace {
std::map<std::string, std::shared_ptr<SharedObject>>& openStores() {
  static std::map<std::string, std::shared_ptr<SharedObject>> stores;
  return stores;
}

// The rest of the save is read; what was left out is told, with the copy of the file
// that keeps it.
void reportDropped(SharedObject& store, const StoreCodec::Dropped& dropped) {
  std::string text = "Saved data " + store.file().string() + ": " + std::to_string(dropped.count) +
                     " value(s) could not be read and were left out: ";
  for (std::size_t i = 0; i < dropped.first.size(); ++i) text += (i > 0 ? "; " : "") + dropped.first[i];
  if (dropped.count > dropped.first.size())
    text += "; and " + std::to_string(dropped.count - dropped.first.size()) + " more";
  const auto copy = store.keepDamaged();
  text += copy ? "; the file as it was is kept as " + copy->string() : "; no copy of the file could be kept";
  runtime::tellPlayer(runtime::LogLevel::Warn, text);
}
}  // namespace

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath) {
  std::filesystem::path file = StoreFiles::pathFor(name, localPath);
  auto& stores = openStores();
  auto it = stores.find(file.string());
  if (it != stores.end()) return it->second;
  auto so = std::make_shared<SharedObject>(name, file);
  so->load();
  stores[file.string()] = so;
  return so;
}

void SharedObject::purge() { openStores().clear(); }

SharedObject::SharedObject(std::string name, std::filesystem::path file)
    : data(runtime::makeMap()), name_(std::move(name)), file_(std::move(file)) {}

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
      return;
    } catch (const StoreError& e) {
      why = e.what();
    }
  }
  // Keep the bad file for a person to look at, and start empty.
  auto moved = StoreFiles::setAside(file_);
  if (moved) {
    runtime::tellPlayer(runtime::LogLevel::Error, "Saved data " + file_.string() + " could not be read (" + why +
                                                      "); kept as " + moved->string() + ", starting empty");
  } else {
    blocked_ = file_.string();
    runtime::tellPlayer(runtime::LogLevel::Error, "Saved data " + file_.string() + " could not be read (" + why +
                                                      ") nor set aside; it will not be overwritten");
  }
}

int SharedObject::flush(int /*minDiskSpace*/) {
  try {
    if (!blocked_.empty()) throw StoreError("unreadable save file " + blocked_ + " is in the way");
    if (!data) data = runtime::makeMap();
    int dropped = 0;
    std::string text = StoreCodec::encode(*data, &dropped);
    if (dropped > 0)
      runtime::log(runtime::LogLevel::Warn, "Saved data " + name_ + ": " + std::to_string(dropped) +
                                                " object or function value(s) saved as null");
    StoreFiles::writeAtomic(file_, text);
  } catch (const StoreError& e) {
    flushError_ = e.what();
    throw;
  }
  flushError_.clear();
  asRead_ = false;
  return 0;
}

std::optional<std::filesystem::path> SharedObject::keepDamaged() {
  if (!asRead_) return std::nullopt;
  StoreFiles::ReadResult r = StoreFiles::read(file_, StoreCodec::kMaxBytes);
  if (r.status != StoreFiles::ReadStatus::Ok) return std::nullopt;
  return StoreFiles::keepCopy(file_, r.bytes);
}

}  // namespace platform::store
