#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
// Maps keep their keys in the order they were first set.
class StoreCodec {
 public:
  StoreCodec() = delete;

  // The values a decode left out, each with where it stood and why.
  struct Dropped {
    std::size_t count = 0;
    std::vector<std::string> first;  // "where: why" of the first kReported
  };

  // Throws StoreError for a value that refers back to itself or nests too deep,
  // and StoreTooLarge when the text would pass kMaxBytes (the next start would
  // refuse it). `dropped` counts the values written as null.
  static std::string encode(const runtime::Map& data, int* dropped = nullptr);
  // Throws StoreError for a text that is not a well-formed store text, or that is
  // longer than kMaxBytes. In a well-formed one, a value that cannot be read (a
  // number out of range, a text that is not UTF-8, a bad "$float", a key with
  // one "$", a value nested too deep) is left out: dropped from its map, null in
  // its list. `dropped` hears of each.
  static runtime::MapRef decode(const std::string& text, Dropped* dropped = nullptr);

  static constexpr int kMaxDepth = 256;
  // A save of the game holds a few kilobytes; a 100,000-key one about 2.5 MB. Past
  // this, a file is taken for damage rather than decoded: decoding costs a few
  // dozen times the text at worst, so the bound also bounds the memory.
  static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;
  static constexpr std::size_t kReported = 10;
};

}  // namespace platform::store
