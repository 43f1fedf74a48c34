/*
 * Builds a record image in a growing buffer: allocate hands out zeroed space at the end, the write
 * calls store big-endian values there, and toBytes appends the string table. Strings are stored as
 * indexes, so a repeated text is kept once. The two table pointers in the header are filled in on
 * the copy that toBytes returns, which leaves the writer unchanged and able to go on.
 */
#include "vrk/io/VrkWriter.h"

#include <cstring>

#include "vrk/io/VrkError.h"
#include "vrk/io/VrkInternalVersion.h"

namespace vrk::io {

namespace {
// Stores the high byte first, so 0x01020304 becomes 01 02 03 04. There is no bounds check here;
// the caller must own four bytes from at.
void putInt(std::vector<uint8_t>& b, std::size_t at, int v) {
  const auto u = static_cast<uint32_t>(v);
  b[at] = static_cast<uint8_t>(u >> 24);
  b[at + 1] = static_cast<uint8_t>(u >> 16);
  b[at + 2] = static_cast<uint8_t>(u >> 8);
  b[at + 3] = static_cast<uint8_t>(u);
}
}  // namespace

VrkWriter::VrkWriter(const core::VrkTypedefSet* set) : typedefSet(set) {
  core::header::VrkHeader::initializeType();
  header = std::make_unique<core::header::VrkHeader>(this);
  // This has to be the first allocation, because VrkReader looks for the header at address 0.
  header->allocateNew();  // address 0
  header->setVersion(VrkInternalVersion::VERSION);
  header->setTypeTableHash(set->getHash());
  header->setRoot(VrkValue());
}

VrkWriter::~VrkWriter() = default;

// Guards reads as well as writes. The 64-bit sum can't overflow, and an access may end exactly at
// the end of the buffer.
void VrkWriter::check(int address, int size) const {
  if (address < 0 || static_cast<int64_t>(address) + size > static_cast<int64_t>(buf.size()))
    throw VrkError("VrkWriter: write at " + std::to_string(address) + " outside allocated space");
}

// Addresses are ints, which caps the buffer at 0x7fffffff bytes. Growing may move the buffer, so
// keep addresses, not pointers into it. A size of 0 returns the address the next allocation will
// also get.
int VrkWriter::allocate(int size) {
  if (size < 0) throw VrkError("VrkWriter: negative allocation");
  if (static_cast<int64_t>(buf.size()) + size > 0x7fffffffLL) throw VrkError("VrkWriter: image too large");
  const int at = static_cast<int>(buf.size());
  buf.resize(buf.size() + static_cast<std::size_t>(size), 0);
  return at;
}

void VrkWriter::writeInt(int a, int v) {
  check(a, 4);
  putInt(buf, static_cast<std::size_t>(a), v);
}
void VrkWriter::writeBool(int a, bool v) {
  check(a, 1);
  buf[static_cast<std::size_t>(a)] = v ? 1 : 0;
}
void VrkWriter::writeFloat(int a, double v) {
  // Narrowing to single precision loses digits: 0.1 reads back as about 0.1000000015.
  const float f = static_cast<float>(v);
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  writeInt(a, static_cast<int>(bits));
}
void VrkWriter::writeString(int a, const std::string& v) {
  // Writing "a", "b", "a" stores the indexes 0, 1, 0 and keeps two texts.
  auto it = stringIndex.find(v);
  int k;
  if (it == stringIndex.end()) {
    k = static_cast<int>(strings.size());
    strings.push_back(v);
    stringIndex.emplace(v, k);
  } else {
    k = it->second;
  }
  writeInt(a, k);
}
void VrkWriter::writeTypecode(int a, const core::VrkType* type) {
  const int code = typedefSet->getTypecode(type);
  if (code < 0)
    throw VrkError("VrkWriter: type " + (type ? type->getName() : std::string("null")) + " is not in the typedef set");
  writeInt(a, code);
}

int VrkWriter::readInt(int a) {
  check(a, 4);
  const uint8_t* p = buf.data() + a;
  return static_cast<int>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
}
bool VrkWriter::readBool(int a) {
  check(a, 1);
  return buf[static_cast<std::size_t>(a)] != 0;
}
double VrkWriter::readFloat(int a) {
  const auto bits = static_cast<uint32_t>(readInt(a));
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
std::string VrkWriter::readString(int a) { return readStringRef(a); }
// The reference may dangle once writeString adds a new text, since the vector can reallocate.
const std::string& VrkWriter::readStringRef(int a) {
  const int k = readInt(a);
  if (k < 0 || static_cast<std::size_t>(k) >= strings.size()) throw VrkError("VrkWriter: bad string index");
  return strings[static_cast<std::size_t>(k)];
}
const core::VrkType* VrkWriter::readTypecode(int a) {
  const core::VrkType* t = typedefSet->getType(readInt(a));
  if (!t) throw VrkError("VrkWriter: bad typecode");
  return t;
}

void VrkWriter::setRoot(const VrkValue& root) { header->setRoot(root); }

std::vector<uint8_t> VrkWriter::toBytes() const {
  std::vector<uint8_t> out = buf;
  const std::size_t table = out.size();
  // With 40 bytes in the buffer and the strings "ab" and "c", the table takes 4 + 8 bytes, the
  // texts start at 52 and 58, and the total is 63.
  std::size_t total = table + 4 + 4 * strings.size();
  for (const auto& s : strings) total += 4 + s.size();
  if (total > 0x7fffffffULL) throw VrkError("VrkWriter: image too large");
  out.resize(total, 0);
  // A field's address is its offset within the header, which equals its image address because the
  // header sits at 0.
  putInt(out, static_cast<std::size_t>(core::header::VrkHeader::stringTablePointer->getAddress()),
         static_cast<int>(table));
  // No type descriptions are written, so canRead on a reader that wants stored types reports them
  // missing.
  putInt(out, static_cast<std::size_t>(core::header::VrkHeader::typeTablePointer->getAddress()), 0);
  putInt(out, table, static_cast<int>(strings.size()));
  std::size_t at = table + 4 + 4 * strings.size();
  for (std::size_t k = 0; k < strings.size(); ++k) {
    putInt(out, table + 4 + 4 * k, static_cast<int>(at));
    putInt(out, at, static_cast<int>(strings[k].size()));
    std::memcpy(out.data() + at + 4, strings[k].data(), strings[k].size());
    at += 4 + strings[k].size();
  }
  return out;
}

}  // namespace vrk::io
