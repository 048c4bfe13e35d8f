#pragma once

#include "kqhost/export.h"

namespace KQR::System::CFI {

/// A source of bytes that one party opens and another reads. The reader ends its life with Release.
class KQHOST_API IStream {
public:
    /// Reads up to `size` bytes and answers how many it read: 0 at the end, less than 0 after a failure.
    virtual int Read(void* buffer, int size) = 0;

    /// The number of bytes that are still to be read.
    virtual int Available() const = 0;

    void Release() { delete this; }

protected:
    virtual ~IStream() = default;
};

/// A stream of the regular file at the UTF-8 `path`, or null when it cannot be opened.
KQHOST_API IStream* OpenFileStream(const char* path);

}  // namespace KQR::System::CFI
