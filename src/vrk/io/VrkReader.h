#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "vrk/core/VrkTypedefSet.h"
#include "vrk/core/header/VrkHeader.h"
#include "vrk/core/reflect/SubstituteType.h"
#include "vrk/io/VrkIO.h"
#include "vrk/io/VrkValue.h"

namespace vrk::io {

// Reads one record file image in place. Never writes.
class VrkReader : public VrkIO {
 public:
  VrkReader(const core::VrkTypedefSet* typedefSet, bool readStoredTypeInformation, bool initStringList);
  ~VrkReader() override;

  // Name used in error messages (usually the file's path).
  void setSourceName(std::string name) { sourceName = std::move(name); }
  const std::string& getSourceName() const { return sourceName; }

  void readData(std::vector<uint8_t> bytes);
  // The same image, shared rather than copied.
  void readData(std::shared_ptr<const std::vector<uint8_t>> bytes);
  VrkValue getRoot();
  const std::vector<const core::VrkType*>& getTypeTable() const { return typeTable; }
  const core::reflect::TypesByName& getSubTypeMap() const { return subTypeMap; }

  bool readBool(int address) override;
  double readFloat(int address) override;
  int readInt(int address) override;
  std::string readString(int address) override;
  const std::string& readStringRef(int address) override;
  void writeInt(int address, int value) override;
  void writeBool(int address, bool value) override;
  void writeFloat(int address, double value) override;
  void writeString(int address, const std::string& value) override;
  bool isReader() const override { return true; }
  bool isWriter() const override { return false; }
  int allocate(int size) override;
  void writeTypecode(int address, const core::VrkType* type) override;
  const core::VrkType* readTypecode(int address) override;
  void checkList(int address, int length, int elementSize) override;

  // Null when readable, else the message of the last failing check.
  std::optional<std::string> canRead(const std::vector<uint8_t>* bytes);
  std::optional<std::string> canReadFile(const std::string& path);

  // Fields of `type` are read where this image's stored type of the same name has
  // them, through this reader only.
  void reconfigureComposition(const core::ComposedType* type);

  std::size_t dataLength() const { return data ? data->size() : 0; }

 private:
  uint8_t byteAt(int64_t p) const;
  std::string decodeString(int k);
  void readStoredTypes();
  [[noreturn]] void fail(const std::string& what) const;

  void holdImage(std::shared_ptr<const std::vector<uint8_t>> bytes);

  std::shared_ptr<const std::vector<uint8_t>> data;
  std::vector<std::optional<std::string>> stringTable;
  std::vector<const core::VrkType*> typeTable;
  core::reflect::TypesByName subTypeMap;
  bool initStringList;
  int stringTableAddress = 0;
  uint64_t decodedBytes = 0;
  bool readStoredTypeInformation;
  const core::VrkTypedefSet* typedefSet;
  std::unique_ptr<core::header::VrkHeader> header;

  std::vector<std::unique_ptr<core::reflect::SubstituteType>> substitutes;
  std::string sourceName;
};

}  // namespace vrk::io
