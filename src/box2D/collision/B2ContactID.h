#pragma once

#include <cstdint>

namespace box2D::collision {

class B2ContactID;

// The four feature numbers of a contact id; every write repacks the owner's
// key (one byte per feature).
class Features {
public:
    int32_t get_referenceEdge() const { return _referenceEdge; }
    int32_t set_referenceEdge(int32_t value);
    int32_t get_incidentEdge() const { return _incidentEdge; }
    int32_t set_incidentEdge(int32_t value);
    int32_t get_incidentVertex() const { return _incidentVertex; }
    int32_t set_incidentVertex(int32_t value);
    int32_t get_flip() const { return _flip; }
    int32_t set_flip(int32_t value);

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
        : features(o.features), _key(o._key), indexA(o.indexA), indexB(o.indexB), typeA(o.typeA),
          typeB(o.typeB) {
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
    int32_t set_key(int32_t value);

    Features features;
    int32_t _key = 0;
    int32_t indexA = 0;
    int32_t indexB = 0;
    int32_t typeA = 0;
    int32_t typeB = 0;
};

} // namespace box2D::collision
