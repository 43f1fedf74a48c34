#include "platform/store/StoreCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/store/StoreFiles.h"
#include "runtime/Convert.h"

namespace platform::store {

using runtime::Dynamic;
using runtime::Kind;

namespace {

constexpr std::string_view kFormat = "skarnveil-store";
constexpr std::string_view kFloatTag = "$float";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

std::string megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// ---- writing ----

// The text of a store's data record: laid out one entry a line with tabs, or compact,
// without a space. Without a text to write to it only counts the bytes.
class Writer {
 public:
  // Throws StoreTooLarge as soon as the text passes `limit` bytes.
  Writer(std::string* out, bool laidOut, std::size_t limit) : out_(out), laidOut_(laidOut), limit_(limit) {}

  void map(const runtime::Map& m, int depth) {
    enter(&m);
    if (m.empty()) {
      put("{}");
    } else {
      put('{');
      bool first = true;
      for (const auto& [k, val] : m.entries()) {
        if (!first) put(',');
        first = false;
        line(depth + 2);
        text(k, !k.empty() && k[0] == '$' ? "$" : "");
        put(laidOut_ ? ": " : ":");
        value(val, depth + 1);
      }
      line(depth + 1);
      put('}');
    }
    leave(&m);
  }

  // The data record from its fields, as map() writes a map.
  void fields(const std::vector<StoreCodec::Field>& list) {
    if (list.empty()) {
      put("{}");
      return;
    }
    put('{');
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0) put(',');
      line(2);
      const std::string& k = *list[i].first;
      text(k, !k.empty() && k[0] == '$' ? "$" : "");
      put(laidOut_ ? ": " : ":");
      value(*list[i].second, 1);
    }
    line(1);
    put('}');
  }

  void value(const Dynamic& v, int depth) {
    if (depth > StoreCodec::kMaxDepth) tooDeep(v);
    switch (v.kind()) {
      case Kind::Null: put("null"); break;
      case Kind::Bool: put(v.getBool() ? "true" : "false"); break;
      case Kind::Int: integer(v.getInt()); break;
      case Kind::Float: real(v.getFloat(), depth); break;
      case Kind::String: text(v.getString(), ""); break;
      case Kind::Array: list(*v.getArray(), depth); break;
      case Kind::Map: map(*v.getMap(), depth); break;
      case Kind::Object:
      case Kind::Function:
        ++dropped;
        put("null");
        break;
    }
    if (length_ > limit_) throw StoreTooLarge("past the limit");
  }

  void put(char c) {
    if (out_) *out_ += c;
    ++length_;
  }
  void put(std::string_view s) {
    if (out_) out_->append(s);
    length_ += s.size();
  }

  std::size_t length() const { return length_; }
  // The line breaks and tabs of the layout among them.
  std::size_t breaks() const { return breaks_; }
  int dropped = 0;
  int replaced = 0;  // texts of invalid UTF-8, written with U+FFFD

