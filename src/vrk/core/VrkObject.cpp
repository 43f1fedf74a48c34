#include "vrk/core/VrkObject.h"

#include "vrk/io/VrkError.h"

namespace vrk::core {

const VrkType* VrkObject::getVrkType() const {
    throw io::VrkError("Must override getVrkType in VrkObject subclasses");
}

}  // namespace vrk::core
