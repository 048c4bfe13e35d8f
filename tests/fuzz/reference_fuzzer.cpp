// Each line of the input is a reference. They are resolved in turn, in each of two hosts.

#include <sstream>
#include <string>

#include "fuzz/questions.h"
#include "fuzz/sandbox.h"
#include "kqdravo/reference.h"
#include "kqhost/memory.h"
#include "testing/migrated_assembly.h"

using namespace kqfuzz;

namespace {

/// Without a document, a relative path would start at the working folder.
std::string anchored(const std::string& reference) {
    if (reference.starts_with('#') || reference.starts_with('/')) return reference;
    const std::size_t start = reference.starts_with("file:") ? reference.find(':') + 1 : 0;
    return reference.substr(0, start) + folder().path() + '/' + reference.substr(start);
}

void askReferencesTo(tag_t tag) {
    for (const int type : {DRAVO_pointer_to_kernel_entity, DRAVO_pointer_to_object}) {
        SM_free(DRAVO_ask_dravo_pointer_of_tag(tag, type, DRAVO_pointer_absolute));
    }
}

void resolve(const std::string& reference) {
    DRAVO_handle_record_s* records = nullptr;
    int count = 0;
    const bool found = DRAVO_resolve_uri_for_handles(reference.c_str(), &count, &records);
    require(found == (count > 0) && found == (records != nullptr), "there are records when something is found");
    for (int index = 0; index < count; ++index) {
        if (records[index].kind == DRAVO_handle_tag) askReferencesTo(records[index].tag);
    }
    consume(records, count);

    DRAVO_handle_record_s record{};
    if (DRAVO_object_resolve_uri(reference.c_str(), &record) && record.kind == DRAVO_handle_tag) {
        askReferencesTo(record.tag);
    }
    consume(record);

    DRAVO_object_lookup_uri_for_loaded_handles(reference.c_str(), &count, &records);
    DRAVO_free_handle_array(count, records);
}

void resolveEach(std::string_view input) {
    std::istringstream lines{std::string{input}};
    for (std::string line; std::getline(lines, line);) resolve(anchored(line));
    cleanUp();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        const kqtest::Gearbox host{folder()};
        resolveEach(textOf(data, size));
    }
    const kqtest::MigratedAssembly host;
    resolveEach(textOf(data, size));
    return 0;
}
