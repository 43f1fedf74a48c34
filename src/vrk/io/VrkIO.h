#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Object.h"
#include "vrk/core/VrkType.h"

namespace vrk::core {
class VrkObject;
}

namespace vrk::io {

class VrkListBase;

// What views call to reach an image. The first thirteen entries keep their order.
class VrkIO : public runtime::Object {
 public:
  ~VrkIO() override = default;

  virtual bool readBool(int address) = 0;
  virtual double readFloat(int address) = 0;
  virtual int readInt(int address) = 0;
  virtual std::string readString(int address) = 0;
  virtual void writeInt(int address, int value) = 0;
  virtual void writeBool(int address, bool value) = 0;
  virtual void writeFloat(int address, double value) = 0;
  virtual void writeString(int address, const std::string& value) = 0;
  virtual bool isReader() const = 0;
  virtual bool isWriter() const = 0;
  virtual int allocate(int size) = 0;
  virtual void writeTypecode(int address, const core::VrkType* type) = 0;
  virtual const core::VrkType* readTypecode(int address) = 0;

  // What views read through: inline from the image a reader holds (big-endian,
  // the whole value inside the image), else through the calls above. Forced inline:
  // a unit with every record's accessors is too large for the compiler to choose it.
  [[gnu::always_inline]] int fetchInt(int address) {
    if (inImage<4>(address)) return loadInt(address);
    return readInt(address);
  }
  [[gnu::always_inline]] double fetchFloat(int address) {
    if (inImage<4>(address)) return floatOf(loadInt(address));
    return readFloat(address);
  }
  [[gnu::always_inline]] bool fetchBool(int address) {
    if (inImage<1>(address)) return image[static_cast<uint32_t>(address)] != 0;
    return readBool(address);
  }
  // The type a typecode slot names: inline from a reader's type table, else
  // through readTypecode.
  [[gnu::always_inline]] const core::VrkType* fetchTypecode(int address) {
    if (inImage<4>(address)) {
      const auto k = static_cast<uint32_t>(loadInt(address));
      if (k < static_cast<uint32_t>(typeCodeCount) && typeByCode[k]) return typeByCode[k];
    }
    return readTypecode(address);
  }
  // A record's field, `base` the record's address and `offset` where its class lays
  // the field out (its descriptor's address): inline when this IO keeps every field
  // there and the value lies inside the image (one compare: the field limit is 0
  // otherwise), else as the fetches above read it at fieldAddress.
  [[gnu::always_inline]] int fetchIntField(int base, int offset, const core::VrkField* f) {
    const int a = offsetBy(base, offset);
    if (inFieldImage<4>(a)) return loadInt(a);
    return readIntField(base, f);
  }
  [[gnu::always_inline]] double fetchFloatField(int base, int offset, const core::VrkField* f) {
    const int a = offsetBy(base, offset);
    if (inFieldImage<4>(a)) return floatOf(loadInt(a));
    return readFloatField(base, f);
  }
  [[gnu::always_inline]] bool fetchBoolField(int base, int offset, const core::VrkField* f) {
    const int a = offsetBy(base, offset);
    if (inFieldImage<1>(a)) return image[static_cast<uint32_t>(a)] != 0;
    return readBoolField(base, f);
  }
  [[gnu::always_inline]] const std::string& fetchStringField(int base, int offset, const core::VrkField* f) {
    const int a = offsetBy(base, offset);
    if (inFieldImage<4>(a)) {
      const auto k = static_cast<uint32_t>(loadInt(a));
      if (k < static_cast<uint32_t>(stringCount) && strings[k]) return *strings[k];
    }
    return readStringField(base, f);
  }

