#include "model/SafeFile.h"

#include "model/Services.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::mutex g_faultMutex;
SafeWriteFault g_fault;

int InjectedFault(SafeWriteStep step)
{
    std::lock_guard lock(g_faultMutex);
    return g_fault ? g_fault(step) : 0;
}

std::string SystemText(int error) { return std::strerror(error ? error : EIO); }

std::string FolderOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The process's umask, read without changing it (other threads may be
// creating files); the kernel shows it in /proc since Linux 4.7.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 022;
}

bool WriteAll(int fd, std::string_view bytes, int& error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        if ((error = InjectedFault(SafeWriteStep::Write)) != 0) return false;
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    error = 0;
    return true;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The new file is already in place; a folder that cannot be flushed (some
    // network file systems) changes nothing the caller could act on.
    ::fsync(fd);
    ::close(fd);
}

// The temporary file's name: this prefix and six characters of mkostemp's own.
const char* const kTemporaryPrefix = ".quarb-write-";
constexpr std::size_t kTemporaryPrefixLength = 13;
constexpr std::size_t kTemporarySuffixLength = 6;

bool IsTemporaryName(const char* name)
{
    if (std::strncmp(name, kTemporaryPrefix, kTemporaryPrefixLength) != 0) return false;
    const char* suffix = name + kTemporaryPrefixLength;
    if (std::strlen(suffix) != kTemporarySuffixLength) return false;
    for (const char* c = suffix; *c; ++c) {
        const bool ok = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (!ok) return false;
    }
    return true;
}

// A running write holds its temporary file locked from the moment it made it;
// a file made a moment ago may not be locked yet, so only older ones count.
constexpr long long kLeftoverAgeSeconds = 5;

} // namespace

SafeWriteFault SetSafeWriteFault(SafeWriteFault fault)
{
    std::lock_guard lock(g_faultMutex);
    SafeWriteFault previous = std::move(g_fault);
    g_fault = std::move(fault);
    return previous;
}

std::string ResolveFileLinks(const std::string& path)
{
    std::string current = path;
    // The system's own limit on links followed in one lookup.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return current;
        const std::string link(buffer.data(), static_cast<std::size_t>(n));
        current = (!link.empty() && link[0] == '/') ? link : FolderOf(current) + "/" + link;
    }
    return current;
}

std::string WriteFolderOf(const std::string& path) { return FolderOf(ResolveFileLinks(path)); }

int RemoveWriteLeftovers(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const int dirFd = ::dirfd(dir);
    const auto now = std::chrono::system_clock::now();
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name)) continue;
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        const auto modified = std::chrono::system_clock::time_point(std::chrono::seconds(st.st_mtim.tv_sec));
        if (now - modified < std::chrono::seconds(kLeftoverAgeSeconds)) continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        // Held by a write still under way: not a leftover.
        struct stat opened {};
        const bool same = ::fstat(fd, &opened) == 0 && opened.st_ino == st.st_ino && opened.st_dev == st.st_dev;
        if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
        }
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

FileStamp StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.device = static_cast<unsigned long long>(st.st_dev);
    stamp.inode = static_cast<unsigned long long>(st.st_ino);
    stamp.size = static_cast<unsigned long long>(st.st_size);
    stamp.modifiedSeconds = static_cast<long long>(st.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<long long>(st.st_mtim.tv_nsec);
    return stamp;
}

bool ChangedSince(const std::string& path, const FileStamp& known)
{
    if (!known.exists) return false;
    const FileStamp now = StampOf(path);
    return now.exists && !(now == known);
}

bool IsReadOnlyFile(const std::string& path)
{
    const std::string target = ResolveFileLinks(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // The permission bits count even for a process (root) the system lets write.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM);
}

bool CSafeFile::Fail(int code)
{
    Discard();
    error_ = SystemText(code);
    return false;
}

void CSafeFile::Discard()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    ReleaseLock();
}

void CSafeFile::ReleaseLock()
{
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

bool CSafeFile::Open(const std::string& path, SafeWrite mode)
{
    Discard();
    error_.clear();
    if (path.empty()) return Fail(ENOENT);
    target_ = ResolveFileLinks(path);
    struct stat link {};
    if (::lstat(target_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        // Still a link after the system's limit: renaming over it would put a
        // plain file in the link's place.
        Discard();
        error_ = kLoopingLinkError;
        return false;
    }

    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return Fail(EISDIR);
    if (exists && mode == SafeWrite::RefuseReadOnly && IsReadOnlyFile(target_)) {
        Discard();
        error_ = "the file is read-only";
        return false;
    }

    // A hidden name of the program's own, made unique by the system: never a
    // user's file, never the name another writer is using at the same moment.
    if (const int fault = InjectedFault(SafeWriteStep::CreateTemporary)) return Fail(fault);
    const std::string folder = FolderOf(target_);
    RemoveWriteLeftovers(folder);
    std::string temporary = folder + "/" + kTemporaryPrefix + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Fail(errno);
    fd_ = fd;
    temporary_ = temporary;
    // Locked until the file is renamed or discarded (through a second
    // descriptor that outlives the one closed before the rename), so that no
    // other write takes it for a leftover while this one is under way.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);

    const mode_t bits = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(fd_, bits) != 0) return Fail(errno);
    // Keeping the owner needs privileges most users lack; the bits still hold.
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        if (::fchown(fd_, old.st_uid, old.st_gid) != 0) (void)!::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
    return true;
}

bool CSafeFile::Write(std::string_view bytes)
{
    if (fd_ < 0) return false;
    int code = 0;
    if (!WriteAll(fd_, bytes, code)) return Fail(code);
    return true;
}

bool CSafeFile::Commit()
{
    if (fd_ < 0) return false;
    int code = 0;
    if ((code = InjectedFault(SafeWriteStep::Sync)) != 0) return Fail(code);
    if (::fsync(fd_) != 0) return Fail(errno);
    const int closing = ::close(fd_);
    fd_ = -1;
    if (closing != 0) return Fail(errno);
    if ((code = InjectedFault(SafeWriteStep::Rename)) != 0) return Fail(code);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(errno);
    temporary_.clear();
    ReleaseLock();
    SyncFolder(FolderOf(target_));
    return true;
}

bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string& error, SafeWrite mode)
{
    CSafeFile file;
    if (file.Open(path, mode) && file.Write(bytes) && file.Commit()) {
        error.clear();
        return true;
    }
    error = file.Error();
    return false;
}

namespace {

std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string FileNameOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool NameEndsWith(const std::string& path, const std::string& extension)
{
    const std::string name = LowerCase(FileNameOf(path));
    const std::string suffix = "." + LowerCase(extension);
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

std::string WithFileExtension(const std::string& path, const std::string& extension)
{
    if (path.empty() || extension.empty() || NameEndsWith(path, extension)) return path;
    return path + "." + extension;
}

std::string WithModelExtension(const std::string& path)
{
    if (NameEndsWith(path, "qrw")) return path;
    return WithFileExtension(path, "quarb");
}

bool ConfirmReplacingFile(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return true;
    const std::string question = "The file " + path + " already exists. Do you want to replace it?";
    return AskMessage(question, MessageButtons::YesNo, MessageIcon::Warning) == MessageResult::Yes;
}
