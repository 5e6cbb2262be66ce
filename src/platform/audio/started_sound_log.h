#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "platform/audio/started_sound.h"

namespace tw::platform {

// The latest sounds started, oldest first. It is bounded because a game plays sounds for hours
// while its readers (the front-end each frame, tests after a few frames) only want the latest
// ones; the ring is allocated once, so logging a sound never allocates. Beyond kCapacity the
// oldest entry gives way.
//
// Container-style names, so that it reads like the list it stands for (range-for, size, back).
class StartedSoundLog {
 public:
  static constexpr size_t kCapacity = 1024;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;  // NOLINT(readability-identifier-naming)
    using value_type = StartedSound;                      // NOLINT(readability-identifier-naming)
    using difference_type = std::ptrdiff_t;               // NOLINT(readability-identifier-naming)
    using pointer = const StartedSound*;                  // NOLINT(readability-identifier-naming)
    using reference = const StartedSound&;                // NOLINT(readability-identifier-naming)

    Iterator() = default;
    Iterator(const StartedSoundLog* log, size_t index) : log_(log), index_(index) {}
    reference operator*() const { return (*log_)[index_]; }
    pointer operator->() const { return &(*log_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++index_;
      return was;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const StartedSoundLog* log_ = nullptr;
    size_t index_ = 0;
  };

  StartedSoundLog() { ring_.reserve(kCapacity); }

  void Push(StartedSound entry);

  size_t size() const { return size_; }      // NOLINT(readability-identifier-naming)
  bool empty() const { return size_ == 0; }  // NOLINT(readability-identifier-naming)
  // 0 is the oldest entry kept; index below size().
  const StartedSound& operator[](size_t i) const { return ring_[(first_ + i) % kCapacity]; }
  const StartedSound& front() const { return (*this)[0]; }         // NOLINT(readability-identifier-naming)
  const StartedSound& back() const { return (*this)[size_ - 1]; }  // NOLINT(readability-identifier-naming)
  Iterator begin() const { return {this, 0}; }                     // NOLINT(readability-identifier-naming)
  Iterator end() const { return {this, size_}; }                   // NOLINT(readability-identifier-naming)
  void clear();                                                    // NOLINT(readability-identifier-naming)

 private:
  std::vector<StartedSound> ring_;  // grows to kCapacity, then entries are overwritten in place
  size_t first_ = 0;
  size_t size_ = 0;
};

}  // namespace tw::platform
