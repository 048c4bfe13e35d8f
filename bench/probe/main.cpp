// Prints one figure that only a fresh process can measure:
//   start                the seconds that DRAVO_init_module takes
//   memory READER FILE   the peak memory, in kB, of reading and freeing the file; READER is dravo or libxml2
//   time READER FILE     the CPU seconds that this takes
//   resolve FILE         the growth of the peak memory, in kB, of resolving the instances of the file's part
//   resolveAgain FILE    the same for a second resolution, once the document has read the list

#include <malloc.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "dravo60/dravo60.h"
#include "kqdravo/document.h"
#include "kqdravo/document_query.h"
#include "kqdravo/module.h"
#include "kqdravo/reference.h"
#include "peer.h"

namespace {

double secondsToStart() {
    const auto start = std::chrono::steady_clock::now();
    DRAVO_init_module();
    return std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count();
}

void loadAndClose(const char* path) {
    DRAVO_init_module();
    bool wasCached = false;
    DRAVO_document_close(DRAVO_document_load_with_config(path, nullptr, &wasCached));
}

std::string statusOf(const char* key) {
    std::ifstream status{"/proc/self/status"};
    std::string word;
    while (status >> word && word != key) continue;
    status >> word;
    return word;
}

/// getrusage would count the memory that the parent had when it forked.
std::string peakKilobytes() { return statusOf("VmHWM:"); }

/// The records of the part's instances.
int resolveInstances(dravo60::DocumentBase* document) {
    DRAVO_handle_record_s* records = nullptr;
    int count = 0;
    DRAVO_object_resolve_attribute_for_handles(DRAVO_document_ask_part(document), "instanceRefs", &records, &count);
    DRAVO_free_handle_array(count, records);
    return count;
}

/// From the memory in use when the last one starts, which becomes the peak.
long peakGrowthOfResolving(const char* path, int times) {
    DRAVO_init_module();
    bool wasCached = false;
    auto* document = DRAVO_document_load_with_config(path, nullptr, &wasCached);
    while (--times > 0) resolveInstances(document);
    // Memory that was freed and kept would count as in use.
    malloc_trim(0);
    std::ofstream{"/proc/self/clear_refs"} << "5";
    const long before = std::stol(peakKilobytes());
    const bool hasAny = resolveInstances(document) > 0;
    const long growth = std::stol(peakKilobytes()) - before;
    DRAVO_document_close(document);
    return hasAny ? growth : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "start") {
        std::cout << secondsToStart() << '\n';
        return 0;
    }
    if ((command == "resolve" || command == "resolveAgain") && argc == 3) {
        const long growth = peakGrowthOfResolving(argv[2], command == "resolve" ? 1 : 2);
        if (growth < 0) return 1;
        std::cout << growth << '\n';
        return 0;
    }
    if (argc != 4) return 2;
    const std::clock_t start = std::clock();
    if (std::string_view{argv[2]} == "dravo") {
        loadAndClose(argv[3]);
    } else if (!kqbench::readWithLibxml2(argv[3])) {
        return 1;
    }
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::cout << (command == "time" ? std::to_string(seconds) : peakKilobytes()) << '\n';
}