  // The bytes of a record of `size` bytes at `base` when they lie wholly inside the
  // image and every field is where its class lays it out (one compare: the record
  // limit is 0 otherwise), so that its fields can be loaded without a check each;
  // else null.
  [[gnu::always_inline]] const uint8_t* recordAt(int base, int size) const {
    if (static_cast<uint64_t>(static_cast<uint32_t>(base)) + static_cast<uint32_t>(size) > recordLimit) return nullptr;
    return image + static_cast<uint32_t>(base);
  }
  // Values at bytes recordAt handed out: big-endian, as the fetches read them.
  [[gnu::always_inline]] static int intAt(const uint8_t* p) {
    return static_cast<int>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]));
  }
  [[gnu::always_inline]] static double floatAt(const uint8_t* p) { return floatOf(intAt(p)); }
  [[gnu::always_inline]] static bool boolAt(const uint8_t* p) { return *p != 0; }

  // The length of a list whose element type is `expected` (of `size` bytes, more
  // than 0), read inline when the whole list lies inside the image and its typecode
  // names that very type; false leaves the list to the checked path.
  [[gnu::always_inline]] bool fetchListLength(int address, const core::VrkType* expected, int size, int& length) {
    if (!inImage<8>(address)) return false;
    const int n = loadInt(address);
    const auto k = static_cast<uint32_t>(loadInt(offsetBy(address, 4)));
    if (k >= static_cast<uint32_t>(typeCodeCount) || typeByCode[k] != expected) return false;
    if (n < 0 || static_cast<uint64_t>(static_cast<uint32_t>(address)) + 8 +
                         static_cast<uint64_t>(static_cast<uint32_t>(size)) * static_cast<uint32_t>(n) >
                     imageLimit)
      return false;
    length = n;
    return true;
  }

  // Whether this IO reads from an image it holds: only a reader does.
  bool holdsImage() const { return image != nullptr; }

  // The string a slot names, kept by this IO: valid while the IO holds its image
  // (a writer's until it takes more strings).
  virtual const std::string& readStringRef(int address) = 0;

  // The same through a table of strings a reader has already decoded; the first
  // read of a string, and every read off the image, go through readStringRef.
  [[gnu::always_inline]] const std::string& fetchStringRef(int address) {
    if (inImage<4>(address)) {
      const auto k = static_cast<uint32_t>(loadInt(address));
      if (k < static_cast<uint32_t>(stringCount) && strings[k]) return *strings[k];
    }
    return readStringRef(address);
  }

  // A list view calls this before it walks a list: a reader refuses a list whose
  // elements would lie beyond the image, so no length can drive a loop past it.
  virtual void checkList(int /*address*/, int /*length*/, int /*elementSize*/) {}
  // The same check, decided inline for a list that plainly lies inside the image
  // a reader holds; anything else is left to checkList.
  [[gnu::always_inline]] void checkListInline(int address, int length, int elementSize) {
    if (image && length >= 0 && elementSize > 0 &&
        static_cast<int64_t>(address) + 8 + static_cast<int64_t>(elementSize) * length <= imageSize)
      return;
    checkList(address, length, elementSize);
  }

  // A field's place in a record as this IO sees it. Only a reader that moved
  // fields from its own stored type information differs from the descriptor.
  [[gnu::always_inline]] int fieldAddress(const core::VrkField* f) const {
    if (!relocates) return f->getAddress();
    return relocatedAddress(f);
  }
  // The same for a field whose class lays it out at `offset`.
  [[gnu::always_inline]] int fieldAddress(const core::VrkField* f, int offset) const {
    if (!relocates) return offset;
    return relocatedAddress(f);
  }

  // Views this IO handed out for dynamic values, by record type and by list
  // element type: reused by the next read of the same kind once nobody else
  // holds them.
  template <class View>
  struct Spares {
    std::vector<std::pair<const core::VrkType*, std::shared_ptr<View>>> views;
    // A view of this kind that only this IO still holds; null when none is idle.
    std::shared_ptr<View> idle(const core::VrkType* type) const {
      for (const auto& [t, v] : views)
        if (t == type && v.use_count() == 1) return v;
      return nullptr;
    }
    void keep(const core::VrkType* type, std::shared_ptr<View> view) { views.emplace_back(type, std::move(view)); }
  };
  Spares<core::VrkObject> spareRecordViews;
  Spares<VrkListBase> spareListViews;

 protected:
  // Sets the image a reader reads through (null for none).
  void setImage(const uint8_t* bytes, int64_t size) {
    image = bytes;
    imageSize = bytes ? size : 0;
    // Addresses are 32-bit: one past the largest positive address is as far as a
    // value can reach, so a negative address, seen unsigned, lies past the limit.
    imageLimit = bytes ? static_cast<uint64_t>(std::min<int64_t>(size, int64_t{1} << 31)) : 0;
    imageReach = Reach::of(imageLimit);
    fieldReach = relocates ? Reach{} : imageReach;
    recordLimit = relocates ? 0 : imageLimit;
  }
  // Moves a field to where this image keeps it.
  void relocate(const core::VrkField* f, int address) {
    relocated[f] = address;
    relocates = true;
    fieldReach = Reach{};
    recordLimit = 0;
  }
  void clearRelocations() {
    relocated.clear();
    relocates = false;
    fieldReach = imageReach;
    recordLimit = imageLimit;
  }

 private:
  // Whether Size bytes at `address` lie inside the image: one unsigned compare (a
  // negative address, seen unsigned, lies past every reach), false on a writer.
  template <uint32_t Size>
  [[gnu::always_inline]] bool inImage(int address) const {
    return static_cast<uint32_t>(address) < imageReach.below<Size>();
  }
  // The big-endian integer at an address inImage has passed.
  [[gnu::always_inline]] int loadInt(int address) const { return intAt(image + static_cast<uint32_t>(address)); }
  template <uint32_t Size>
  [[gnu::always_inline]] bool inFieldImage(int address) const {
    return static_cast<uint32_t>(address) < fieldReach.below<Size>();
  }
  // Addresses are 32-bit and come from the file; sums wrap instead of overflowing.
  static int offsetBy(int base, int offset) {
    return static_cast<int>(static_cast<unsigned>(base) + static_cast<unsigned>(offset));
  }
  static double floatOf(int bits) {
    const auto u = static_cast<uint32_t>(bits);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return static_cast<double>(f);
  }
  // The fields' checked paths, kept out of the views' code.
  [[gnu::noinline]] int readIntField(int base, const core::VrkField* f) {
    return fetchInt(offsetBy(base, fieldAddress(f)));
  }
  [[gnu::noinline]] double readFloatField(int base, const core::VrkField* f) {
    return fetchFloat(offsetBy(base, fieldAddress(f)));
  }
  [[gnu::noinline]] bool readBoolField(int base, const core::VrkField* f) {
    return fetchBool(offsetBy(base, fieldAddress(f)));
  }
  [[gnu::noinline]] const std::string& readStringField(int base, const core::VrkField* f) {
    return fetchStringRef(offsetBy(base, fieldAddress(f)));
  }
  [[gnu::noinline]] int relocatedAddress(const core::VrkField* f) const {
    auto it = relocated.find(f);
    return it == relocated.end() ? f->getAddress() : it->second;
  }
  std::unordered_map<const core::VrkField*, int> relocated;
  bool relocates = false;
  uint64_t imageLimit = 0;
  // For each width a value is read at, the addresses below which it lies wholly
  // inside the image, so one compare decides an inline read.
  struct Reach {
    uint32_t one = 0, four = 0, eight = 0;
    static Reach of(uint64_t limit) {
      auto below = [limit](uint64_t size) { return static_cast<uint32_t>(limit >= size ? limit - size + 1 : 0); };
      return {below(1), below(4), below(8)};
    }
    template <uint32_t Size>
    uint32_t below() const {
      static_assert(Size == 1 || Size == 4 || Size == 8);
      if constexpr (Size == 1) return one;
      else if constexpr (Size == 4) return four;
      else return eight;
    }
  };
  Reach imageReach;
  // imageReach while no field is relocated, else nothing: every field read takes
  // the checked path.
  Reach fieldReach;
  // The same for a whole record: the image's limit while no field is relocated, else 0.
  uint64_t recordLimit = 0;

 protected:
  // The image a reader holds and its type table; null on a writer.
  const uint8_t* image = nullptr;
  int64_t imageSize = 0;
  const core::VrkType* const* typeByCode = nullptr;
  int typeCodeCount = 0;
  // The strings a reader has decoded so far, by index; an empty slot is not yet read.
  const std::optional<std::string>* strings = nullptr;
  int stringCount = 0;
};

}  // namespace vrk::io
