/*
 * Decodes a big-endian record image held in memory. readData takes the bytes, compares the
 * header's version and type table hash with the program's own, then sets up the string table and
 * type table that later reads index into. Addresses are byte offsets into the image, while strings
 * and typecodes are stored as indexes into those tables. The type table comes from the program's
 * typedef set or, on request, from descriptions inside the image. A new readData drops the state
 * of the previous image, and failures surface as VrkError.
 */
#include "vrk/io/VrkReader.h"

#include <cstring>
#include <fstream>

#include "vrk/io/VrkDynamicHelper.h"
#include "vrk/io/VrkError.h"
#include "vrk/io/VrkInternalVersion.h"

namespace vrk::io {

using core::VrkTypes;

VrkReader::VrkReader(const core::VrkTypedefSet* set, bool readStored, bool initStrings)
    : initStringList(initStrings), readStoredTypeInformation(readStored), typedefSet(set) {
  core::header::VrkHeader::initializeType();
  // The header is a view over this reader at address 0, so it follows whichever image is held. No
  // image exists yet, so its getters must wait for readData or canRead.
  header = std::make_unique<core::header::VrkHeader>(this);
  header->setAddress(0);
}

VrkReader::~VrkReader() = default;

void VrkReader::fail(const std::string& what) const {
  throw VrkError("Can't read vrk " + (sourceName.empty() ? std::string("image") : sourceName) + ": " + what);
}

// Bytes outside the image read as 0 instead of failing. In a 10-byte image ending in 01 02,
// readInt(8) gives 0x01020000.
uint8_t VrkReader::byteAt(int64_t p) const {
  if (!data) fail("no image has been read");
  if (p < 0 || p >= static_cast<int64_t>(data->size())) return 0;
  return (*data)[static_cast<std::size_t>(p)];
}

int VrkReader::readInt(int a) {
  if (!data) fail("no image has been read");
  uint32_t v;
  // The sum is taken in 64 bits because a + 4 would overflow an int for addresses near the top of
  // the range.
  if (a >= 0 && static_cast<int64_t>(a) + 4 <= static_cast<int64_t>(data->size())) {
    const uint8_t* p = data->data() + a;
    v = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
  } else {
    const int64_t b = a;
    v = (uint32_t(byteAt(b)) << 24) | (uint32_t(byteAt(b + 1)) << 16) | (uint32_t(byteAt(b + 2)) << 8) |
        uint32_t(byteAt(b + 3));
  }
  return static_cast<int>(v);
}

bool VrkReader::readBool(int a) { return byteAt(a) != 0; }

// Floats take four bytes in the image; the bit pattern is copied, not converted, so 0x3F800000
// becomes 1.0.
double VrkReader::readFloat(int a) {
  const uint32_t bits = static_cast<uint32_t>(readInt(a));
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return static_cast<double>(f);
}

// The stored number is an index into typeTable. A slot that readData left null comes back as null,
// not as an error.
const core::VrkType* VrkReader::readTypecode(int a) {
  const int k = readInt(a);
  if (k < 0 || static_cast<std::size_t>(k) >= typeTable.size())
    fail("typecode " + std::to_string(k) + " at " + std::to_string(a) + " names no type");
  return typeTable[static_cast<std::size_t>(k)];
}

std::string VrkReader::decodeString(int k) {
  // The table is a 4-byte count followed by one 4-byte pointer per string, each leading to a
  // length and then the text. With the table at 100, the pointer of string 2 sits at 100 + 4 + 8 =
  // 112.
  const int64_t slot = static_cast<int64_t>(stringTableAddress) + 4 + 4LL * k;
  const int s = fetchInt(static_cast<int>(slot));
  const int len = fetchInt(s);
  const int64_t size = static_cast<int64_t>(data->size());
  if (s < 0 || len < 0 || static_cast<int64_t>(s) + 4 + len > size)
    fail("string " + std::to_string(k) + " lies outside the image");
  // Strings of a sound image lie apart; entries that share bytes could otherwise
  // make a small file decode into far more text than it holds.
  decodedBytes += static_cast<uint64_t>(len);
  // Each index is decoded at most once per image, so the total can be held against the image size.
  // In a 100-byte image, two entries sharing one 60-byte text reach 120 on the second decode and
  // fail.
  if (decodedBytes > static_cast<uint64_t>(size)) fail("strings of the table overlap");
  return std::string(reinterpret_cast<const char*>(data->data()) + s + 4, static_cast<std::size_t>(len));
}

std::string VrkReader::readString(int a) { return readStringRef(a); }

// Decodes a string on first use and keeps it in its slot. The returned reference lasts until the
// next readData clears the table.
const std::string& VrkReader::readStringRef(int a) {
  const int k = fetchInt(a);
  if (k < 0 || static_cast<std::size_t>(k) >= stringTable.size())
    fail("string index " + std::to_string(k) + " at " + std::to_string(a) + " is out of range (" +
         std::to_string(stringTable.size()) + " strings)");
  auto& slot = stringTable[static_cast<std::size_t>(k)];
  if (!slot) slot = decodeString(k);
  return *slot;
}

void VrkReader::writeInt(int, int) { throw VrkError("Can't write on an VRK reader"); }
void VrkReader::writeBool(int, bool) { throw VrkError("Can't write on an VRK reader"); }
void VrkReader::writeFloat(int, double) { throw VrkError("Can't write on an VRK reader"); }
void VrkReader::writeString(int, const std::string&) { throw VrkError("Can't write on an VRK reader"); }
void VrkReader::writeTypecode(int, const core::VrkType*) { throw VrkError("Can't write on an VRK reader"); }
int VrkReader::allocate(int) { throw VrkError("Can't allocate on an VRK reader"); }

// Run before a list is walked: eight bytes precede the elements, so three 4-byte elements at
// address 20 need an image of at least 20 + 8 + 12 = 40 bytes.
void VrkReader::checkList(int address, int length, int elementSize) {
  const int64_t size = static_cast<int64_t>(data ? data->size() : 0);
  if (length < 0) fail("list at " + std::to_string(address) + " has a negative length");
  // A zero-sized element still costs a step per element: bound those by the image too.
  const int64_t body = static_cast<int64_t>(elementSize) * length;
  if (static_cast<int64_t>(address) + 8 + body > size || (elementSize == 0 && length > size))
    fail("list at " + std::to_string(address) + " of " + std::to_string(length) +
         " elements runs past the end of the image");
}

// setImage receives a raw pointer into the vector that data owns, so the two must change together;
// null clears both.
void VrkReader::holdImage(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  data = std::move(bytes);
  if (data) setImage(data->data(), static_cast<int64_t>(data->size()));
  else setImage(nullptr, 0);
}

void VrkReader::readData(std::vector<uint8_t> bytes) {
  readData(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)));
}

