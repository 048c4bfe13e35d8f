#include "kqhost/memory_stream.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "kqhost/text.h"

struct CSTREAM_s {
    std::string bytes;
    std::size_t position = 0;
};

namespace {

std::map<std::string, std::unique_ptr<CSTREAM_s>, std::less<>> openStreams;

}  // namespace

CSTREAM_s* CSTREAM_create_memory_stream() {
    auto stream = std::make_unique<CSTREAM_s>();
    const std::string key = CSTREAM_ask_key(stream.get());
    return (openStreams[key] = std::move(stream)).get();
}

// It allocates nothing, since it is called while an exception unwinds, also one of memory that ran out.
void CSTREAM_close(CSTREAM_s* stream) {
    std::erase_if(openStreams, [stream](const auto& entry) { return entry.second.get() == stream; });
}

void CSTREAM_write(CSTREAM_s* stream, const void* bytes, std::size_t size) {
    stream->bytes.replace(stream->position, size, static_cast<const char*>(bytes), size);
    stream->position += size;
}

std::size_t CSTREAM_read(CSTREAM_s* stream, void* buffer, std::size_t size) {
    const std::size_t count = stream->bytes.copy(static_cast<char*>(buffer), size, stream->position);
    stream->position += count;
    return count;
}

void CSTREAM_seek(CSTREAM_s* stream, std::size_t position) {
    stream->position = std::min(position, stream->bytes.size());
}

std::string CSTREAM_ask_key(const CSTREAM_s* stream) {
    const unsigned long long address = reinterpret_cast<std::uintptr_t>(stream);
    return KQR::UString::format("stream:%llx", address).utf8_str();
}

CSTREAM_s* CSTREAM_find_by_key(std::string_view key) {
    const auto found = openStreams.find(key);
    return found == openStreams.end() ? nullptr : found->second.get();
}
