#include "kqhost/stream.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

#include "system/operating_system.h"

namespace KQR::System::CFI {
namespace {

class FileStream final : public IStream {
public:
    FileStream(std::ifstream file, std::uintmax_t size) : file_{std::move(file)}, remaining_{size} {}

    int Read(void* buffer, int size) override {
        file_.read(static_cast<char*>(buffer), std::max(size, 0));
        if (file_.bad()) return -1;
        remaining_ -= std::min<std::uintmax_t>(remaining_, file_.gcount());
        return static_cast<int>(file_.gcount());
    }

    int Available() const override { return static_cast<int>(std::min<std::uintmax_t>(remaining_, INT_MAX)); }

private:
    std::ifstream file_;
    std::uintmax_t remaining_;
};

}  // namespace

IStream* OpenFileStream(const char* path) {
    const std::filesystem::path location = OS::toPath(path);
    std::error_code notRegular;
    const auto size = std::filesystem::file_size(location, notRegular);
    if (notRegular) return nullptr;
    std::ifstream file{location, std::ios::binary};
    return file ? new FileStream{std::move(file), size} : nullptr;
}

}  // namespace KQR::System::CFI
