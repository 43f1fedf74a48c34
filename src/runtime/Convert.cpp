/*
 * Converts untyped values to numbers, Bools and texts, and compares them. A text becomes a number
 * through parseNumber; toInt then wraps the result with truncToInt32, and toBool builds on toInt.
 * toText and the stream operator both go through textOf, which calls itself for nested lists and
 * maps. Equality converts no text: it compares values of like kind and falls back on identity for
 * the rest. The UTF-8 helpers stand apart and work on raw bytes and code points.
 */
#include "runtime/Convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "runtime/Object.h"

namespace runtime {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The power of ten of the leading significant digit of a plain decimal text, plus
// one; only its sign is used, to tell overflow from underflow.
long decimalExponent(const std::string& text) {
  // For example "123e5" gives 5 + 3 = 8, and "0.00123e2" gives 2 - 2 = 0.
  auto epos = text.find_first_of("eE");
  std::string mant = text.substr(0, epos);
  long exp = 0;
  if (epos != std::string::npos) {
    // Clamp the written exponent; its sign and size are all that matter.
    std::string e = text.substr(epos + 1);
    bool neg = !e.empty() && e[0] == '-';
    long mag = 0;
    for (char c : e) {
      // Digits stop being taken once the magnitude reaches 100000, so a very long exponent cannot
      // overflow the long. A '+' or '-' is passed over here.
      if (isDigit(c) && mag < 100000) mag = mag * 10 + (c - '0');
    }
    exp = neg ? -mag : mag;
  }
  auto dot = mant.find('.');
  std::string intPart = mant.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : mant.substr(dot + 1);
  auto nz = intPart.find_first_not_of('0');
  // Leading zeros do not count: "0012" has two significant integer digits.
  if (nz != std::string::npos) return exp + static_cast<long>(intPart.size() - nz);
  auto fz = frac.find_first_not_of('0');
  if (fz == std::string::npos) return -1000000;  // zero
  return exp - static_cast<long>(fz);
}

// Nested lists that hold themselves would never end.
constexpr int kMaxTextDepth = 16;

std::string textOf(const Dynamic& v, int depth) {
  switch (v.kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return v.getBool() ? "true" : "false";
    case Kind::Int: return std::to_string(v.getInt());
    case Kind::Float: return formatNumber(v.getFloat());
    case Kind::String: return v.getString();
    case Kind::Array: {
      // The outermost value is at depth 0, so sixteen nested levels are written out and the next
      // one is shortened. Lists and maps share the count.
      if (depth >= kMaxTextDepth) return "[...]";
      const Array& a = *v.getArray();
      std::string out = "[";
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (i) out += ',';
        out += textOf(a[i], depth + 1);
      }
      return out + "]";
    }
    case Kind::Map: {
      if (depth >= kMaxTextDepth) return "{...}";
      std::string out = "{";
      bool first = true;
      for (const auto& [key, value] : *v.getMap()) {
        if (!first) out += ", ";
        first = false;
        out += key;
        out += " => ";
        out += textOf(value, depth + 1);
      }
      return out + "}";
    }
    case Kind::Object: return v.getObject()->toString();
    case Kind::Function: return "<function>";
  }
  return "null";
}

// Two separate function values are the same when both name the same member of the same target.
// Without a target or a member name, only the very same Function matches.
bool sameFunction(const Function& a, const Function& b) {
  if (&a == &b) return true;
  return a.target && a.target == b.target && !a.member.empty() && a.member == b.member;
}

// Null, Bool, number and text pairs of like kind are settled in equals before this is asked, so
// the default answers false.
bool sameIdentity(const Dynamic& a, const Dynamic& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Kind::Array: return a.getArray() == b.getArray();
    case Kind::Map: return a.getMap() == b.getMap();
    case Kind::Object: return a.getObject() == b.getObject();
    case Kind::Function: return sameFunction(*a.getFunction(), *b.getFunction());
    default: return false;
  }
}

}  // namespace

// The first byte is read before `left` is looked at, so at least one byte must be there.
std::size_t utf8SequenceLength(const unsigned char* p, std::size_t left) {
  const unsigned c = p[0];
  if (c < 0x80) return 1;
  std::size_t n;
  // The bounds of the second byte, narrowed below for four lead bytes: E0 and F0 would otherwise
  // admit overlong forms, ED the surrogates, and F4 code points past U+10FFFF. Later bytes need
  // only the 10xxxxxx form.
  unsigned low = 0x80, high = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The length is tested first, so a sequence cut off at the end gives 0 without reading past it.
  if (left < n || p[1] < low || p[1] > high) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if ((p[i] & 0xC0) != 0x80) return 0;
  return n;
}

