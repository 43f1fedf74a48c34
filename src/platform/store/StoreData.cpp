/*
 * Holds a store's fields either as a map or as the text they were saved as; whether kept_ is set
 * decides which form is read and changed. While the text is kept, a change leaves it alone: the
 * list of names is updated at once and the change queues in edits_. The first use that needs the
 * map decodes the text, replays the queue in order and drops the text.
 */
#include "platform/store/StoreData.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "platform/store/StoreCodec.h"
#include "runtime/TextHash.h"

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
  for (std::size_t i = 0; i < edits_.size();) {
    if (auto& [name, value] = edits_[i]; value) {
      map->set(name, std::move(*value));
      ++i;
      continue;
    }
    // These views point into the names in edits_, so edits_ must not change until removeWhere is
    // done.
    std::unordered_set<std::string_view, runtime::TextHash> gone;  // the save's names
    for (; i < edits_.size() && !edits_[i].second; ++i) gone.insert(edits_[i].first);
    map->removeWhere([&](const runtime::Map::Entry& e) { return gone.count(e.first) > 0; });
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
  // A name set again keeps its place; one removed before is no longer listed, so it goes last.
  if (!exists(name)) keptKeys_.push_back(name);
  edits_.emplace_back(name, std::move(value));
}

void StoreData::remove(const std::string& name) {
  removeWhere([&](const std::string& k) { return k == name; });
}

std::size_t StoreData::removeWhere(const std::function<bool(const std::string&)>& test) {
  if (!kept_) return map_ ? map_->removeWhere([&](const runtime::Map::Entry& e) { return test(e.first); }) : 0;
  // The names removed move from the kept ones to the edits.
  std::size_t kept = 0;
  const std::size_t before = keptKeys_.size();
  for (std::size_t i = 0; i < before; ++i) {
    if (test(keptKeys_[i])) {
      edits_.emplace_back(std::move(keptKeys_[i]), std::nullopt);
    } else {
      // With a, b, c and b removed, c moves from 2 to 1 and the resize leaves two names. The check
      // avoids moving a string onto itself.
      if (kept != i) keptKeys_[kept] = std::move(keptKeys_[i]);
      ++kept;
    }
  }
  keptKeys_.resize(kept);
  return before - kept;
}

void StoreData::keep(std::shared_ptr<const std::string> text, std::vector<std::string> keys) {
  map_.reset();
  kept_ = std::move(text);
  keptKeys_ = std::move(keys);
  edits_.clear();
}

}  // namespace platform::store
