#pragma once
// DirectionStack: a stack of Directions at two bits each, for depth-first walks whose
// stack, read from the bottom, is the path from where they started. Its capacity is fixed
// at construction; memory is only touched as the stack grows, so a capacity of one entry
// per cell costs the largest maze 67 MB of address space but only what a walk uses.
//
//   DirectionStack path(maze.cells());
//   path.Push(Direction::kRight);   // path.Top() == Direction::kRight, path.size() == 1
//
// Top() of an empty stack is kUp. Push beyond the capacity and Pop on an empty stack are
// not checked. Throws std::bad_alloc when the memory is not there.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "quendle/direction.h"

namespace quendle {

class DirectionStack {
 public:
  // calloc: fresh zero pages from the system, not written until used.
  explicit DirectionStack(std::size_t capacity)
      : words_(static_cast<std::uint64_t*>(std::calloc(capacity / kPerWord + 2, sizeof(std::uint64_t)))) {
    if (!words_) throw std::bad_alloc();
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  void Push(Direction d) { PushOrPop(true, d); }
  Direction Pop() {
    const Direction top = Top();
    --size_;
    return top;
  }
  Direction Top() const { return Slot(size_); }
  // Entry i from the bottom, 0 <= i < size().
  Direction operator[](std::size_t i) const { return Slot(i + 1); }

  // Push(d) when push is set, otherwise Pop(), without a branch: a random walk goes
  // forward or back unpredictably, and a mispredicted branch costs more than the step.
  void PushOrPop(bool push, Direction d) {
    // Slot size_ + 1 is above the top either way; a pop just leaves d there unused.
    std::uint64_t& word = words_[(size_ + 1) / kPerWord];
    const unsigned shift = Shift(size_ + 1);
    word = (word & ~(std::uint64_t{3} << shift)) | (std::uint64_t{static_cast<std::uint8_t>(d)} << shift);
    size_ = push ? size_ + 1 : size_ - 1;
  }

 private:
  static constexpr unsigned kPerWord = 32;
  static unsigned Shift(std::size_t slot) { return static_cast<unsigned>(slot % kPerWord) * 2; }
  // Entry i lives in slot i + 1; slot 0 stays 0, which makes Top() of an empty stack kUp.
  Direction Slot(std::size_t slot) const {
    return static_cast<Direction>((words_[slot / kPerWord] >> Shift(slot)) & 3u);
  }

  struct Free {
    void operator()(std::uint64_t* p) const { std::free(p); }
  };
  std::unique_ptr<std::uint64_t[], Free> words_;
  std::size_t size_ = 0;
};

}  // namespace quendle
