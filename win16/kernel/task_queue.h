// The ready queue: tasks in the order they became ready. A ring buffer, so that the steady traffic of
// yields and wakes never allocates.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace win16::kernel {

class Task;

class TaskQueue {
  public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    void push(Task* task) {
        if (count_ == ring_.size()) grow();
        ring_[(head_ + count_) & (ring_.size() - 1)] = task;
        ++count_;
    }
    Task* pop() {
        assert(count_ > 0);
        Task* task = ring_[head_];
        head_ = (head_ + 1) & (ring_.size() - 1);
        --count_;
        return task;
    }
    // Takes the task out wherever it stands; false when it is not queued.
    bool remove(Task* task) {
        const std::size_t mask = ring_.size() - 1;
        for (std::size_t i = 0; i < count_; ++i) {
            if (ring_[(head_ + i) & mask] != task) continue;
            for (std::size_t j = i + 1; j < count_; ++j)
                ring_[(head_ + j - 1) & mask] = ring_[(head_ + j) & mask];
            --count_;
            return true;
        }
        return false;
    }
    void clear() { head_ = count_ = 0; }

  private:
    void grow() {
        std::vector<Task*> bigger(ring_.empty() ? 16 : ring_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i)
            bigger[i] = ring_[(head_ + i) & (ring_.size() - 1)];
        ring_.swap(bigger);
        head_ = 0;
    }

    std::vector<Task*> ring_; // capacity a power of two
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

} // namespace win16::kernel