 private:
  void list(const runtime::Array& a, int depth) {
    enter(&a);
    if (a.empty()) {
      put("[]");
    } else {
      put('[');
      // By index: the list is not ours to hold still.
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (i > 0) put(',');
        line(depth + 2);
        value(a[i], depth + 1);
      }
      line(depth + 1);
      put(']');
    }
    leave(&a);
  }

  void integer(std::int32_t i) {
    char buf[16];
    put(std::string_view(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, i).ptr - buf)));
  }

  void real(double d, int depth) {
    if (!std::isfinite(d)) {
      put('{');
      line(depth + 2);
      put(laidOut_ ? "\"$float\": " : "\"$float\":");
      put(std::isnan(d) ? "\"NaN\"" : d > 0 ? "\"Infinity\"" : "\"-Infinity\"");
      line(depth + 1);
      put('}');
      return;
    }
    char buf[40];
    put(std::string_view(buf, laidOut_ ? plainFloat(d, buf) : shortestFloat(d, buf)));
  }

  // The shortest digits that read back as the same double, always with a point or an
  // exponent, so that it reads back as a Float.
  static std::size_t plainFloat(double d, char* buf) {
    std::size_t n = static_cast<std::size_t>(std::to_chars(buf, buf + 32, d).ptr - buf);
    if (std::string_view(buf, n).find_first_of(".e") == std::string_view::npos) {
      buf[n++] = '.';
      buf[n++] = '0';
    }
    return n;
  }

  // The same digits in the shorter of the plain and the exponent form, the exponent
  // without a plus or leading zeros, so that a number is never written longer than a
  // text that reads as it: a whole number that an Int could hold takes a point or an
  // exponent, a larger one reads back as a Float as it is.
  static std::size_t shortestFloat(double d, char* buf) {
    std::size_t n = static_cast<std::size_t>(std::to_chars(buf, buf + 32, d).ptr - buf);
    std::string_view digits(buf, n);
    if (digits.find('e') != std::string_view::npos) return tidyExponent(buf, n);
    if (digits.find('.') != std::string_view::npos) return n;
    if (d < std::numeric_limits<std::int32_t>::min() || d > std::numeric_limits<std::int32_t>::max()) return n;
    char e[32];
    std::size_t m = static_cast<std::size_t>(std::to_chars(e, e + sizeof e, d, std::chars_format::scientific).ptr - e);
    m = tidyExponent(e, m);
    if (m < n + 2) {
      std::memcpy(buf, e, m);
      return m;
    }
    buf[n] = '.';
    buf[n + 1] = '0';
    return n + 2;
  }

  // "1e+05" -> "1e5", "1e-07" -> "1e-7".
  static std::size_t tidyExponent(char* buf, std::size_t n) {
    std::size_t at = static_cast<std::size_t>(std::find(buf, buf + n, 'e') - buf) + 1;
    std::size_t from = at;
    if (from < n && buf[from] == '+') ++from;
    else if (from < n && buf[from] == '-') buf[at++] = buf[from++];
    while (from + 1 < n && buf[from] == '0') ++from;
    while (from < n) buf[at++] = buf[from++];
    return at;
  }

  // Invalid UTF-8 is replaced rather than failing the whole save.
  void text(std::string_view s, std::string_view prefix) {
    put('"');
    put(prefix);
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t plain = 0;  // start of the run not yet copied
    for (std::size_t i = 0; i < s.size();) {
      const unsigned char c = p[i];
      if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
        ++i;
        continue;
      }
      put(s.substr(plain, i - plain));
      if (c >= 0x80) {
        const std::size_t n = runtime::utf8SequenceLength(p + i, s.size() - i);
        if (n == 0) {
          put(kReplacement);
          ++replaced;
          ++i;
        } else {
          put(s.substr(i, n));
          i += n;
        }
      } else {
        escape(c);
        ++i;
      }
      plain = i;
    }
    put(s.substr(plain));
    put('"');
  }

  void escape(unsigned char c) {
    switch (c) {
      case '"': put("\\\""); return;
      case '\\': put("\\\\"); return;
      case '\b': put("\\b"); return;
      case '\f': put("\\f"); return;
      case '\n': put("\\n"); return;
      case '\r': put("\\r"); return;
      case '\t': put("\\t"); return;
      default: {
        static const char* hex = "0123456789abcdef";
        const char u[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
        put(std::string_view(u, sizeof u));
      }
    }
  }

  void line(int indent) {
    if (!laidOut_) return;
    put('\n');
    if (out_) out_->append(static_cast<std::size_t>(indent), '\t');
    length_ += static_cast<std::size_t>(indent);
    breaks_ += 1 + static_cast<std::size_t>(indent);
  }

  // A value that refers back to itself nests without end: past the deepest a save may
  // hold, the containers being written tell which of the two it is.
  [[noreturn]] void tooDeep(const Dynamic& v) {
    const void* c = v.isArray() ? static_cast<const void*>(v.getArray().get())
                    : v.isMap() ? static_cast<const void*>(v.getMap().get())
                                : nullptr;
    if (c && std::find(path_.begin(), path_.end(), c) != path_.end())
      throw StoreError("saved value refers back to itself");
    throw StoreError("saved value nests too deep");
  }
  void enter(const void* c) { path_.push_back(c); }
  void leave(const void*) { path_.pop_back(); }

  std::string* out_;
  bool laidOut_;
  std::size_t limit_;
  std::size_t length_ = 0;
  std::size_t breaks_ = 0;
  std::vector<const void*> path_;  // the containers being written
};

// ---- reading: the shape of the text ----

