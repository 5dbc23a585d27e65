#pragma once
// The one way the programs replace a file the user owns (a model, a .drq file,
// an export, a picture, a listing, a report, the recovery copy).
//
// The bytes go to a fresh temporary file beside the target (created with
// O_EXCL under a hidden name no user's file is given, so nothing of the
// user's is touched), are flushed to the disk, and the temporary file is
// renamed over the target; then the folder itself is flushed, so after a
// crash the folder holds either the old file or the whole new one.
// - A target that is a symbolic link is written through: the file it points
//   to is replaced and the link stays a link. A link that loops (it leads back
//   to itself, however many links later) cannot be followed: nothing is
//   written and the link stays as it was.
// - Temporary files that an earlier write left behind when its program was
//   killed midway are removed by the next write beside them (only the
//   writer's own names, never one another running write still holds).
// - The new file keeps the old one's permission bits (and owner and group
//   where the process may set them); a new file gets the usual 0666 less the
//   umask.
// - A read-only target is refused unless the caller asked the user and
//   passes SafeWrite::ReplaceReadOnly.
// - Any failure removes the temporary file, leaves the old file byte for byte
//   and gives the system's reason.

#include "model/SafeWriteMode.h"

#include <functional>
#include <string>
#include <string_view>


// True when the bytes replaced (or created) the file at path. On failure
// `error` holds the reason in the system's words ("Permission denied", "No
// space left on device", or "the file is read-only") and the file is as it was.
bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string& error,
                     SafeWrite mode = SafeWrite::RefuseReadOnly);

// The same writer for text that comes in pieces (a long report): Open makes
// the temporary file, Write appends, Commit flushes and renames it over the
// target. Destroying it, or Discard, before Commit removes the temporary file
// and leaves the target as it was. Each call gives false with the system's
// reason in Error() on failure; after a failure only Discard does anything.
class CSafeFile {
public:
    CSafeFile() = default;
    ~CSafeFile() { Discard(); }
    CSafeFile(const CSafeFile&) = delete;
    CSafeFile& operator=(const CSafeFile&) = delete;

    bool Open(const std::string& path, SafeWrite mode = SafeWrite::RefuseReadOnly);
    bool Write(std::string_view bytes);
    bool Commit();
    void Discard();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }

private:
    bool Fail(int code);
    void ReleaseLock();

    int fd_ = -1;
    int lockFd_ = -1;
    std::string target_;
    std::string temporary_;
    std::string error_;
};

// The question a caller asks before it replaces a read-only file.
inline constexpr const char* kReplaceReadOnlyQuestion = "The file %s is read-only. Do you want to replace it?";

// True when path names an existing file (through any symbolic links) that
// this process should not replace without asking: no write permission bit is
// set, or the system refuses to open it for writing.
bool IsReadOnlyFile(const std::string& path);

// The file a path finally names once symbolic links are followed (the path
// itself when it is no link). A dangling link gives the path it points to; a
// link that loops gives a path that is still a link.
std::string ResolveFileLinks(const std::string& path);

// The error text of a write through a symbolic link that loops.
inline constexpr const char* kLoopingLinkError =
    "the symbolic link cannot be followed: it leads back to itself (Too many levels of symbolic links)";

// Removes from `folder` the temporary files of writes whose program ended
// before they were finished (killed, or the machine stopped): only files named
// as this writer names them, owned by this user, that no running write holds
// and that are older than a few seconds. Everything else in the folder stays.
// Gives how many were removed. Every write does this beside its target; a
// program that opens a file does it beside that file.
int RemoveWriteLeftovers(const std::string& folder);
// The folder a write of `path` makes its temporary file in (the folder of the
// file the path names once links are followed).
std::string WriteFolderOf(const std::string& path);

// What a file on disk was when a program read or wrote it: whether it existed,
// which file it was and its size and modification time (through symbolic
// links). Two stamps differ when another program replaced or changed the file
// in between.
struct FileStamp {
    bool exists = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedSeconds = 0, modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);
// Whether the file at path is no longer the one `known` describes: it exists
// now and is another file, or has another size or modification time. A known
// stamp of a file that did not exist then never counts as a change.
bool ChangedSince(const std::string& path, const FileStamp& known);
// The question a save asks before it replaces a file that changed on disk
// since the program opened or last saved it (the path fills %s).
inline constexpr const char* kFileChangedOnDiskQuestion =
    "The file %s has been changed on disk since it was opened or last saved, perhaps by another program or "
    "another copy of this one. Saving now replaces those changes. Do you want to replace it?";

// The steps of a write, for tests that make one of them fail as a full disk
// or a failing device would.
enum class SafeWriteStep { CreateTemporary, Write, Sync, Rename };
// Installs a fault: called before each step, a nonzero result is taken as the
// errno of that step failing. An empty function removes it. Returns the
// previous one.
using SafeWriteFault = std::function<int(SafeWriteStep)>;
SafeWriteFault SetSafeWriteFault(SafeWriteFault fault);

// ---- names a save prompt gives back

// The path with ".<extension>" added unless its file name already ends so
// (compared without regard to case): "tower" and "tower.v2" get the extension,
// "x.EMF" stays as typed.
std::string WithFileExtension(const std::string& path, const std::string& extension);
// A model's Save As name: ".quarb" added unless the name already has a model
// extension (.quarb or .qrw, any case), so Open will take the file.
std::string WithModelExtension(const std::string& path);
// Asks "The file <path> already exists. Do you want to replace it?" when the
// final name exists (Yes and No); true when the file may be written.
bool ConfirmReplacingFile(const std::string& path);
