#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorbyne::graphics::fonts {

// Code points of a UTF-8 text. A byte that does not start a well-formed sequence
// (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short)
// becomes U+FFFD and decoding goes on with the next byte.
std::vector<char32_t> decodeUtf8(std::string_view text);
// UTF-8 form of one code point; invalid code points give U+FFFD.
std::string encodeUtf8(char32_t code);

}  // namespace zorbyne::graphics::fonts
