#include "platform/store/StoreData.h"

#include <algorithm>

#include "platform/store/StoreCodec.h"

namespace platform::store {

StoreData& StoreData::operator=(runtime::MapRef map) {
  map_ = std::move(map);
  kept_.reset();
  keptKeys_.clear();
  edits_.clear();
  return *this;
}

const runtime::MapRef& StoreData::decoded() {
  if (!kept_) return map_;
  // The text was written from these fields, or read and taken: it decodes whole.
  runtime::MapRef map = StoreCodec::decode(*kept_);
  for (auto& [name, value] : edits_) {
    if (value) map->set(name, std::move(*value));
    else map->remove(name);
  }
  *this = std::move(map);
  return map_;
}

std::vector<std::string> StoreData::keys() const {
  if (!kept_) return map_ ? map_->keys() : std::vector<std::string>{};
  return keptKeys_;
}

bool StoreData::exists(const std::string& name) const {
  if (!kept_) return map_ && map_->exists(name);
  return std::find(keptKeys_.begin(), keptKeys_.end(), name) != keptKeys_.end();
}

void StoreData::set(const std::string& name, runtime::Dynamic value) {
  if (!kept_) {
    if (!map_) map_ = runtime::makeMap();
    map_->set(name, std::move(value));
    return;
  }
  if (!exists(name)) keptKeys_.push_back(name);
  edits_.emplace_back(name, std::move(value));
}

void StoreData::remove(const std::string& name) {
  if (!kept_) {
    if (map_) map_->remove(name);
    return;
  }
  auto it = std::find(keptKeys_.begin(), keptKeys_.end(), name);
  if (it == keptKeys_.end()) return;
  keptKeys_.erase(it);
  edits_.emplace_back(name, std::nullopt);
}

void StoreData::keep(std::shared_ptr<const std::string> text, std::vector<std::string> keys) {
  map_.reset();
  kept_ = std::move(text);
  keptKeys_ = std::move(keys);
  edits_.clear();
}

}  // namespace platform::store