void VrkReader::readData(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  if (!bytes) fail("no image was given");
  holdImage(std::move(bytes));
  // State derived from the old image goes before the first check, so a read that throws leaves
  // empty tables, not stale entries. The raw pointers strings and typeByCode are nulled along with
  // the vectors they point into.
  stringTable.clear();
  strings = nullptr;
  stringCount = 0;
  decodedBytes = 0;
  typeTable.clear();
  typeByCode = nullptr;
  typeCodeCount = 0;
  subTypeMap.clear();
  substitutes.clear();
  // Field positions set by reconfigureComposition belong to one image and have to be set again
  // after each readData.
  clearRelocations();
  // The fixed texts, with the file they are about when it has a name.
  auto named = [this](const std::string& text) { return sourceName.empty() ? text : text + " (" + sourceName + ")"; };
  if (header->getVersion() != VrkInternalVersion::VERSION) throw VrkError(named("Can't read vrk. Wrong version."));
  // The hash has to match in both modes, even when the stored type table is used.
  if (header->getTypeTableHash() != typedefSet->getHash()) throw VrkError(named("Can't read vrk. Wrong typedef info."));

  stringTableAddress = header->getStringTablePointer();
  const int n = readInt(stringTableAddress);
  if (n < 0) fail("the string count is negative");
  // Bounding the count before the assign below keeps a bogus number from causing a huge
  // allocation.
  if (static_cast<int64_t>(stringTableAddress) + 4 + 4LL * n > static_cast<int64_t>(data->size()))
    fail("the string table runs past the end of the image");
  stringTable.assign(static_cast<std::size_t>(n), std::nullopt);
  // The vector keeps its size until the next readData, so this pointer stays valid while slots are
  // filled in place.
  strings = stringTable.data();
  stringCount = n;
  if (initStringList)
    for (int k = 0; k < n; ++k) stringTable[static_cast<std::size_t>(k)] = decodeString(k);

  if (!readStoredTypeInformation) {
    const auto& types = typedefSet->getTypes();
    typeTable.assign(types.size(), nullptr);
    for (const core::VrkType* t : types) {
      const int code = typedefSet->getTypecode(t);
      // Codes must lie below the number of types, since the table has just that many slots.
      if (code >= 0) typeTable[static_cast<std::size_t>(code)] = t;
    }
  } else {
    readStoredTypes();
  }
  typeByCode = typeTable.data();
  typeCodeCount = static_cast<int>(typeTable.size());
}

