#pragma once
// Builds test images byte by byte, big-endian, straight from the layout tables.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace vrktest {

struct Bytes {
  std::vector<uint8_t> b;

  int size() const { return static_cast<int>(b.size()); }
  Bytes& i32(int64_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(u >> s));
    return *this;
  }
  Bytes& i16(int v) {
    const auto u = static_cast<uint16_t>(v);
    b.push_back(static_cast<uint8_t>(u >> 8));
    b.push_back(static_cast<uint8_t>(u));
    return *this;
  }
  Bytes& u8(int v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes& f32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return i32(u);
  }
  Bytes& raw(const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& str(const std::string& s) { return i32(static_cast<int64_t>(s.size())).raw(s); }
  Bytes& zeros(int n) {
    b.insert(b.end(), static_cast<std::size_t>(n), 0);
    return *this;
  }
  // Overwrites 4 bytes at `at` (for pointers known only later).
  void set32(int at, int64_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) b[static_cast<std::size_t>(at + k)] = static_cast<uint8_t>(u >> (24 - 8 * k));
  }
};

constexpr int64_t kEngineHash = 0xAF9290C0;

// Header of 24 bytes: version, hash, type table pointer, string table pointer, root.
inline Bytes header(int version, int64_t hash, int typeTable, int stringTable, int rootCode, int rootPayload) {
  Bytes h;
  h.i32(version).i32(hash).i32(typeTable).i32(stringTable).i32(rootCode).i32(rootPayload);
  return h;
}

// Appends a string table for `strings` at the current end and returns its address.
inline int stringTable(Bytes& img, std::initializer_list<std::string> strings) {
  const int at = img.size();
  img.i32(static_cast<int64_t>(strings.size()));
  int next = at + 4 + 4 * static_cast<int>(strings.size());
  for (const auto& s : strings) {
    img.i32(next);
    next += 4 + static_cast<int>(s.size());
  }
  for (const auto& s : strings) img.str(s);
  return at;
}

}  // namespace vrktest
