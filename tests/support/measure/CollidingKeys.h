// Keys chosen to collide under std::hash, which this toolchain computes the same way in
// every run of every program (libstdc++'s _Hash_bytes, with its fixed seed): each key's
// hash has bits firstBit to kLastBit clear, so that in any table of up to
// 2^(kLastBit + 1) slots placed by a hash's low bits, all of them start in the first
// 2^firstBit slots and pile up into one run. Found by trying short keys in turn (one in
// 2^(kLastBit + 1 - firstBit) is taken), so the same keys every time; beside them, plain
// keys of the same count and lengths, as evenly taken from the same sequence.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class CollidingKeys {
 public:
  // As many keys as a save of 8 MiB holds (tables of up to 2^21 slots) all start in the
  // first 4096 slots.
  static constexpr int kFirstBit = 12;
  static constexpr int kLastBit = 20;

  // Whether std::hash puts the key among the colliding ones.
  static bool collides(std::string_view key, int firstBit = kFirstBit) {
    const std::size_t mask = ((std::size_t{1} << (kLastBit - firstBit + 1)) - 1) << firstBit;
    return (std::hash<std::string_view>{}(key)&mask) == 0;
  }

  // The first `count` colliding keys of the sequence "a", "b", ... "z", "a0" ...
  static std::vector<std::string> colliding(std::size_t count, int firstBit = kFirstBit) {
    return take(count, [&](const std::string& key, std::size_t) { return collides(key, firstBit); });
  }
  // Every 2^(kLastBit + 1 - firstBit)th key of that sequence, whatever its hash.
  static std::vector<std::string> plain(std::size_t count, int firstBit = kFirstBit) {
    const std::size_t every = std::size_t{1} << (kLastBit + 1 - firstBit);
    return take(count, [&](const std::string&, std::size_t i) { return i % every == 0; });
  }

 private:
  // Keys of a letter and then digits and letters, counted up in place: most steps
  // change one character, so trying hundreds of millions takes a few seconds.
  template <class Taken>
  static std::vector<std::string> take(std::size_t count, const Taken& taken) {
    std::vector<std::string> out;
    out.reserve(count);
    std::string key = "a";
    for (std::size_t tried = 0; out.size() < count; ++tried) {
      if (taken(key, tried)) out.push_back(key);
      std::size_t i = key.size() - 1;
      for (;;) {
        char& c = key[i];
        if (c != '9' && c != 'z') {
          ++c;
          break;
        }
        if (c == '9') {
          c = 'a';
          break;
        }
        if (i == 0) {  // the first character is a letter: "z..." grows to "a0..."
          key[0] = 'a';
          key.insert(1, 1, '0');
          break;
        }
        key[i] = '0';
        --i;
      }
    }
    return out;
  }
};

}  // namespace testsupport
