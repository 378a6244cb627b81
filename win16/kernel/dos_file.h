// One open DOS file: a host file descriptor with one buffer, so that reading a byte at a time (as
// header readers do) or writing a line at a time (as logs do) costs a copy, not a system call.
// Writes smaller than the buffer are held back in it, as a DOS disk cache holds them, and go to the host
// when it is full, before any read, seek or truncation, at flush() (the system at rest) and when the
// file closes. Bytes the host refuses at that point are lost and reported by the file's next call; the
// file then writes through until the host takes a write whole again, so that a full disk fails each
// write as it comes. A zero-byte write cuts or extends the file to the current position.
// Only regular files open: a FIFO, a device or a socket on a drive is a missing file to DOS programs,
// and opening one never blocks.
#pragma once

#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "kernel/drive_root.h"
#include "win16/types.h"

namespace win16::kernel {

enum class FileAccess { Read, Write, ReadWrite };
enum class FileOpen { Existing, CreateOrEmpty };

// DOS error codes, as OFSTRUCT.nErrCode reports them.
enum class DosError : WORD {
    None = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidAccess = 12,
    InvalidDrive = 15,
};

class DosFile {
  public:
    static constexpr std::size_t kBufferSize = 4096;

    // Opens or creates the host file `relative` below `root`; on failure answers nullptr and sets
    // `error`. CreateOrEmpty empties an existing file only once it is known to be a regular file there.
    static std::unique_ptr<DosFile> open(const DriveRoot& root, const std::string& relative,
                                         FileAccess access, FileOpen how, DosError& error);
    ~DosFile();
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    // Bytes read (fewer at the end of the file), or -1 on failure (also for a held-back write that
    // failed).
    long read(void* dst, std::size_t count) {
        if (access_ != FileAccess::Write && position_ >= bufferStart_ &&
            position_ + count <= bufferStart_ + bufferLength_) {
            std::memcpy(dst, buffer_.get() + (position_ - bufferStart_), count);
            position_ += count;
            return static_cast<long>(count);
        }
        return readSlow(static_cast<BYTE*>(dst), count);
    }
    // Bytes written or held back, or -1 on failure: the host refused them, or earlier held-back bytes
    // (then this write is not made). count 0 sets the file's size to the current position.
    long write(const void* src, std::size_t count);
    // New position, or -1 for a bad origin, a position before the start or a held-back write that failed.
    long seek(long offset, int origin);
    long position() const { return static_cast<long>(position_); }

    // Hands the held-back bytes to the host. False when it refused them; the next read, write or seek
    // then fails once to say so.
    bool flush();
    bool hasPending() const { return pendingLength_ != 0; }
    // flush(), and false also for a failure not reported yet: what _lclose answers.
    bool finish();

  private:
    DosFile(int fd, FileAccess access);
    long readSlow(BYTE* dst, std::size_t count);
    long writeHost(const BYTE* src, std::size_t count);
    void dropBuffer() { bufferLength_ = 0; }
    // Flushes, then answers the failure not reported yet, once.
    bool settleWrites() { return flush() && !std::exchange(unreported_, false); }

    int fd_;
    FileAccess access_;
    std::unique_ptr<BYTE[]> buffer_;
    // The buffer holds either bytes read ahead or bytes held back, never both, from file offset
    // bufferStart_.
    std::size_t bufferStart_ = 0;
    std::size_t bufferLength_ = 0;  // bytes read ahead
    std::size_t pendingLength_ = 0; // bytes held back
    std::size_t position_ = 0;
    bool writeThrough_ = false; // the host refused a write: hold nothing back until it takes one
    bool unreported_ = false;   // a held-back write failed and no call has said so yet
};

} // namespace win16::kernel
