/*
 * Wraps the file system, the environment and page mapping of Windows and POSIX behind one set of
 * functions, with paths as UTF-8 text outside and fs::path inside. A ReplacingFile is built,
 * written to and then committed, in that order: the constructor follows links, checks the target
 * and creates a temporary file beside it, write fills that file, and commit syncs, closes and
 * renames it. Errors leave through fail as std::system_error with an errno code, or as the
 * filesystem library's own exceptions.
 */
#include "base/os.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "base/text.h"

namespace dravo_api::detail::os {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();

#ifdef _WIN32
constexpr int writeAccess = 2;

int createNew(const fs::path& path) {
    // _O_EXCL makes a name that is taken fail with EEXIST, which the ReplacingFile constructor
    // counts on to try the next one; _O_BINARY keeps line ends as written.
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
bool isWritable(const fs::path& path) { return _waccess(path.c_str(), writeAccess) == 0; }
int syncFile(int descriptor) { return _commit(descriptor); }
std::uint64_t fileSizeLimit() { return unlimited; }
#else
int createNew(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }
bool isWritable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }
int syncFile(int descriptor) { return ::fsync(descriptor); }
std::uint64_t fileSizeLimit() {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur : unlimited;
}
#endif

fs::path toPath(std::string_view utf8) { return std::u8string{utf8.begin(), utf8.end()}; }

std::string toText(const fs::path& path) {
    const auto utf8 = path.generic_u8string();
    return {utf8.begin(), utf8.end()};
}

[[noreturn]] void fail(int code) { throw std::system_error{code, std::generic_category()}; }

/// A rename would replace what writing in place refuses: a device, a folder, a file that is write-protected.
void requireReplaceable(const fs::path& target) {
    const auto status = fs::status(target);
    if (!fs::exists(status)) return;
    if (!fs::is_regular_file(status)) fail(fs::is_directory(status) ? EISDIR : EINVAL);
    // The access check has just set errno, so no other call may come between the two.
    if (!isWritable(target)) fail(errno);
}

/// The file that `path` leads to through symbolic links, which need not exist yet.
fs::path fileBehindLinks(fs::path path) {
    constexpr int mostLinks = 40;
    for (int links = 0; fs::is_symlink(fs::symlink_status(path)); ++links) {
        if (links == mostLinks) fail(ELOOP);
        const fs::path next = fs::read_symlink(path);
        // A relative link counts from its own folder: /a/link to ../b/f gives /a/../b/f, which
        // weakly_canonical tidies to /b/f when /a is a plain folder.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return fs::weakly_canonical(path);
}

void copyPermissions(const fs::path& from, const fs::path& to) {
    std::error_code noMatter;
    const auto status = fs::status(from, noMatter);
    if (fs::exists(status)) fs::permissions(to, status.permissions(), noMatter);
}

}  // namespace

bool isAbsolute(std::string_view path) {
#ifdef _WIN32
    return toPath(path).is_absolute() || path.starts_with("//") || path.starts_with("\\\\");
#else
    return path.starts_with('/');
#endif
}

std::string absolutePath(std::string_view path, std::string_view folder) {
    const auto has = [&](std::string_view part) { return path.find(part) != path.npos; };
    // Spares the common absolute path the filesystem library. "/a/b" returns as it is, while
    // "/a/../b" holds "/." and is normalized to "/b"; a backslash also goes the long way, since on
    // Windows toText turns it into a slash.
    if (isAbsolute(path) && !has("/.") && !has("//") && !has("\\")) return std::string{path};
    std::error_code noWorkingFolder;
    const auto joined = toPath(folder) / toPath(path);
    const auto absolute = fs::absolute(joined, noWorkingFolder);
    return toText((noWorkingFolder ? joined : absolute).lexically_normal());
}

bool isFile(std::string_view path) {
    std::error_code absent;
    return fs::is_regular_file(toPath(path), absent);
}

std::string environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : std::string{};
}

#ifdef _WIN32
void* mapPages(std::size_t size, std::size_t alignment) { return ::operator new (size, std::align_val_t{alignment}); }

