#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Convert.h"

namespace zorbyne::graphics::fonts {

// Code points of a UTF-8 text. A byte that does not start a well-formed sequence
// (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short)
// becomes U+FFFD and decoding goes on with the next byte.
std::vector<char32_t> decodeUtf8(std::string_view text);
// The code point at byte `at` of a text, as decodeUtf8 reads it; `at` moves past it.
char32_t nextCodePoint(std::string_view text, std::size_t& at);
// UTF-8 form of one code point; invalid code points give U+FFFD.
using runtime::encodeUtf8;

}  // namespace zorbyne::graphics::fonts