[[noreturn]] void malformed(const std::string& what, std::size_t at) {
  throw StoreError("not a store text: " + what + " at byte " + std::to_string(at));
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipSpace(std::string_view t, std::size_t pos) {
  while (pos < t.size() && isSpace(t[pos])) ++pos;
  return pos;
}

// Where the text that opens at t[pos] closes: a backslash always takes the byte
// after it, so a quote closes when an even number of backslashes stand before it.
std::size_t stringEnd(std::string_view t, std::size_t pos) {
  const char* base = t.data();
  for (std::size_t i = pos + 1; i < t.size();) {
    const void* quote = std::memchr(base + i, '"', t.size() - i);
    if (!quote) break;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(quote) - base);
    std::size_t slashes = 0;
    while (at - slashes > pos + 1 && base[at - slashes - 1] == '\\') ++slashes;
    if (slashes % 2 == 0) return at;
    i = at + 1;
  }
  malformed("a text that does not end", pos);
}

std::size_t digitsEnd(std::string_view t, std::size_t pos) {
  if (pos >= t.size() || !isDigit(t[pos])) malformed("a malformed number", pos);
  while (pos < t.size() && isDigit(t[pos])) ++pos;
  return pos;
}

// A number as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
std::size_t numberEnd(std::string_view t, std::size_t pos) {
  if (pos < t.size() && t[pos] == '-') ++pos;
  if (pos < t.size() && t[pos] == '0') {
    ++pos;
  } else {
    pos = digitsEnd(t, pos);
  }
  if (pos < t.size() && t[pos] == '.') pos = digitsEnd(t, pos + 1);
  if (pos < t.size() && (t[pos] == 'e' || t[pos] == 'E')) {
    ++pos;
    if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) ++pos;
    pos = digitsEnd(t, pos);
  }
  return pos;
}

std::size_t literalEnd(std::string_view t, std::size_t pos) {
  for (std::string_view word : {"true", "false", "null"})
    if (t.substr(pos, word.size()) == word) return pos + word.size();
  malformed("an unexpected character", pos);
}

std::size_t scalarEnd(std::string_view t, std::size_t pos) {
  if (t[pos] == '"') return stringEnd(t, pos) + 1;
  if (t[pos] == '-' || isDigit(t[pos])) return numberEnd(t, pos);
  return literalEnd(t, pos);
}

// A key of a map and the colon after it.
std::size_t keyEnd(std::string_view t, std::size_t pos) {
  if (pos >= t.size() || t[pos] != '"') malformed("a map key expected", pos);
  pos = skipSpace(t, stringEnd(t, pos) + 1);
  if (pos >= t.size() || t[pos] != ':') malformed("':' expected", pos);
  return pos + 1;
}

// Checks that the whole text is well-formed JSON without building anything, and
// counts the entries of each list and map in the order they open, so that each is
// built at its size. No recursion: any depth is checked.
std::vector<std::uint32_t> containerSizes(std::string_view t, std::size_t pos) {
  constexpr std::uint32_t kMapBit = 0x80000000u;  // the text has fewer entries than that
  std::vector<std::uint32_t> sizes;
  std::vector<std::uint32_t> open;  // per open container: its index, kMapBit set for a map
  bool wantValue = true;
  for (;;) {
    pos = skipSpace(t, pos);
    if (pos >= t.size()) {
      if (!wantValue && open.empty()) return sizes;
      malformed("the text ends early", pos);
    }
    const char c = t[pos];
    if (wantValue) {
      if (c == '[' || c == '{') {
        const bool isMap = c == '{';
        open.push_back(static_cast<std::uint32_t>(sizes.size()) | (isMap ? kMapBit : 0));
        sizes.push_back(0);
        pos = skipSpace(t, pos + 1);
        if (pos < t.size() && t[pos] == (isMap ? '}' : ']')) {
          ++pos;
          open.pop_back();
          wantValue = false;
        } else {
          sizes.back() = 1;
          if (isMap) pos = keyEnd(t, pos);
        }
      } else {
        pos = scalarEnd(t, pos);
        wantValue = false;
      }
    } else if (open.empty()) {
      malformed("more after the end", pos);
    } else {
      const bool inMap = (open.back() & kMapBit) != 0;
      if (c == ',') {
        ++sizes[open.back() & ~kMapBit];
        pos = inMap ? keyEnd(t, skipSpace(t, pos + 1)) : pos + 1;
        wantValue = true;
      } else if (c == (inMap ? '}' : ']')) {
        ++pos;
        open.pop_back();
      } else {
        malformed(inMap ? "',' or '}' expected" : "',' or ']' expected", pos);
      }
    }
  }
}

