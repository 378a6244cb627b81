#include "comm/byte_queue.h"

#include <algorithm>
#include <cstring>

namespace win16::comm {

std::size_t ByteQueue::push(std::span<const BYTE> bytes) {
    std::size_t n = std::min(bytes.size(), room());
    for (std::size_t i = 0; i < n; ++i)
        ring_[(head_ + size_ + i) % ring_.size()] = bytes[i];
    size_ += n;
    return n;
}

bool ByteQueue::pushFront(BYTE byte) {
    if (room() == 0) return false;
    head_ = (head_ + ring_.size() - 1) % ring_.size();
    ring_[head_] = byte;
    ++size_;
    return true;
}

std::size_t ByteQueue::pop(std::span<BYTE> out) {
    std::size_t n = std::min(out.size(), size_);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = ring_[(head_ + i) % ring_.size()];
    drop(n);
    return n;
}

std::span<const BYTE> ByteQueue::front() const {
    if (size_ == 0) return {};
    return {ring_.data() + head_, std::min(size_, ring_.size() - head_)};
}

void ByteQueue::drop(std::size_t n) {
    n = std::min(n, size_);
    if (n == 0) return;
    head_ = (head_ + n) % ring_.size();
    size_ -= n;
    if (size_ == 0) head_ = 0;
}

} // namespace win16::comm
