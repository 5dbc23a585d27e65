#include "model/SafeFile.h"

#include "model/Services.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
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
}

bool CSafeFile::Open(const std::string& path, SafeWrite mode)
{
    Discard();
    error_.clear();
    if (path.empty()) return Fail(ENOENT);
    target_ = ResolveFileLinks(path);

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
    std::string temporary = FolderOf(target_) + "/.quarb-write-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Fail(errno);
    fd_ = fd;
    temporary_ = temporary;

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
