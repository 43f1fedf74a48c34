#pragma once

#include <string>

#include "zorbyne/utils/LazyMap.h"

namespace zorbyne::utils {

// Text keys; the data object keeps resources by name in one of these.
template <class V>
using LazyStringMap = LazyMap<std::string, V>;

}  // namespace zorbyne::utils
