#include "system/operating_system.h"

#include <cstdlib>
#include <limits>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <iterator>
#include <system_error>
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>
#endif

namespace KQR::OS {

#ifdef _WIN32

namespace {

std::string askName(BOOL(WINAPI* ask)(LPWSTR, LPDWORD)) {
    wchar_t name[257];
    auto size = static_cast<DWORD>(std::size(name));
    return ask(name, &size) ? toUtf8(name) : "";
}

}  // namespace

Machine describeMachine() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExW(&version);
    return {askName(GetComputerNameW), "Windows",
            std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion)};
}

std::string userName() { return askName(GetUserNameW); }

std::tm localTime(std::time_t time) {
    std::tm decoded{};
    localtime_s(&decoded, &time);
    return decoded;
}

void setVariable(const char* name, const char* value) { _putenv_s(name, value ? value : ""); }

std::FILE* createFile(const std::filesystem::path& path, bool /*ownerOnly*/) {
    const int descriptor = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    return descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
}

std::uint64_t fileSizeLimit() { return std::numeric_limits<std::uint64_t>::max(); }

bool syncFile(std::FILE* file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

std::string libraryFileName(const std::string& name) { return name + ".dll"; }

void* loadLibrary(const std::filesystem::path& file) { return LoadLibraryW(file.c_str()); }

std::string loadFailure() { return std::system_category().message(static_cast<int>(GetLastError())); }

void* findSymbol(void* library, const char* symbol) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), symbol));
}

#else

Machine describeMachine() {
    utsname names{};
    uname(&names);
    return {names.nodename, names.sysname, names.release};
}

std::string userName() {
    const passwd* user = getpwuid(geteuid());
    return user ? user->pw_name : "";
}

std::tm localTime(std::time_t time) {
    std::tm decoded{};
    localtime_r(&time, &decoded);
    return decoded;
}

void setVariable(const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); }

std::FILE* createFile(const std::filesystem::path& path, bool ownerOnly) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
    return descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
}

std::uint64_t fileSizeLimit() {
    rlimit limit{};
    const bool isLimited = getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
    return isLimited ? limit.rlim_cur : std::numeric_limits<std::uint64_t>::max();
}

bool syncFile(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

std::string libraryFileName(const std::string& name) { return "lib" + name + ".so"; }

void* loadLibrary(const std::filesystem::path& file) { return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL); }

std::string loadFailure() {
    const char* reason = dlerror();
    return reason ? reason : "";
}

void* findSymbol(void* library, const char* symbol) { return dlsym(library, symbol); }

#endif

}  // namespace KQR::OS