// Builds the type table from the image's own descriptions. It works in two passes: the loop
// creates an entry for each description, then mapTypes receives the finished name map.
void VrkReader::readStoredTypes() {
  using core::reflect::SubstituteField;
  using core::reflect::SubstituteType;
  const int64_t size = static_cast<int64_t>(data->size());
  const int t = header->getTypeTablePointer();
  const int n = readInt(t);
  if (n < 0 || static_cast<int64_t>(t) + 4 + 4LL * n > size) fail("the stored type table runs past the end");
  typeTable.assign(static_cast<std::size_t>(n), nullptr);
  const std::unordered_map<std::string, const core::VrkType*> primitives{
      {"boolean", &VrkTypes::BOOLEAN}, {"integer", &VrkTypes::INTEGER}, {"float", &VrkTypes::FLOAT},
      {"string", &VrkTypes::STRING},   {"dynamic", &VrkTypes::DYNAMIC}, {"list", &VrkTypes::LIST}};
  // One view is moved from entry to entry, so names are copied into strings before it moves on.
  core::header::VrkTypeInfo info(this);
  core::header::VrkFieldInfo fieldInfo(this);
  for (int k = 0; k < n; ++k) {
    info.setAddress(readInt(t + 4 + 4 * k));
    std::string name = info.getName();
    std::string parent = info.getParent();
    const int storedSize = info.getSize();
    std::vector<SubstituteField> fields;
    const int fp = info.getFieldsPointer();
    // A zero pointer means the type has no field list.
    if (fp != 0) {
      const int m = readInt(fp);
      if (m < 0 || static_cast<int64_t>(fp) + 4 + 12LL * m > size)
        fail("the field list of stored type " + name + " runs past the end");
      for (int j = 0; j < m; ++j) {
        // Field entries are 12 bytes each behind a 4-byte count: with fp at 200, entry 2 starts at
        // 228.
        fieldInfo.setAddress(fp + 4 + 12 * j);
        fields.emplace_back(fieldInfo.getName(), fieldInfo.getType(), fieldInfo.getFieldAddress());
      }
    }
    const core::VrkType* entry;
    auto prim = primitives.find(name);
    // Built-in names resolve to the program's own type objects. Other types are owned by
    // substitutes, so the raw pointers in typeTable and subTypeMap hold until the next readData.
    if (prim != primitives.end()) {
      entry = prim->second;
    } else {
      substitutes.push_back(std::make_unique<SubstituteType>(name, parent, std::move(fields), storedSize));
      entry = substitutes.back().get();
    }
    typeTable[static_cast<std::size_t>(k)] = entry;
    // If two entries share a name, both stay in typeTable but the later one wins here.
    subTypeMap[name] = entry;
  }
  // Parents are known only by name inside the loop, and entry 0 may name a parent at entry 3, so
  // this has to wait until all names are in the map.
  for (auto& s : substitutes) s->mapTypes(subTypeMap);
}

// Matches fields by name and relocates those the image describes. subTypeMap is filled only from
// stored types, so without them this does nothing.
void VrkReader::reconfigureComposition(const core::ComposedType* type) {
  if (!type) return;
  auto it = subTypeMap.find(type->getName());
  if (it == subTypeMap.end()) return;
  const auto* stored = dynamic_cast<const core::ComposedType*>(it->second);
  if (!stored) return;
  std::unordered_map<std::string_view, int, runtime::TextHash> byName;  // the image's field names
  for (const core::VrkField* f : stored->getFields()) byName[f->getName()] = f->getAddress();
  for (const core::VrkField* f : type->getFields()) {
    auto a = byName.find(f->getName());
    // A field the image does not describe stays where the program has it.
    if (a != byName.end()) relocate(f, a->second);
  }
}

VrkValue VrkReader::getRoot() { return header->getRoot(); }

// Each failing check overwrites the message before it: a wrong version together with a wrong hash
// reports the typetable. A null argument returns before the held image is touched; otherwise
// readData must run again before further reads.
std::optional<std::string> VrkReader::canRead(const std::vector<uint8_t>* bytes) {
  if (!bytes) return std::string("Missing header");
  std::optional<std::string> message;
  if (bytes->size() < static_cast<std::size_t>(core::header::VrkHeader::VRK_HEADER->getSize()))
    message = "Missing header";
  auto saved = std::move(data);
  holdImage(std::make_shared<const std::vector<uint8_t>>(*bytes));
  const int version = header->getVersion();
  if (version != VrkInternalVersion::VERSION) message = "Mismatched version -- " + std::to_string(version);
  if (header->getTypeTableHash() != typedefSet->getHash()) message = "Mismatched typetable";
  if (readStoredTypeInformation && header->getTypeTablePointer() == 0) message = "Missing required type information";
  holdImage(nullptr);
  (void)saved;  // a reader asked to check holds no image afterwards
  return message;
}

// Loading only the header is enough, because canRead looks at nothing but header fields and the
// length. A file that can't be opened throws instead of returning a message.
std::optional<std::string> VrkReader::canReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw VrkError("Can't open " + path);
  const auto headerSize = static_cast<std::size_t>(core::header::VrkHeader::VRK_HEADER->getSize());
  std::vector<uint8_t> head(headerSize);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(headerSize));
  // A file shorter than the header is reported like a short image.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return canRead(&head);
}

}  // namespace vrk::io