// ---- reading: the values ----

// Builds the values of a text that listSizes found well-formed. A value that
// cannot be read is reported and left out; the rest is kept.
class Builder {
 public:
  Builder(std::string_view t, std::size_t pos, const std::vector<std::uint32_t>& sizes)
      : t_(t), pos_(pos), sizes_(sizes) {}

  // The data record of the store text.
  runtime::MapRef document() {
    space();
    if (t_[pos_] != '{') throw StoreError("not a store text");
    ++pos_;
    ++next_;
    std::optional<std::string> format;
    std::optional<Dynamic> version;
    runtime::MapRef data;
    for (bool first = true;; first = false) {
      space();
      if (t_[pos_] == '}') break;
      if (!first) next();
      const std::optional<std::string> key = text();
      colon();
      const char c = t_[pos_];
      const std::size_t valueStart = pos_;
      // A key given twice counts as its last.
      if (key == "format") {
        format.reset();
        if (c == '"') format = text();
      } else if (key == "version") {
        version.reset();
        if (c == '-' || isDigit(c)) version = number();
      } else if (key == "data") {
        data = nullptr;
        if (c == '{') {
          dropped = {};
          repeatedAt_.clear();
          std::optional<Dynamic> d = map(0);
          if (d && d->isMap()) data = d->getMap();
        }
      }
      if (pos_ == valueStart) skip();
    }
    if (format != kFormat) throw StoreError("not a store text");
    if (!version || !version->isNumber() || version->getFloat() != 1) throw StoreError("unknown store version");
    if (!data) throw StoreError("store text has no data record");
    return data;
  }

  StoreCodec::Dropped dropped;

 private:
  std::optional<Dynamic> value(int depth) {
    switch (t_[pos_]) {
      case '{': return map(depth);
      case '[': return list(depth);
      case '"': {
        std::optional<std::string> s = text();
        if (!s) return drop(why_);
        return Dynamic(std::move(*s));
      }
      case 't': pos_ += 4; return Dynamic(true);
      case 'f': pos_ += 5; return Dynamic(false);
      case 'n': pos_ += 4; return Dynamic();
      default: {
        std::optional<Dynamic> n = number();
        if (!n) return drop(why_);
        return n;
      }
    }
  }

