#pragma once
// Whole-file reads and crash-safe whole-file writes: the new content goes to a
// temporary file of its own beside the target (NAME.tmp.PID.N), is flushed to
// disk, and is then renamed over the target, so a crash at any moment leaves
// either the old or the new file, and two writers never share a temporary.
// Reading never blocks: anything but a regular file is refused before it is opened.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nova {

class AtomicFile {
public:
    static constexpr const char* kTemporarySuffix = ".tmp";

    struct ReadResult {
        enum class Status { Missing, Read, Failed, TooLarge };
        Status status = Status::Missing;
        std::vector<std::uint8_t> bytes;
        std::string error;  // for Failed and TooLarge
    };
    // Reads the whole file; a file larger than maxBytes is TooLarge and not read.
    static ReadResult Read(const std::string& path, std::size_t maxBytes);

    // Both steps of write(), for callers (and tests) that need them apart. Failures
    // are logged; the target is untouched until commit succeeds.
    static std::optional<std::string> WriteTemporary(const std::string& path, std::span<const std::uint8_t> bytes);
    static bool Commit(const std::string& temporary, const std::string& path);
    // Replaces `path` with `bytes`; on failure logs, keeps the old file and returns false.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes);

    // Renames `path` to path+suffix, or path+suffix+".1", ".2", ... whichever is
    // free; never replaces an existing file. Returns the new name, or nullopt (logged).
    static std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix);

    // Deletes the temporaries a crashed writer left beside `path`; returns how
    // many. Only for a writer that knows it is the only one (it holds the lock).
    static int RemoveLeftovers(const std::string& path);

    static bool Exists(const std::string& path);
};

}  // namespace nova
