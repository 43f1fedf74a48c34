#pragma once

#include <cstdint>

namespace box2D::collision {

class B2ContactID;

// The four feature numbers of a contact id; every write repacks the owner's
// key (one byte per feature).
class Features {
 public:
  int32_t get_referenceEdge() const { return _referenceEdge; }
  inline int32_t set_referenceEdge(int32_t value);
  int32_t get_incidentEdge() const { return _incidentEdge; }
  inline int32_t set_incidentEdge(int32_t value);
  int32_t get_incidentVertex() const { return _incidentVertex; }
  inline int32_t set_incidentVertex(int32_t value);
  int32_t get_flip() const { return _flip; }
  inline int32_t set_flip(int32_t value);

  int32_t _referenceEdge = 0;
  int32_t _incidentEdge = 0;
  int32_t _incidentVertex = 0;
  int32_t _flip = 0;
  B2ContactID* _m_id = nullptr;
};

// Identity of a contact point across steps: the packed feature key, plus the
// feature indices and kinds that the edge routines fill.
class B2ContactID {
 public:
  static constexpr int32_t VERTEX = 0;
  static constexpr int32_t FACE = 1;

  B2ContactID() { features._m_id = this; }
  // Copies carry the values; the features always point back at their owner.
  B2ContactID(const B2ContactID& o)
      : features(o.features), _key(o._key), indexA(o.indexA), indexB(o.indexB), typeA(o.typeA), typeB(o.typeB) {
    features._m_id = this;
  }
  B2ContactID& operator=(const B2ContactID& o) {
    features = o.features;
    features._m_id = this;
    _key = o._key;
    indexA = o.indexA;
    indexB = o.indexB;
    typeA = o.typeA;
    typeB = o.typeB;
    return *this;
  }

  void set(const B2ContactID& id) { set_key(id._key); }
  B2ContactID copy() const {
    B2ContactID id;
    id.set_key(_key);
    return id;
  }
  int32_t get_key() const { return _key; }
  int32_t set_key(int32_t value) {
    _key = value;
    uint32_t k = static_cast<uint32_t>(value);
    features._referenceEdge = static_cast<int32_t>(k & 0xffu);
    features._incidentEdge = static_cast<int32_t>((k >> 8) & 0xffu);
    features._incidentVertex = static_cast<int32_t>((k >> 16) & 0xffu);
    features._flip = static_cast<int32_t>((k >> 24) & 0xffu);
    return value;
  }

  Features features;
  int32_t _key = 0;
  int32_t indexA = 0;
  int32_t indexB = 0;
  int32_t typeA = 0;
  int32_t typeB = 0;
};

// Key arithmetic is done on the 32-bit pattern so that a flip in bit 31 is
// well defined.
inline int32_t Features::set_referenceEdge(int32_t value) {
  _referenceEdge = value;
  _m_id->_key = static_cast<int32_t>((static_cast<uint32_t>(_m_id->_key) & 0xffffff00u) |
                                     (static_cast<uint32_t>(value) & 0x000000ffu));
  return value;
}

inline int32_t Features::set_incidentEdge(int32_t value) {
  _incidentEdge = value;
  _m_id->_key = static_cast<int32_t>((static_cast<uint32_t>(_m_id->_key) & 0xffff00ffu) |
                                     ((static_cast<uint32_t>(value) << 8) & 0x0000ff00u));
  return value;
}

inline int32_t Features::set_incidentVertex(int32_t value) {
  _incidentVertex = value;
  _m_id->_key = static_cast<int32_t>((static_cast<uint32_t>(_m_id->_key) & 0xff00ffffu) |
                                     ((static_cast<uint32_t>(value) << 16) & 0x00ff0000u));
  return value;
}

inline int32_t Features::set_flip(int32_t value) {
  _flip = value;
  _m_id->_key =
      static_cast<int32_t>((static_cast<uint32_t>(_m_id->_key) & 0x00ffffffu) | (static_cast<uint32_t>(value) << 24));
  return value;
}

}  // namespace box2D::collision