  std::optional<Dynamic> list(int depth) {
    const std::uint32_t n = sizes_[next_];
    if (n > 0 && depth >= StoreCodec::kMaxDepth) {
      skip();
      return drop("nests too deep");
    }
    ++next_;
    ++pos_;
    auto a = runtime::makeArray();
    a->reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      space();
      if (i > 0) next();
      path_.push_back({nullptr, i});
      std::optional<Dynamic> v = value(depth + 1);
      path_.pop_back();
      // Null keeps the place: the entries after it keep their positions.
      a->push_back(v ? std::move(*v) : Dynamic());
    }
    space();
    ++pos_;
    return Dynamic(a);
  }

  // A map, or the special number that a map of the one key "$float" stands for.
  std::optional<Dynamic> map(int depth) {
    const std::uint32_t n = sizes_[next_];
    if (n > 0 && depth >= StoreCodec::kMaxDepth) {
      skip();
      return drop("nests too deep");
    }
    const std::size_t self = next_++;
    ++pos_;
    space();
    if (t_[pos_] == '}') {
      ++pos_;
      return Dynamic(runtime::makeMap());
    }
    auto m = runtime::makeMap();
    m->reserve(n);
    std::size_t keys = 0;
    std::optional<std::optional<double>> special;  // the "$float" entry: its number, if one
    for (;; ++keys) {
      if (keys > 0) {
        if (t_[pos_] == '}') break;
        next();
      }
      std::optional<std::string> key = text();
      colon();
      if (!key) {
        skip();
        // What is wrong with it, said of a key: "a key with a control character".
        const std::string_view why = why_, text = "a text";
        const std::string fault =
            why.starts_with(text) ? std::string(why.substr(text.size())) : ": " + std::string(why);
        drop("a key" + fault + ", with its value");
      } else if (*key == kFloatTag) {
        special = specialNumber();
      } else if ((*key)[0] == '$' && (key->size() < 2 || (*key)[1] != '$')) {
        path_.push_back({&*key, 0});
        skip();
        drop("a key that starts with one '$'");
        path_.pop_back();
      } else {
        const std::string name = (*key)[0] == '$' ? key->substr(1) : std::move(*key);
        path_.push_back({&name, 0});
        std::optional<Dynamic> v = value(depth + 1);
        if (v) {
          const std::size_t size = m->size();
          m->set(name, std::move(*v));
          if (m->size() == size) repeated(self, name);
        }
        path_.pop_back();
      }
      space();
    }
    ++pos_;
    if (special) {
      if (keys == 1) {
        if (!*special) return drop("not one of the special numbers");
        return Dynamic(**special);
      }
      const std::string tag(kFloatTag);
      path_.push_back({&tag, 0});
      drop("a key that starts with one '$'");
      path_.pop_back();
    }
    return Dynamic(m);
  }

  std::optional<double> specialNumber() {
    if (t_[pos_] != '"') {
      skip();
      return std::nullopt;
    }
    const std::optional<std::string> s = text();
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
  }

  // An integer in 32 bits is an Int; any other number a Float.
  std::optional<Dynamic> number() {
    const std::size_t start = pos_;
    pos_ = numberEnd(t_, pos_);
    const char* first = t_.data() + start;
    const char* last = t_.data() + pos_;
    const std::string_view token(first, pos_ - start);
    if (token.find_first_of(".eE") == std::string_view::npos) {
      std::int64_t i = 0;
      const auto r = std::from_chars(first, last, i);
      if (r.ec == std::errc() && i >= std::numeric_limits<std::int32_t>::min() &&
          i <= std::numeric_limits<std::int32_t>::max())
        return Dynamic(static_cast<std::int32_t>(i));
    }
    double d = 0;
    const auto r = std::from_chars(first, last, d);
    if (r.ec == std::errc::result_out_of_range) {
      if (!tiny(token)) {
        why_ = "a number out of range";
        return std::nullopt;
      }
      d = token[0] == '-' ? -0.0 : 0.0;  // too small to tell from 0
    }
    return Dynamic(d);
  }

  // Whether an out-of-range number is too small rather than too large: the place
  // of its first significant digit, plus the exponent, is below zero.
  static bool tiny(std::string_view token) {
    std::size_t i = token[0] == '-' ? 1 : 0;
    std::int64_t place = 0;
    if (token[i] != '0') {
      while (i < token.size() && isDigit(token[i])) ++i, ++place;
      --place;
    } else {
      ++i;
      if (i < token.size() && token[i] == '.') {
        ++i;
        place = -1;
        while (i < token.size() && token[i] == '0') ++i, --place;
      }
    }
    const std::size_t e = token.find_first_of("eE");
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
      std::size_t j = e + 1;
      const bool negative = token[j] == '-';
      if (token[j] == '+' || token[j] == '-') ++j;
      for (; j < token.size() && exponent < 100000000; ++j) exponent = exponent * 10 + (token[j] - '0');
      if (negative) exponent = -exponent;
    }
    return place + exponent < 0;
  }

  // A text, decoded: escapes resolved and UTF-8 checked. Leaves pos_ after the
  // closing quote either way.
  std::optional<std::string> text() {
    const std::size_t close = stringEnd(t_, pos_);
    const auto* p = reinterpret_cast<const unsigned char*>(t_.data());
    std::size_t i = pos_ + 1;
    pos_ = close + 1;
    std::string out;
    out.reserve(close - i);
    while (i < close) {
      const unsigned char c = p[i];
      if (c == '\\') {
        if (!unescape(i, close, out)) return std::nullopt;
      } else if (c < 0x20) {
        why_ = "a text with a control character";
        return std::nullopt;
      } else if (c < 0x80) {
        std::size_t run = i + 1;
        while (run < close && p[run] >= 0x20 && p[run] < 0x80 && p[run] != '\\') ++run;
        out.append(t_.data() + i, run - i);
        i = run;
      } else {
        const std::size_t n = runtime::utf8SequenceLength(p + i, close - i);
        if (n == 0) {
          why_ = "a text that is not valid UTF-8";
          return std::nullopt;
        }
        out.append(t_.data() + i, n);
        i += n;
      }
    }
    return out;
  }

  bool unescape(std::size_t& i, std::size_t close, std::string& out) {
    const char e = t_[i + 1];
    i += 2;
    switch (e) {
      case '"':
      case '\\':
      case '/': out += e; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return fail("a text with an unknown escape");
    }
    std::uint32_t cp = 0;
    if (!hex4(i, close, cp)) return fail("a text with a malformed \\u escape");
    i += 4;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      std::uint32_t low = 0;
      if (i + 1 < close && t_[i] == '\\' && t_[i + 1] == 'u' && hex4(i + 2, close, low) && low >= 0xDC00 &&
          low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 6;
      } else {
        return fail("a text with half a surrogate pair");
      }
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      return fail("a text with half a surrogate pair");
    }
    out += runtime::encodeUtf8(cp);
    return true;
  }

  bool hex4(std::size_t at, std::size_t close, std::uint32_t& cp) const {
    if (at + 4 > close) return false;
    cp = 0;
    for (std::size_t k = at; k < at + 4; ++k) {
      const char h = t_[k];
      const int v = isDigit(h)             ? h - '0'
                    : h >= 'a' && h <= 'f' ? h - 'a' + 10
                    : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                           : -1;
      if (v < 0) return false;
      cp = cp * 16 + static_cast<std::uint32_t>(v);
    }
    return true;
  }

  bool fail(const char* why) {
    why_ = why;
    return false;
  }

  // Past one value the text holds to be well-formed, counting the lists in it.
  void skip() {
    std::size_t level = 0;
    do {
      const char c = t_[pos_];
      if (c == '[' || c == '{') {
        ++next_;
        ++level;
        ++pos_;
      } else if (c == ']' || c == '}') {
        --level;
        ++pos_;
      } else if (c == '"' || level == 0) {
        pos_ = scalarEnd(t_, pos_);
      } else {
        ++pos_;
      }
    } while (level > 0);
  }

  // The value just set took the place of one given before under its name, in the map
  // that is the text's `map`th list or map. The places told are known by their map and
  // name: a name given a million times over, deep in a nest, is found among them
  // without its place being written out again each time.
  void repeated(std::size_t map, const std::string& name) {
    ++dropped.repeats;
    for (std::size_t i = 0; i < repeatedAt_.size(); ++i)
      if (repeatedAt_[i].first == map && repeatedAt_[i].second == name) {
        ++dropped.repeated[i].second;
        return;
      }
    if (dropped.repeated.size() < StoreCodec::kReported) {
      repeatedAt_.emplace_back(map, name);
      dropped.repeated.emplace_back(where(), 2);
    }
  }

  std::nullopt_t drop(const std::string& why) {
    if (dropped.count++ < StoreCodec::kReported) dropped.first.push_back(where() + ": " + why);
    return std::nullopt;
  }

  // The place of the value being read: keys joined by '.', list places in []. A deep
  // place keeps its first and last steps, so that a told line stays short.
  std::string where() const {
    constexpr std::size_t kFirstSteps = 4, kLastSteps = 3;
    std::string out;
    for (std::size_t i = 0; i < path_.size(); ++i) {
      if (i == kFirstSteps && path_.size() > kFirstSteps + kLastSteps + 1) {
        out += "(...)";
        i = path_.size() - kLastSteps;
      }
      const Step& s = path_[i];
      if (!s.key) {
        out += "[" + std::to_string(s.index) + "]";
        continue;
      }
      if (!out.empty()) out += '.';
      std::size_t cut = s.key->size();
      if (cut > 40) {
        cut = 40;
        while (cut > 0 && (static_cast<unsigned char>((*s.key)[cut]) & 0xC0) == 0x80) --cut;
      }
      out.append(*s.key, 0, cut);
      if (cut < s.key->size()) out += "...";
    }
    return out.empty() ? "data" : out;
  }

  void space() { pos_ = skipSpace(t_, pos_); }
  void next() {  // the ',' between entries
    ++pos_;
    space();
  }
  void colon() { pos_ = skipSpace(t_, skipSpace(t_, pos_) + 1); }

  struct Step {
    const std::string* key;  // null for a list's entry
    std::size_t index;
  };

  std::string_view t_;
  std::size_t pos_;
  const std::vector<std::uint32_t>& sizes_;
  std::size_t next_ = 0;  // the next container's place in sizes_
  std::vector<Step> path_;
  std::vector<std::pair<std::size_t, std::string>> repeatedAt_;  // of dropped.repeated: map and name
  const char* why_ = "";
};

}  // namespace

