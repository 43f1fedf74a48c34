#pragma once

#include <string>

#include "runtime/Dynamic.h"

namespace platform::store {

// The encoding of a store's data record: plain JSON that holds null, Bools,
// Ints, Floats, texts and nested lists and maps, and nothing else. Reading
// never creates an object of any class.
//
//   {"format": "skarnveil-store", "version": 1, "data": {...}}
//
// Ints are JSON integers and Floats always carry a fraction or exponent, so the
// two kinds come back as they went. A non-finite Float is {"$float": "NaN"}
// (or "Infinity", "-Infinity"); a map key starting with "$" is written with one
// more "$" in front. Object references and function values are written as null.
class StoreCodec {
 public:
  StoreCodec() = delete;

  // Throws StoreError for a value that refers back to itself or nests too deep.
  // `dropped` counts the values written as null.
  static std::string encode(const runtime::Map& data, int* dropped = nullptr);
  // Throws StoreError for anything that is not a well-formed store text.
  static runtime::MapRef decode(const std::string& text);

  static constexpr int kMaxDepth = 256;
};

}  // namespace platform::store
