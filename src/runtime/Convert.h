// The one place where untyped values turn into numbers, Bools and texts, and where
// they are compared. Every by-name write and call converts through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "runtime/Dynamic.h"

namespace runtime {

// The length of the UTF-8 sequence that starts at p, with `left` bytes from p on: 1 for
// an ASCII byte, 0 when no valid sequence starts there (overlong forms, surrogates and
// code points past U+10FFFF included).
std::size_t utf8SequenceLength(const unsigned char* p, std::size_t left);

// The UTF-8 form of one code point; a surrogate or a value past U+10FFFF gives U+FFFD.
std::string encodeUtf8(char32_t code);

// A number as text: at most 15 significant digits, trailing zeros and a bare decimal
// point dropped ("%.15g"); not-a-number and the infinities as "NaN", "Infinity" and
// "-Infinity".
std::string formatNumber(double x);

// The text-to-number rule: leading white space is skipped, then the longest leading
// decimal number (sign, digits, fraction, exponent) is read. No numeric start gives
// not-a-number.
double parseNumber(std::string_view text);

// A double as a 32-bit integer: truncated toward zero and wrapped modulo 2^32;
// not-a-number and the infinities give 0.
std::int32_t truncToInt32(double x);

// Integer form: Int as is, Float truncated, Bool 1 or 0, text read from its start
// (0 without a numeric start), null and every other value 0.
std::int32_t toInt(const Dynamic& v);
// Number form: the same rules as toInt without the truncation.
double toNumber(const Dynamic& v);
// Bool form: true only for a non-null value whose integer form is not 0, so 0.5 and
// the text "true" give false.
bool toBool(const Dynamic& v);
// Text form: "null", "true"/"false", numbers as formatNumber, texts unchanged,
// objects through their own toString, lists as "[a,b]" and maps as "{k => v}".
std::string toText(const Dynamic& v);

// General equality: null equals only null; numbers by value whatever their Int or
// Float kind; texts by content; Bools by truth; everything else only when it is the
// same object (function values: the same member of the same object).
bool equals(const Dynamic& a, const Dynamic& b);
// As equals, but a Bool also equals the number 1 (true) or 0 (false).
bool equalsBoolAsNumber(const Dynamic& a, const Dynamic& b);

// Writes the text form; lets test frameworks print values.
std::ostream& operator<<(std::ostream& os, const Dynamic& v);

}  // namespace runtime