namespace {

// What a text left out or changed of the values it was written from.
struct Changes {
  int dropped = 0;
  int replaced = 0;
};

// The store text, or without a text to write to only its measure. Throws StoreTooLarge as
// soon as it passes kMaxBytes.
template <class WriteData>
Writer storeText(const WriteData& writeData, bool laidOut, std::string* out) {
  Writer w(out, laidOut, StoreCodec::kMaxBytes);
  w.put(laidOut ? "{\n\t\"format\": \"" : "{\"format\":\"");
  w.put(kFormat);
  w.put(laidOut ? "\",\n\t\"version\": 1,\n\t\"data\": " : "\",\"version\":1,\"data\":");
  writeData(w);
  w.put(laidOut ? "\n}\n" : "}\n");
  if (w.length() > StoreCodec::kMaxBytes) throw StoreTooLarge("past the limit");
  return w;
}

// Laid out when that fits and its line breaks and tabs take no more than the rest (a
// deep nest laid out takes the square of its depth in tabs), else without spaces;
// StoreTooLarge when neither fits. A laid-out text is measured first and made at its
// length.
template <class WriteData>
std::string storeTextThatFits(const WriteData& writeData, Changes* changes, bool mayLayOut = true) {
  std::size_t laidOut = 0;
  if (mayLayOut) try {
      const Writer measure = storeText(writeData, true, nullptr);
      if (measure.breaks() <= measure.length() - measure.breaks()) laidOut = measure.length();
    } catch (const StoreTooLarge&) {
    }
  std::string out;
  out.reserve(laidOut);
  const Writer w = storeText(writeData, laidOut > 0, &out);
  if (changes) *changes = {w.dropped, w.replaced};
  return out;
}

}  // namespace

