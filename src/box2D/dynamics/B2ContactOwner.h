#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace box2D::dynamics {

namespace contacts {
class B2Contact;
}

// Integer-keyed table of an owner's contacts. Kept as a short flat list: the
// tables stay small, and removal keeps the capacity, so filing contacts does
// not allocate once the table has grown to its working size.
template <typename V>
class B2IntMap {
 public:
  using Entry = std::pair<int32_t, V>;

  void set(int32_t key, V value) {
    for (auto& e : m_entries) {
      if (e.first == key) {
        e.second = value;
        return;
      }
    }
    m_entries.emplace_back(key, value);
  }
  // True when the key was present.
  bool unset(int32_t key) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
      if (m_entries[i].first == key) {
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  const V* get(int32_t key) const {
    for (const auto& e : m_entries)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  bool exists(int32_t key) const { return get(key) != nullptr; }
  size_t size() const { return m_entries.size(); }
  void clear() { m_entries.clear(); }
  typename std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

 private:
  std::vector<Entry> m_entries;
};

// The owner of a body and its fixtures: an actor, a region or a terrain. The
// contact listener files touching contacts here under their keys and tells
// regions about actors entering and leaving.
class B2ContactOwner {
 public:
  enum Kind : int32_t { e_actor = 0, e_region = 1, e_terrain = 2 };

  explicit B2ContactOwner(Kind kind = e_actor) : ownerKind(kind) {}
  virtual ~B2ContactOwner() = default;

  bool isRegion() const { return ownerKind == e_region; }
  bool isTerrain() const { return ownerKind == e_terrain; }

  // Regions only: an actor touches the region / no longer does.
  virtual void addActor(B2ContactOwner* actor) { (void)actor; }
  virtual void removeActor(B2ContactOwner* actor) { (void)actor; }
  // Takes the contact's entries out of this owner's tables. Owners that
  // build collision records from contacts drop those first, then call this.
  virtual void removeContact(contacts::B2Contact* contact);

  Kind ownerKind;
  // Touching contacts other than those with regions.
  B2IntMap<contacts::B2Contact*> contacts;
  // Touching contacts with regions.
  B2IntMap<contacts::B2Contact*> regionContacts;
  int32_t contactCount = 0;
  bool recycled = false;
};

}  // namespace box2D::dynamics
