#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/JsonBounds.h"
#include "runtime/Dynamic.h"

namespace platform::store {

// The encoding of a store's data record: plain JSON that holds null, Bools,
// Ints, Floats, texts and nested lists and maps, and nothing else. Reading
// never creates an object of any class.
//
//   {"format": "skarnveil-store", "version": 1, "data": {...}}
//
// Ints are JSON integers and Floats carry a fraction or exponent (or are whole numbers
// too large for an Int), so the two kinds come back as they went. The text is laid
// out one entry a line with tabs, or, when that would pass kMaxBytes or its line breaks
// and tabs would take more than the rest (a deep nest), written without a space. A non-finite Float is {"$float":
// "NaN"} (or "Infinity", "-Infinity"); a map key starting with "$" is written with one more "$" in front. Object
// references and function values are written as null. Maps keep their keys in the order they were first set.
class StoreCodec {
 public:
  StoreCodec() = delete;

  // The values a decode left out, each with where it stood and why; and those left out
  // for a later value of the same name in their map, which is the one kept.
  struct Dropped {
    std::size_t count = 0;
    std::vector<std::string> first;  // "where: why" of the first kReported
    std::size_t repeats = 0;
    // Where each of the first kReported names given more than once stood, and how often
    // it was given.
    std::vector<std::pair<std::string, std::size_t>> repeated;
  };

  // Throws StoreError for a value that refers back to itself or nests too deep,
  // and StoreTooLarge, saying how large it would be, when even the text without
  // spaces would pass kMaxBytes (the next start would refuse it). `dropped` counts
  // the values written as null.
  static std::string encode(const runtime::Map& data, int* dropped = nullptr);
  // A field of a data record: its name and value, held by the caller.
  using Field = std::pair<const std::string*, const runtime::Dynamic*>;
  // The store text of a data record of these fields, in this order, when it decodes to
  // them exactly: null when one is not store data (an object or function value, a text
  // that is not UTF-8) or the text would not be written (too large, nested too deep).
  // Laid out as encode lays a text out, or without spaces (a text kept, not written).
  static std::optional<std::string> encodeExactly(const std::vector<Field>& fields, bool laidOut = true);
  // Throws StoreError for a text that is not a well-formed store text, that is
  // longer than kMaxBytes, or whose data would take more than that written back
  // without spaces (so that what was read can always be saved again). In a
  // well-formed one, a value that cannot be read (a number out of range, a text
  // that is not UTF-8, a bad "$float", a key with one "$", a value nested too deep)
  // is left out: dropped from its map, null in its list. A name a map gives again keeps
  // the last value given. `dropped` hears of each.
  static runtime::MapRef decode(const std::string& text, Dropped* dropped = nullptr);
  // The length of the data's text without spaces.
  static std::size_t compactLength(const runtime::Map& data);

  static constexpr int kMaxDepth = kMaxJsonDepth;
  // A save of the game holds a few kilobytes; a 100,000-key one about 2.5 MB. Past
  // this, a file is taken for damage rather than decoded.
  static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;
  // What a save of a game, written back without spaces with the game's own values,
  // must leave of kMaxBytes for what those values grow to as it is played (the versus
  // level order grows by two entries each start, up to 65536 of them, 330 KB; a few
  // texts and numbers): a save that leaves less could soon never be saved again.
  static constexpr std::size_t kRoomToGrow = std::size_t{1} << 20;
  // Decoding builds every list and map at its size, so that it holds at most this many
  // bytes of the heap per byte of text (the text itself not counted), on any text.
  static constexpr std::size_t kHeapPerByte = kJsonHeapPerByte;
  // The game's load of a save, end to end (the read, the decode, the values handed to
  // the game, its check, the first save after), holds at most this many bytes of the
  // heap per byte of the save beside what it holds without one: the decode's own, the
  // text read and the one written, and the lists of the save's names.
  static constexpr std::size_t kLoadHeapPerByte = kHeapPerByte + 8;
  static constexpr std::size_t kReported = 10;
};

}  // namespace platform::store
