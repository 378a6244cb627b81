// A port's receive or transmit queue: a ring of bytes of the size the program asked for.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "win16/types.h"

namespace win16::comm {

class ByteQueue {
  public:
    explicit ByteQueue(std::size_t capacity = 0) : ring_(capacity) {}

    std::size_t capacity() const { return ring_.size(); }
    std::size_t size() const { return size_; }
    std::size_t room() const { return ring_.size() - size_; }
    bool empty() const { return size_ == 0; }

    // Appends as much of bytes as there is room for; how many went in.
    std::size_t push(std::span<const BYTE> bytes);
    // Puts one byte before the others; false when the queue is full.
    bool pushFront(BYTE byte);
    // Takes up to out.size() bytes from the front; how many.
    std::size_t pop(std::span<BYTE> out);
    // The bytes from the front that lie in one piece, without taking them.
    std::span<const BYTE> front() const;
    void drop(std::size_t n);
    void clear() { head_ = size_ = 0; }

  private:
    std::vector<BYTE> ring_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

} // namespace win16::comm
