#include "platform/audio/started_sound_log.h"

#include <utility>

namespace tw::platform {

void StartedSoundLog::Push(StartedSound entry) {
  if (ring_.size() < kCapacity) {
    ring_.push_back(std::move(entry));  // within the room reserved at construction
    ++size_;
    return;
  }
  const size_t slot = (first_ + size_) % kCapacity;
  ring_[slot] = std::move(entry);
  if (size_ < kCapacity) {
    ++size_;
  } else {
    first_ = (first_ + 1) % kCapacity;
  }
}

void StartedSoundLog::clear() {
  // The entries let go of their clips; the room stays.
  ring_.clear();
  first_ = 0;
  size_ = 0;
}

}  // namespace tw::platform
