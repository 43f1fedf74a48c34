#pragma once

#include <cstdint>

#include "zorbyne/utils/LazyMap.h"

namespace zorbyne::utils {

// Integer keys; the data object keeps resources and behaviour templates by id in these.
template <class V>
using LazyIntMap = LazyMap<int32_t, V>;

}  // namespace zorbyne::utils
