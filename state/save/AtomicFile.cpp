/*
 * Reads whole files into memory, and replaces them by writing a sibling temporary, syncing it and
 * renaming it over the target. Write chains WriteTemporary and Commit; a temporary that fails in
 * either step is unlinked, and the target changes only through the rename. Commit and MoveAside
 * sync the folder afterwards, since a directory entry is stored apart from the file's data.
 * RemoveLeftovers finds temporaries by the prefix that TemporaryName builds, so the two must
 * change together.
 */
#include "state/save/AtomicFile.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace nova {
namespace {

std::string ErrorText(int err) {
    return std::strerror(err);
}

// Gives "/d" for "/d/a.dat", "/" for "/a.dat" and "." for a bare "a.dat", so an empty folder name
// never reaches open or opendir.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void SyncFolder(const std::string& path) {
    // Makes the rename itself durable; a folder that cannot be opened is no error.
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// write may take fewer bytes than asked, so the loop resumes at `done` until the span is used up.
// An empty span succeeds without a write, and *err is set only on failure.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes, int* err) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            *err = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The process id separates processes and the atomic counter separates threads and repeated writes.
// With id 4711, low salt bits beef and counter 10, "a.dat" gives "a.dat.tmp.4711.beefa".
std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = static_cast<unsigned>(std::random_device{}());
    return fmt::format("{}{}.{}.{:x}{:x}", path, AtomicFile::kTemporarySuffix, ::getpid(), salt & 0xffff, counter++);
}

}  // namespace

AtomicFile::ReadResult AtomicFile::Read(const std::string& path, std::size_t maxBytes) {
    ReadResult r;
    // Checked before opening, and opened without blocking: opening a FIFO for
    // reading waits for a writer, and a device may never answer.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        // An absent file keeps the default status, Missing, with no error text; it is not a
        // failure.
        if (errno == ENOENT) return r;
        r.status = ReadResult::Status::Failed;
        r.error = ErrorText(errno);
        return r;
    }
    if (!S_ISREG(before.st_mode)) {
        r.status = ReadResult::Status::Failed;
        r.error = "not a regular file";
        return r;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // The file can vanish after the stat above, which again counts as Missing.
        if (errno == ENOENT) return r;
        r.status = ReadResult::Status::Failed;
        r.error = ErrorText(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // replaced between the check and the open
        r.status = ReadResult::Status::Failed;
        r.error = "not a regular file";
        ::close(fd);
        return r;
    }
    // Tested before the buffer is sized, so an oversized file costs no memory. A file of exactly
    // maxBytes still passes.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        r.status = ReadResult::Status::TooLarge;
        r.error = "file is " + std::to_string(st.st_size) + " bytes, more than a save can be";
        ::close(fd);
        return r;
    }
    r.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        // A full buffer must grow first: a read of zero bytes returns 0 and would pass for the end
        // of the file. A 10000-byte file fills the buffer, grows it to 14096, gets 0 from the next
        // read and is trimmed back to 10000 below.
        if (done == r.bytes.size()) r.bytes.resize(done + 4096);  // the file may have grown
        const ssize_t n = ::read(fd, r.bytes.data() + done, r.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = ReadResult::Status::Failed;
            r.error = ErrorText(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        // fstat saw the length at one moment only; this bounds a file that keeps growing while it
        // is read.
        if (done > maxBytes) {
            r.status = ReadResult::Status::TooLarge;
            r.error = "file grew past the largest size a save can be";
            ::close(fd);
            return r;
        }
    }
    ::close(fd);
    r.bytes.resize(done);
    r.status = ReadResult::Status::Read;
    return r;
}

std::optional<std::string> AtomicFile::WriteTemporary(const std::string& path, std::span<const std::uint8_t> bytes) {
    // A name of its own for every write (O_EXCL: never one another writer has
    // open), so two writers never truncate each other's file before its rename.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        // Only a taken name is worth another try; other errors would meet the next name too.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::error("Cannot create {}: {}; {} is left as it was", temporary, ErrorText(errno), path);
        return std::nullopt;
    }
    int err = 0;
    bool ok = WriteAll(fd, bytes, &err);
    // The data must be on disk before the rename, or a crash could leave the new name pointing at
    // incomplete content.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // The descriptor is closed on failure too, but a close error counts only when nothing failed
    // earlier, so the log names the first cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        Log::error("Cannot write {}: {}; {} is left as it was", temporary, ErrorText(err), path);
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    return temporary;
}

// Takes over the temporary: afterwards it has either become `path` or been unlinked. Both names
// must lie on one filesystem, as they do for a name from WriteTemporary.
bool AtomicFile::Commit(const std::string& temporary, const std::string& path) {
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::error("Cannot replace {} with {}: {}; the old file is kept", path, temporary, ErrorText(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    const auto temporary = WriteTemporary(path, bytes);
    return temporary && Commit(*temporary, path);
}

std::optional<std::string> AtomicFile::MoveAside(const std::string& path, const std::string& suffix) {
    for (int n = 0; n < 1000; ++n) {
        // The first try has no number: "a.dat" with suffix ".old" gives "a.dat.old", then
        // "a.dat.old.1" up to "a.dat.old.999".
        const std::string target = path + suffix + (n ? "." + std::to_string(n) : std::string());
        // link() refuses an existing name, so no earlier copy is ever replaced.
        if (::link(path.c_str(), target.c_str()) == 0) {
            // Between link and unlink the file has both names, so a crash here loses nothing. If
            // the unlink fails, the copy still stands and its name is returned.
            if (::unlink(path.c_str()) != 0)
                Log::warning("Copied {} to {} but cannot remove it: {}", path, target, ErrorText(errno));
            SyncFolder(path);
            return target;
        }
        if (errno == EEXIST) continue;
        if (errno == EPERM || errno == ENOTSUP || errno == EXDEV || errno == EMLINK) {
            // No hard links here: fall back to a rename onto a name checked to be free.
            if (Exists(target)) continue;
            if (::rename(path.c_str(), target.c_str()) == 0) {
                SyncFolder(path);
                return target;
            }
        }
        // Reached with errno from link or from the fallback rename; a missing `path` ends here on
        // the first try.
        Log::error("Cannot move {} aside: {}", path, ErrorText(errno));
        return std::nullopt;
    }
    Log::error("Cannot move {} aside: every name up to {}{}.999 is taken", path, path, suffix);
    return std::nullopt;
}

int AtomicFile::RemoveLeftovers(const std::string& path) {
    const std::string folder = FolderOf(path);
    // Without a slash, npos + 1 wraps to 0 and the whole path is taken as the name.
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + kTemporarySuffix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (!name.starts_with(prefix)) continue;
        const std::string leftover = folder + "/" + name;
        struct stat st {};
        // lstat does not follow symbolic links, so links and folders that share the prefix stay. A
        // file counts only once it is really unlinked.
        if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(leftover.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

// lstat looks at the name itself, so a dangling symbolic link counts as existing. MoveAside relies
// on this to find a free name.
bool AtomicFile::Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace nova
