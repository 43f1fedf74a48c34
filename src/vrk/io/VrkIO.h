#pragma once
#include <string>
#include <unordered_map>

#include "runtime/Object.h"
#include "vrk/core/VrkType.h"

namespace vrk::io {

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

    // A list view calls this before it walks a list: a reader refuses a list whose
    // elements would lie beyond the image, so no length can drive a loop past it.
    virtual void checkList(int /*address*/, int /*length*/, int /*elementSize*/) {}

    // A field's place in a record as this IO sees it. Only a reader that moved
    // fields from its own stored type information differs from the descriptor.
    int fieldAddress(const core::VrkField* f) const {
        if (relocated.empty()) return f->getAddress();
        auto it = relocated.find(f);
        return it == relocated.end() ? f->getAddress() : it->second;
    }

protected:
    std::unordered_map<const core::VrkField*, int> relocated;
};

}  // namespace vrk::io
