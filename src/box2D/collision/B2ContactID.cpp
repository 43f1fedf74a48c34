/*
 * Keeps the four feature numbers and the packed contact key in step, in both directions. Each
 * feature setter stores its number and replaces just its own byte of the owner's key through
 * _m_id, which must be set; set_key stores a key and unpacks it into the numbers.
 */
#include "box2D/collision/B2ContactID.h"

namespace box2D::collision {

namespace {
// Key arithmetic is done on the 32-bit pattern so that a flip in bit 31 is
// well defined.
uint32_t bits(int32_t v) { return static_cast<uint32_t>(v); }
int32_t sgn(uint32_t v) { return static_cast<int32_t>(v); }
} // namespace

int32_t Features::set_referenceEdge(int32_t value) {
    _referenceEdge = value;
    // Only the low byte reaches the key: 300 stays 300 in the member but packs as 44.
    _m_id->_key = sgn((bits(_m_id->_key) & 0xffffff00u) | (bits(_referenceEdge) & 0x000000ffu));
    return value;
}

int32_t Features::set_incidentEdge(int32_t value) {
    _incidentEdge = value;
    _m_id->_key = sgn((bits(_m_id->_key) & 0xffff00ffu) | ((bits(_incidentEdge) << 8) & 0x0000ff00u));
    return value;
}

int32_t Features::set_incidentVertex(int32_t value) {
    _incidentVertex = value;
    _m_id->_key =
        sgn((bits(_m_id->_key) & 0xff00ffffu) | ((bits(_incidentVertex) << 16) & 0x00ff0000u));
    return value;
}

int32_t Features::set_flip(int32_t value) {
    _flip = value;
    _m_id->_key = sgn((bits(_m_id->_key) & 0x00ffffffu) | (bits(_flip) << 24));
    return value;
}

// Reads the lowest byte first: 0x01030201 gives reference edge 1, incident edge 2, incident vertex
// 3 and flip 1.
int32_t B2ContactID::set_key(int32_t value) {
    _key = value;
    uint32_t k = bits(value);
    features._referenceEdge = sgn(k & 0xffu);
    features._incidentEdge = sgn((k >> 8) & 0xffu);
    features._incidentVertex = sgn((k >> 16) & 0xffu);
    features._flip = sgn((k >> 24) & 0xffu);
    return value;
}

} // namespace box2D::collision
