#include "kernel/dos_file.h"

#include <cassert>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win16::kernel {

namespace {

// Largest file offset a 32-bit DOS position can name.
constexpr std::size_t kMaxPosition = 0x7FFFFFFF;

DosError FromErrno(int e) {
    switch (e) {
    case ENOENT:
    case ENXIO: // a FIFO with no reader
    case EXDEV: // a link that leaves the drive
    case ELOOP: return DosError::FileNotFound;
    case ENOTDIR: return DosError::PathNotFound;
    case EMFILE:
    case ENFILE: return DosError::TooManyOpenFiles;
    default: return DosError::AccessDenied;
    }
}

} // namespace

std::unique_ptr<DosFile> DosFile::open(const DriveRoot& root, const std::string& relative, FileAccess access,
                                       FileOpen how, DosError& error) {
    // O_NONBLOCK: a FIFO without a writer (or a device) must not hold up the whole session; O_TRUNC
    // waits until the file is known to be a regular one below the root.
    int flags = O_NONBLOCK | O_NOCTTY;
    switch (access) {
    case FileAccess::Read: flags |= O_RDONLY; break;
    case FileAccess::Write: flags |= O_WRONLY; break;
    case FileAccess::ReadWrite: flags |= O_RDWR; break;
    }
    if (how == FileOpen::CreateOrEmpty) flags |= O_CREAT;
    HostFd fd = root.openBeneath(relative, flags, 0666);
    if (!fd) {
        error = FromErrno(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? DosError::AccessDenied : DosError::FileNotFound;
        return nullptr;
    }
    if ((how == FileOpen::CreateOrEmpty && ::ftruncate(fd.get(), 0) != 0) ||
        ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0) {
        error = DosError::AccessDenied;
        return nullptr;
    }
    error = DosError::None;
    return std::unique_ptr<DosFile>(new DosFile(fd.release(), access));
}

DosFile::DosFile(int fd, FileAccess access) : fd_(fd), access_(access), buffer_(new BYTE[kBufferSize]) {}

DosFile::~DosFile() {
    // An ending task's files close here, with no caller left to hear of a failure.
    flush();
    ::close(fd_);
}

long DosFile::readSlow(BYTE* dst, std::size_t count) {
    if (access_ == FileAccess::Write || !settleWrites()) return -1;
    std::size_t done = 0;
    // What the buffer still holds at the current position.
    if (position_ >= bufferStart_ && position_ < bufferStart_ + bufferLength_) {
        std::size_t have = bufferStart_ + bufferLength_ - position_;
        std::memcpy(dst, buffer_.get() + (position_ - bufferStart_), have);
        done = have;
        position_ += have;
    }
    while (done < count) {
        std::size_t want = count - done;
        if (want >= kBufferSize) {
            ssize_t got = ::pread(fd_, dst + done, want, static_cast<off_t>(position_));
            if (got < 0) return done ? static_cast<long>(done) : -1;
            if (got == 0) break;
            done += static_cast<std::size_t>(got);
            position_ += static_cast<std::size_t>(got);
            continue;
        }
        ssize_t got = ::pread(fd_, buffer_.get(), kBufferSize, static_cast<off_t>(position_));
        if (got < 0) {
            dropBuffer();
            return done ? static_cast<long>(done) : -1;
        }
        bufferStart_ = position_;
        bufferLength_ = static_cast<std::size_t>(got);
        if (got == 0) break;
        std::size_t take = std::min(want, bufferLength_);
        std::memcpy(dst + done, buffer_.get(), take);
        done += take;
        position_ += take;
    }
    return static_cast<long>(done);
}

long DosFile::writeHost(const BYTE* src, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        ssize_t put = ::pwrite(fd_, src + done, count - done, static_cast<off_t>(position_ + done));
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    position_ += done;
    writeThrough_ = done < count;
    return done ? static_cast<long>(done) : -1;
}

bool DosFile::flush() {
    if (pendingLength_ == 0) return true;
    const std::size_t length = std::exchange(pendingLength_, 0);
    std::size_t done = 0;
    while (done < length) {
        ssize_t put =
            ::pwrite(fd_, buffer_.get() + done, length - done, static_cast<off_t>(bufferStart_ + done));
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    if (done == length) return true;
    // What the host did not take is lost, and the position goes back to the end of what it took, so
    // that the next write leaves no hole; the program hears of it at its next call.
    position_ = bufferStart_ + done;
    writeThrough_ = unreported_ = true;
    return false;
}

bool DosFile::finish() {
    return settleWrites();
}

long DosFile::write(const void* src, std::size_t count) {
    if (access_ == FileAccess::Read) return -1;
    const BYTE* p = static_cast<const BYTE*>(src);
    // Held-back bytes always end at the position: a seek or a read hands them over first.
    assert(pendingLength_ == 0 || position_ == bufferStart_ + pendingLength_);
    if (count != 0 && pendingLength_ != 0 && pendingLength_ + count <= kBufferSize) {
        if (position_ + count > kMaxPosition) return -1;
        std::memcpy(buffer_.get() + pendingLength_, p, count);
        pendingLength_ += count;
        position_ += count;
        return static_cast<long>(count);
    }
    if (!settleWrites()) return -1;
    dropBuffer();
    if (count == 0) return ::ftruncate(fd_, static_cast<off_t>(position_)) == 0 ? 0 : -1;
    if (position_ + count > kMaxPosition) return -1;
    if (writeThrough_ || count >= kBufferSize) return writeHost(p, count);
    bufferStart_ = position_;
    std::memcpy(buffer_.get(), p, count);
    pendingLength_ = count;
    position_ += count;
    return static_cast<long>(count);
}

long DosFile::seek(long offset, int origin) {
    if (!settleWrites()) return -1;
    long long base = 0;
    switch (origin) {
    case 0: base = 0; break;
    case 1: base = static_cast<long long>(position_); break;
    case 2: {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return -1;
        base = st.st_size;
        break;
    }
    default: return -1;
    }
    long long target = base + offset;
    if (target < 0 || target > static_cast<long long>(kMaxPosition)) return -1;
    position_ = static_cast<std::size_t>(target);
    return static_cast<long>(target);
}

} // namespace win16::kernel