std::string encodeUtf8(char32_t c) {
  // Replaced before the length is chosen, so U+FFFD comes out as an ordinary three-byte form. As
  // an example of that form, U+20AC becomes E2 82 AC.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  std::string r;
  if (c < 0x80) {
    r += static_cast<char>(c);
  } else if (c < 0x800) {
    r += static_cast<char>(0xC0 | (c >> 6));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    r += static_cast<char>(0xE0 | (c >> 12));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    r += static_cast<char>(0xF0 | (c >> 18));
    r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  }
  return r;
}

std::string formatNumber(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as "0.3". The longest result, with sign,
  // point and a three-digit exponent, fits the buffer.
  std::snprintf(buf, sizeof buf, "%.15g", x);
  return buf;
}

double parseNumber(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n && isSpace(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  std::size_t numStart = i;
  // Counts digits on both sides of the point, so "5." and ".5" are numbers while "." or a lone
  // sign is not.
  std::size_t digits = 0;
  while (i < n && isDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nan("");
  // An exponent counts only with at least one digit after it.
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    // Looks ahead with j and moves i only once a digit is found, so "2em" reads as 2 instead of
    // failing.
    std::size_t j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < n && isDigit(s[j])) {
      while (j < n && isDigit(s[j])) ++j;
      i = j;
    }
  }
  // from_chars takes no '+' and ignores the locale.
  std::string_view body = s.substr(numStart, i - numStart);
  std::string text(body);
  if (!text.empty() && text[0] == '.') text.insert(text.begin(), '0');
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too large reads as infinity, too small as zero.
    value = decimalExponent(text) > 0 ? HUGE_VAL : 0.0;
  } else if (ec != std::errc()) {
    return std::nan("");
  }
  (void)ptr;
  // The sign was left out of the parsed text and is applied last, so it also reaches an infinity
  // or a zero: "-0" gives negative zero.
  return negative ? -value : value;
}

std::int32_t truncToInt32(double x) {
  if (!std::isfinite(x)) return 0;
  double t = std::trunc(x);
  // In range, the cast is exact. Casting a double outside the target's range is undefined, hence
  // the remainder below.
  if (t >= -2147483648.0 && t <= 2147483647.0) return static_cast<std::int32_t>(t);
  // The remainder takes the sign of t, so a negative one is lifted into 0 to 2^32 - 1 first. For
  // example 4294967295 becomes -1, and -2147483649 becomes 2147483647.
  double m = std::fmod(t, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}

std::int32_t toInt(const Dynamic& v) {
  switch (v.kind()) {
    case Kind::Int: return v.getInt();
    case Kind::Float: return truncToInt32(v.getFloat());
    case Kind::Bool: return v.getBool() ? 1 : 0;
    case Kind::String: {
      double d = parseNumber(v.getString());
      // The test only spells out the rule: truncToInt32 gives 0 for not-a-number as well.
      return std::isnan(d) ? 0 : truncToInt32(d);
    }
    default: return 0;
  }
}

double toNumber(const Dynamic& v) {
  switch (v.kind()) {
    case Kind::Int: return v.getInt();
    case Kind::Float: return v.getFloat();
    case Kind::Bool: return v.getBool() ? 1.0 : 0.0;
    case Kind::String: {
      double d = parseNumber(v.getString());
      // Unlike parseNumber, this does not hand on not-a-number for a text without a numeric start.
      // A Float that is not-a-number does pass through unchanged.
      return std::isnan(d) ? 0.0 : d;
    }
    default: return 0.0;
  }
}

bool toBool(const Dynamic& v) { return !v.isNull() && toInt(v) != 0; }

std::string toText(const Dynamic& v) { return textOf(v, 0); }

bool equals(const Dynamic& a, const Dynamic& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  if (a.isNumber() && b.isNumber()) {
    if (a.isInt() && b.isInt()) return a.getInt() == b.getInt();
    // An Int is widened by getFloat, so 1 equals 1.0. Not-a-number equals nothing, itself
    // included.
    return a.getFloat() == b.getFloat();
  }
  if (a.isString() && b.isString()) return a.getString() == b.getString();
  if (a.isBool() && b.isBool()) return a.getBool() == b.getBool();
  // Mixed kinds such as a text and a number end here and are unequal, since identity needs the
  // same kind.
  return sameIdentity(a, b);
}

bool equalsBoolAsNumber(const Dynamic& a, const Dynamic& b) {
  auto numeric = [](const Dynamic& v) { return v.isNumber() || v.isBool(); };
  // At least one side must be a Bool; two plain numbers keep the rule of equals. So true equals
  // 1.0 but not 2, and never the text "1".
  if (numeric(a) && numeric(b) && (a.isBool() || b.isBool())) {
    return toNumber(a) == toNumber(b);
  }
  return equals(a, b);
}

std::ostream& operator<<(std::ostream& os, const Dynamic& v) { return os << toText(v); }

}  // namespace runtime
