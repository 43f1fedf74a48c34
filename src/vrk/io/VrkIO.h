#pragma once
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
    if (image && address >= 0 && static_cast<int64_t>(address) + 4 <= imageSize) {
      const uint8_t* p = image + address;
      return static_cast<int>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]));
    }
    return readInt(address);
  }
  [[gnu::always_inline]] double fetchFloat(int address) {
    if (image && address >= 0 && static_cast<int64_t>(address) + 4 <= imageSize) {
      const uint32_t bits = static_cast<uint32_t>(fetchInt(address));
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return static_cast<double>(f);
    }
    return readFloat(address);
  }
  [[gnu::always_inline]] bool fetchBool(int address) {
    if (image && address >= 0 && address < imageSize) return image[address] != 0;
    return readBool(address);
  }
  // The type a typecode slot names: inline from a reader's type table, else
  // through readTypecode.
  [[gnu::always_inline]] const core::VrkType* fetchTypecode(int address) {
    if (image && address >= 0 && static_cast<int64_t>(address) + 4 <= imageSize) {
      const int k = fetchInt(address);
      if (k >= 0 && k < typeCodeCount && typeByCode[k]) return typeByCode[k];
    }
    return readTypecode(address);
  }
  // Whether this IO reads from an image it holds: only a reader does.
  bool holdsImage() const { return image != nullptr; }

  // The string a slot names, kept by this IO: valid while the IO holds its image
  // (a writer's until it takes more strings).
  virtual const std::string& readStringRef(int address) = 0;

  // The same through a table of strings a reader has already decoded; the first
  // read of a string, and every read off the image, go through readStringRef.
  [[gnu::always_inline]] const std::string& fetchStringRef(int address) {
    if (image && address >= 0 && static_cast<int64_t>(address) + 4 <= imageSize) {
      const int k = fetchInt(address);
      if (k >= 0 && k < stringCount && strings[k]) return *strings[k];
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
    if (relocated.empty()) return f->getAddress();
    auto it = relocated.find(f);
    return it == relocated.end() ? f->getAddress() : it->second;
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
  std::unordered_map<const core::VrkField*, int> relocated;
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