std::string StoreCodec::encode(const runtime::Map& data, int* dropped) {
  Changes changes;
  try {
    std::string text = storeTextThatFits([&](Writer& w) { w.map(data, 0); }, &changes);
    if (dropped) *dropped = changes.dropped;
    return text;
  } catch (const StoreTooLarge&) {
  }
  throw StoreTooLarge("saved data would take " + std::to_string(compactLength(data)) + " bytes, more than the " +
                      megabytes(kMaxBytes) + " a save may hold");
}

std::optional<std::string> StoreCodec::encodeExactly(const std::vector<Field>& fields, bool laidOut) {
  Changes changes;
  try {
    std::string text = storeTextThatFits([&](Writer& w) { w.fields(fields); }, &changes, laidOut);
    if (changes.dropped == 0 && changes.replaced == 0) return text;
  } catch (const StoreError&) {
  }
  return std::nullopt;
}

namespace {

std::size_t lengthWithoutSpaces(const runtime::Map& data) {
  Writer w(nullptr, false, std::numeric_limits<std::size_t>::max());
  w.put(R"({"format":")");
  w.put(kFormat);
  w.put(R"(","version":1,"data":)");
  w.map(data, 0);
  w.put("}\n");
  return w.length();
}

}  // namespace

std::size_t StoreCodec::compactLength(const runtime::Map& data) { return lengthWithoutSpaces(data); }

runtime::MapRef StoreCodec::decode(const std::string& text, Dropped* dropped) {
  if (text.size() > kMaxBytes)
    throw StoreError("larger than the " + megabytes(kMaxBytes) + " a save may hold (" + std::to_string(text.size()) +
                     " bytes)");
  const std::string_view t(text);
  const std::size_t start = t.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;  // a byte-order mark an editor put in
  runtime::MapRef data;
  StoreCodec::Dropped left;
  {
    const std::vector<std::uint32_t> sizes = containerSizes(t, start);
    Builder b(t, start, sizes);
    data = b.document();
    left = std::move(b.dropped);
  }
  // What could not be saved again is not taken: every later save would fail.
  const std::size_t written = lengthWithoutSpaces(*data);
  if (written > kMaxBytes)
    throw StoreError("written back it would take " + std::to_string(written) + " bytes, more than the " +
                     megabytes(kMaxBytes) + " a save may hold");
  if (dropped) *dropped = std::move(left);
  return data;
}

}  // namespace platform::store