void unmapPages(void* pages, std::size_t /*size*/, std::size_t alignment) noexcept {
    ::operator delete (pages, std::align_val_t{alignment});
}
#else
namespace {

std::size_t pageSize() {
    static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

/// The bytes of whole pages that hold `size`.
std::size_t lengthOf(std::size_t size) { return (size + pageSize() - 1) / pageSize() * pageSize(); }

}  // namespace

void* mapPages(std::size_t size, std::size_t alignment) {
    // mmap aligns only to pages, so slack covers the worst shift. With 4096-byte pages, size 5000
    // and alignment 2097152, length is 8192 and slack 2093056; a start 4096 past a multiple moves
    // up by 2093056, which uses the slack exactly and leaves no tail.
    const std::size_t slack = std::max(alignment, pageSize()) - pageSize();
    // Keeps both the rounding in lengthOf and the sum length + slack from wrapping round.
    if (size > std::numeric_limits<std::size_t>::max() - slack - pageSize()) throw std::bad_alloc{};
    const std::size_t length = lengthOf(size);
    // Enough for an aligned run to lie within; the system takes the ends back at once.
    void* const mapped = ::mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc{};
    auto* const start = static_cast<char*>(mapped);
    auto* const pages = start + (alignment - reinterpret_cast<std::uintptr_t>(start) % alignment) % alignment;
    if (pages != start) ::munmap(start, pages - start);
    if (pages + length != start + length + slack) ::munmap(pages + length, start + slack - pages);
#ifdef MADV_HUGEPAGE
    // Only the page faults depend on it, so a refusal does not matter. A partial large page at the end stays small.
    ::madvise(pages, length, MADV_HUGEPAGE);
#endif
    return pages;
}

// mapPages has given back the ends already, so only the rounded length remains to unmap.
void unmapPages(void* pages, std::size_t size, std::size_t /*alignment*/) noexcept { ::munmap(pages, lengthOf(size)); }
#endif

ReplacingFile::ReplacingFile(std::string_view target) {
    // Through a symbolic link it is the file that is replaced, or made, not the link.
    const auto file = fileBehindLinks(toPath(target));
    requireReplaceable(file);
    target_ = toText(file);
    for (unsigned attempt = 0; descriptor_ < 0; ++attempt) {
        // Lies in the target's own folder, so that the later rename need not cross file systems.
        // Process 71 tries .dravo-71-0.tmp, then .dravo-71-1.tmp if that exists; any other error
        // ends the search.
        const auto name = concat(".dravo-", std::to_string(::getpid()), "-", std::to_string(attempt), ".tmp");
        temporary_ = toText(file.parent_path() / name);
        descriptor_ = createNew(toPath(temporary_));
        if (descriptor_ < 0 && errno != EEXIST) fail(errno);
    }
    copyPermissions(file, toPath(temporary_));
}

ReplacingFile::~ReplacingFile() {
    // After a successful commit both members are cleared and nothing happens here; after a failure
    // this closes and removes what remains.
    if (descriptor_ >= 0) ::close(descriptor_);
    std::error_code noMatter;
    if (!temporary_.empty()) fs::remove(toPath(temporary_), noMatter);
}

void ReplacingFile::write(std::string_view bytes) {
    constexpr std::size_t largestWrite = 1 << 30;
    size_ += bytes.size();
    // The system would answer a write beyond the limit with a signal that ends the process.
    if (size_ > fileSizeLimit()) fail(EFBIG);
    while (!bytes.empty()) {
        const auto written = ::write(descriptor_, bytes.data(), std::min(bytes.size(), largestWrite));
        // An interrupted write is tried again, and a short one goes on with the bytes that remain.
        if (written < 0 && errno != EINTR) fail(errno);
        if (written > 0) bytes.remove_prefix(written);
    }
}

void ReplacingFile::commit() {
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (syncFile(descriptor_) != 0) fail(errno);
    // descriptor_ becomes -1 before the result is known, so that the destructor does not close it
    // a second time.
    if (::close(std::exchange(descriptor_, -1)) != 0) fail(errno);
    fs::rename(toPath(temporary_), toPath(target_));
    temporary_.clear();
}

}  // namespace dravo_api::detail::os
