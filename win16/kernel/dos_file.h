// One open DOS file: a host file descriptor with a read buffer, so that reading a byte at a time (as
// header readers do) costs a copy, not a system call. Writes go straight to the host at the current
// position, as DOS writes do; a zero-byte write cuts or extends the file to the current position.
// Only regular files open: a FIFO, a device or a socket on a drive is a missing file to DOS programs,
// and opening one never blocks.
#pragma once

#include <cstring>
#include <filesystem>
#include <memory>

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

    // Bytes read (fewer at the end of the file), or -1 on failure.
    long read(void* dst, std::size_t count) {
        if (access_ != FileAccess::Write && position_ >= bufferStart_ &&
            position_ + count <= bufferStart_ + bufferLength_) {
            std::memcpy(dst, buffer_.get() + (position_ - bufferStart_), count);
            position_ += count;
            return static_cast<long>(count);
        }
        return readSlow(static_cast<BYTE*>(dst), count);
    }
    // Bytes written, or -1 on failure. count 0 sets the file's size to the current position.
    long write(const void* src, std::size_t count);
    // New position, or -1 for a bad origin or a position before the start.
    long seek(long offset, int origin);
    long position() const { return static_cast<long>(position_); }

  private:
    DosFile(int fd, FileAccess access);
    long readSlow(BYTE* dst, std::size_t count);
    void dropBuffer() { bufferLength_ = 0; }

    int fd_;
    FileAccess access_;
    std::unique_ptr<BYTE[]> buffer_;
    std::size_t bufferStart_ = 0;  // file offset of buffer_[0]
    std::size_t bufferLength_ = 0; // valid bytes in buffer_
    std::size_t position_ = 0;
};

} // namespace win16::kernel
