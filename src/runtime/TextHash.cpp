#include "runtime/TextHash.h"

#include <sys/random.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

namespace runtime {

namespace {

constexpr std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = rotl(v1, 13);
    v1 ^= v0;
    v0 = rotl(v0, 32);
    v2 += v3;
    v3 = rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotl(v1, 17);
    v1 ^= v2;
    v2 = rotl(v2, 32);
  }
  template <int Rounds>
  void rounds() {
    for (int i = 0; i < Rounds; ++i) round();
  }
};

template <class Word>
Word load(const unsigned char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// 8 bytes as a little-endian word, whatever the machine's order.
std::uint64_t word(const unsigned char* p) {
  if constexpr (std::endian::native == std::endian::little) return load<std::uint64_t>(p);
  std::uint64_t w = 0;
  for (int i = 0; i < 8; ++i) w |= std::uint64_t{p[i]} << (8 * i);
  return w;
}

// The last n % 8 bytes of the n at `all` as the low bytes of a little-endian word: read
// as whole words, not byte by byte, where the machine's order lets them.
std::uint64_t tail(const unsigned char* all, std::size_t n) {
  const std::size_t r = n % 8;
  const unsigned char* p = all + n - r;
  if (r == 0) return 0;
  if constexpr (std::endian::native == std::endian::little) {
    if (n >= 8) return load<std::uint64_t>(p + r - 8) >> (64 - 8 * r);  // the word ending with them
    std::uint64_t w = 0;
    std::size_t at = 0;
    if (r & 4) {
      w = load<std::uint32_t>(p);
      at = 4;
    }
    if (r & 2) {
      w |= std::uint64_t{load<std::uint16_t>(p + at)} << (8 * at);
      at += 2;
    }
    if (r & 1) w |= std::uint64_t{p[at]} << (8 * at);
    return w;
  }
  std::uint64_t w = 0;
  for (std::size_t i = 0; i < r; ++i) w |= std::uint64_t{p[i]} << (8 * i);
  return w;
}

template <int CompressionRounds, int FinalRounds>
std::uint64_t sipHash(std::string_view bytes, const TextHash::Key& key) {
  SipState s{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL, key.k0 ^ 0x6c7967656e657261ULL,
             key.k1 ^ 0x7465646279746573ULL};
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const std::size_t whole = n - n % 8;
  for (std::size_t i = 0; i < whole; i += 8) {
    const std::uint64_t m = word(p + i);
    s.v3 ^= m;
    s.rounds<CompressionRounds>();
    s.v0 ^= m;
  }
  const std::uint64_t last = (static_cast<std::uint64_t>(n) << 56) | tail(p, n);
  s.v3 ^= last;
  s.rounds<CompressionRounds>();
  s.v0 ^= last;
  s.v2 ^= 0xff;
  s.rounds<FinalRounds>();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

// From the kernel's random source; should that fail (a system call a sandbox refuses),
// from the library's, and as a last resort from the clock and where this program was
// loaded: a key the file's writer cannot know beforehand all the same.
TextHash::Key drawKey() {
  std::uint64_t words[2] = {};
  auto* bytes = reinterpret_cast<unsigned char*>(words);
  std::size_t got = 0;
  while (got < sizeof words) {
    const ssize_t n = ::getrandom(bytes + got, sizeof words - got, 0);
    if (n > 0) got += static_cast<std::size_t>(n);
    else if (n < 0 && errno == EINTR) continue;
    else break;
  }
  if (got < sizeof words) {
    try {
      std::random_device device;
      for (std::uint64_t& w : words) w = (std::uint64_t{device()} << 32) ^ device();
    } catch (...) {
      words[0] ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
      words[1] ^= reinterpret_cast<std::uintptr_t>(&words);
    }
  }
  return {words[0], words[1]};
}

}  // namespace

const TextHash::Key& TextHash::processKey() {
  static const Key key = drawKey();
  return key;
}

std::uint64_t TextHash::sipHash13(std::string_view bytes, const Key& key) noexcept { return sipHash<1, 3>(bytes, key); }

std::uint64_t TextHash::sipHash24(std::string_view bytes, const Key& key) noexcept { return sipHash<2, 4>(bytes, key); }

}  // namespace runtime
