#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/TextHash.h"
#include "vrk/core/VrkTypedefSet.h"
#include "vrk/core/header/VrkHeader.h"
#include "vrk/io/VrkIO.h"
#include "vrk/io/VrkValue.h"

namespace vrk::io {

// Builds an image through the same views that read one. Records and lists are
// allocated one after another behind the 24-byte header; strings are numbered in
// the order they are first written and laid out after everything else by toBytes.
class VrkWriter : public VrkIO {
 public:
  explicit VrkWriter(const core::VrkTypedefSet* typedefSet);
  ~VrkWriter() override;

  bool readBool(int address) override;
  double readFloat(int address) override;
  int readInt(int address) override;
  std::string readString(int address) override;
  const std::string& readStringRef(int address) override;
  void writeInt(int address, int value) override;
  void writeBool(int address, bool value) override;
  void writeFloat(int address, double value) override;
  void writeString(int address, const std::string& value) override;
  bool isReader() const override { return false; }
  bool isWriter() const override { return true; }
  int allocate(int size) override;
  void writeTypecode(int address, const core::VrkType* type) override;
  const core::VrkType* readTypecode(int address) override;

  core::header::VrkHeader& getHeader() { return *header; }
  void setRoot(const VrkValue& root);
  // The finished image: header filled in, string table appended.
  std::vector<uint8_t> toBytes() const;

 private:
  void check(int address, int size) const;

  std::vector<uint8_t> buf;
  std::vector<std::string> strings;
  runtime::TextMap<int> stringIndex;  // the texts written
  const core::VrkTypedefSet* typedefSet;
  std::unique_ptr<core::header::VrkHeader> header;
};

}  // namespace vrk::io
