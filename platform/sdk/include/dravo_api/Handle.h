#pragma once

#include <cstdint>
#include <utility>

#include "dravo_api/String.h"

namespace dravo_api {

class Object;

/// Points at an object without owning it, and at nothing once the object is deleted.
class DRAVO_SDK_API WeakObject {
public:
    WeakObject() = default;
    explicit WeakObject(const Object* object);

    Object* Get() const;

    /// Whether it was made from an object, alive or not.
    bool IsSet() const { return slot_ != 0; }

    friend bool operator==(const WeakObject&, const WeakObject&) = default;

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

/// What a reference resolves to: an object, or an adapter's data with the name of its format. It owns neither.
class Handle {
public:
    Handle() = default;
    explicit Handle(const Object* object) : object_{object} {}
    Handle(void* data, String format) : data_{data}, format_{std::move(format)} {}

    /// False for data, and for an object that has been deleted since.
    bool IsObject() const { return GetObject() != nullptr; }
    Object* GetObject() const { return object_.Get(); }

    /// Null and empty for an object.
    void* GetData() const { return data_; }
    const String& GetFormat() const { return format_; }

    friend bool operator==(const Handle&, const Handle&) = default;

private:
    WeakObject object_;
    void* data_ = nullptr;
    String format_;
};

}  // namespace dravo_api
