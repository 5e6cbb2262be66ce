#pragma once

#include <cstddef>
#include <vector>

namespace tw::platform {

// Where an item stands in the SlotList that holds it: none, or that list and its place there.
// The item keeps it as its member listSlot_ (and befriends SlotList); the list keeps it current.
struct ListSlot {
  void* list = nullptr;
  int index = -1;
};

// The items an engine system steps each frame (animations, sound sources, particle systems), in
// the order they were last added. A removed item leaves a hole at once, so a pass under way
// passes it by; before the next pass the holes are closed and the later items move up into them.
// An item added during a pass joins from the next one. An item is in one list at a time.
template <class T>
class SlotList {
 public:
  // At the end, out of the list that held it first; nothing when this one already does.
  void Add(T& item) {
    ListSlot& slot = item.listSlot_;
    if (slot.list == this) return;
    Leave(item);
    slot.list = this;
    slot.index = static_cast<int>(items_.size());
    items_.push_back(&item);
  }
  // Out of whichever list holds it, if any.
  static void Leave(T& item) {
    if (auto* list = static_cast<SlotList*>(item.listSlot_.list)) list->Remove(item);
  }
  bool Holds(const T& item) const { return item.listSlot_.list == this; }
  size_t Count() const { return items_.size() - holes_; }

  // A pass over the items held as it begins, in order.
  template <class Step>
  void ForEach(const Step& step) {
    if (holes_ > 0) CloseHoles();
    const size_t n = items_.size();  // added during the pass: from the next one
    for (size_t i = 0; i < n; ++i) {
      if (T* item = items_[i]) step(*item);
    }
  }

 private:
  void Remove(T& item) {
    ListSlot& slot = item.listSlot_;
    items_[static_cast<size_t>(slot.index)] = nullptr;
    ++holes_;
    slot = ListSlot{};
  }
  void CloseHoles() {
    size_t w = 0;
    for (T* item : items_) {
      if (!item) continue;
      item->listSlot_.index = static_cast<int>(w);
      items_[w++] = item;
    }
    items_.resize(w);
    holes_ = 0;
  }

  std::vector<T*> items_;
  size_t holes_ = 0;
};

}  // namespace tw::platform
