// Prints one figure that only a fresh process can measure:
//   start                the seconds that DRAVO_init_module takes
//   memory READER FILE   the peak memory, in kB, of reading and freeing the file; READER is dravo or libxml2
//   time READER FILE     the CPU seconds that this takes

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "kqdravo/document.h"
#include "kqdravo/module.h"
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

/// getrusage would count the memory that the parent had when it forked.
std::string peakKilobytes() {
    std::ifstream status{"/proc/self/status"};
    std::string word;
    while (status >> word && word != "VmHWM:") continue;
    status >> word;
    return word;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "start") {
        std::cout << secondsToStart() << '\n';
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
