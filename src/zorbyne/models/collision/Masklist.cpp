/*
 * Runs a collision test over several member masks and stops at the first hit. add links each
 * member to the list and its owner, and update rebuilds the union box after members or their sizes
 * change. Tests first replace the inherit marker in a member's group, then consult the group
 * rules, then let the member's own collide decide.
 */
#include "zorbyne/models/collision/Masklist.h"

#include <algorithm>

#include "runtime/Errors.h"
#include "zorbyne/models/GameModel.h"

namespace zorbyne::models::collision {

namespace {
// A mask with this group takes over its owner's group once an owner is known.
constexpr std::int32_t INHERIT_ID = -1000;
// A mask in this group is tested against every member, whatever the group rules say.
constexpr std::int32_t REGION_ID = -2;

// Returns a pointer into the table itself, or null when there is no table or no entry for the
// group.
const std::vector<std::int32_t>* collidesWithOf(std::int32_t group) {
  const std::map<std::int32_t, std::vector<std::int32_t>>* table = Masklist::groupsCollidesWith;
  if (!table && GameModel::instance) table = &GameModel::instance->groupsCollidesWith;
  if (!table) return nullptr;
  auto it = table->find(group);
  return it == table->end() ? nullptr : &it->second;
}
}  // namespace

bool Masklist::groupsCollide(std::int32_t a, std::int32_t b) {
  if (collisionMap) return collisionMap(a, b);
  return GameModel::collides(a, b);
}

Masklist::Masklist(const std::vector<MaskRef>& masks, MaskOwner* owner) : Hitbox(CLASS_MASKLIST, 1, 1, 0, 0, true, 0) {
  _count = 0;
  solid = false;
  // Must precede the adds, since add hands this owner and its group to each mask.
  parent = owner;
  for (const auto& m : masks) add(m);
}

// Repeated before each test because the owner may arrive after add. Once replaced, the marker is
// gone, so a later change of owner keeps the group.
void Masklist::resolveGroup(Mask& m) const {
  if (m.groupID == INHERIT_ID && m.parent) m.groupID = m.parent->groupID;
}

// Null is ignored, but a mask added twice is stored twice. collideTypes gathers the groups of the
// members without repeats, and removing a member does not take them back out.
MaskRef Masklist::add(const MaskRef& mask) {
  if (!mask) return mask;
  _masks.push_back(mask);
  ++_count;
  mask->list = this;
  mask->parent = parent;
  solid = solid || mask->solid;
  update();
  if (mask->groupID == INHERIT_ID && parent) mask->groupID = parent->groupID;
  if (const auto* with = collidesWithOf(mask->groupID))
    for (std::int32_t g : *with)
      if (std::find(collideTypes.begin(), collideTypes.end(), g) == collideTypes.end()) collideTypes.push_back(g);
  return mask;
}

// Removes every occurrence of the mask. One that is not in the list is returned with its links
// untouched.
MaskRef Masklist::remove(const MaskRef& mask) {
  if (std::find(_masks.begin(), _masks.end(), mask) == _masks.end()) return mask;
  _temp.clear();
  for (auto& m : _masks) {
    if (m == mask) --_count;
    else _temp.push_back(m);
  }
  mask->list = nullptr;
  mask->parent = nullptr;
  _masks.swap(_temp);
  _temp.clear();
  update();
  return mask;
}

void Masklist::removeAt(std::int32_t index) {
  if (_count <= 0) return;
  // Indexes past the end wrap: 5 with 3 members removes member 2. A negative remainder, as for -1,
  // removes nothing.
  std::int32_t i = index % _count;
  if (i < 0) return;
  _masks[static_cast<std::size_t>(i)]->list = nullptr;
  _masks.erase(_masks.begin() + i);
  --_count;
  update();
}

void Masklist::removeAll() {
  for (auto& m : _masks) m->list = nullptr;
  _count = 0;
  _masks.clear();
  _temp.clear();
  update();
}

MaskRef Masklist::getMask(std::int32_t index) const {
  if (_count <= 0) return nullptr;
  std::int32_t i = index % _count;
  if (i < 0) return nullptr;
  return _masks[static_cast<std::size_t>(i)];
}

// Members get the owner first; Mask::assignTo then triggers the union update if the owner is not
// null.
void Masklist::assignTo(MaskOwner* owner) {
  for (auto& m : _masks) m->parent = owner;
  Mask::assignTo(owner);
}

// Members at x 4 with width 10 and x -6 with width 8 give _x -6 and _width 14 - (-6) = 20. A
// member that is not a Hitbox throws InvalidCast.
void Masklist::update() {
  std::int32_t left = 100000, top = 100000, right = 0, bottom = 0;
  for (std::int32_t i = _count - 1; i >= 0; --i) {
    Mask* m = _masks[static_cast<std::size_t>(i)].get();
    if (!m) continue;
    auto* h = dynamic_cast<Hitbox*>(m);
    if (!h) throw runtime::InvalidCast();
    left = std::min(left, h->_x);
    top = std::min(top, h->_y);
    right = std::max(right, h->_x + h->_width);
    bottom = std::max(bottom, h->_y + h->_height);
  }
  _x = left;
  _y = top;
  _width = right - left;
  _height = bottom - top;
  // Passes the change upwards when this list is itself a member of another list.
  Hitbox::update();
}

bool Masklist::collide(Mask& other) {
  for (std::size_t i = 0; i < _masks.size(); ++i) {
    Mask* m = _masks[i].get();
    if (!m) continue;
    resolveGroup(*m);
    // Another list skips the group check here because its own collide compares the groups member
    // by member.
    bool test = dynamic_cast<Masklist*>(&other) != nullptr || other.groupID == REGION_ID ||
                groupsCollide(m->groupID, other.groupID);
    if (!test) continue;
    if (m->collide(other)) {
      lastBounds = m->lastBounds;
      lastCheckedMask = m;
      lastColID = other.groupID;
      return true;
    }
  }
  return false;
}

// Applies no group rule of its own, and records the hit on other, not on this list.
bool Masklist::collideMasklist(Masklist& other) {
  for (std::size_t i = 0; i < _masks.size(); ++i) {
    Mask* a = _masks[i].get();
    if (!a) continue;
    resolveGroup(*a);
    for (std::size_t j = 0; j < other._masks.size(); ++j) {
      Mask* b = other._masks[j].get();
      if (!b) continue;
      other.resolveGroup(*b);
      if (a->collide(*b)) {
        other.lastBounds = b->lastBounds;
        other.lastCheckedMask = b;
        other.lastColID = a->groupID;
        return true;
      }
    }
  }
  return false;
}

}  // namespace zorbyne::models::collision
