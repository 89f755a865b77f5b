#pragma once
// An allocator that keeps the blocks it frees for its next allocations of the same type, so
// objects made and dropped all the time (an animation's track entries, with their shared_ptr
// control block: std::allocate_shared(RecyclingAllocator<T>())) stop reaching the heap once the
// peak number of them has been made. The kept blocks are never given back. Per thread: a block
// must be freed on the thread that made it (the engine's objects live on the main thread).
#include <cstddef>
#include <new>

namespace engine {

template <class T>
class RecyclingAllocator {
 public:
  using value_type = T;

  RecyclingAllocator() noexcept = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n == 1 && Free()) {
      Block* b = Free();
      Free() = b->next;
      return reinterpret_cast<T*>(b);
    }
    return static_cast<T*>(::operator new(n * Size()));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) return ::operator delete(p);
    Block* b = reinterpret_cast<Block*>(p);
    b->next = Free();
    Free() = b;
  }

  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const noexcept {
    return true;
  }

 private:
  struct Block {
    Block* next;
  };
  // Every block is at least large enough to hold the free list's link.
  static constexpr std::size_t Size() { return sizeof(T) < sizeof(Block) ? sizeof(Block) : sizeof(T); }
  static Block*& Free() {
    thread_local Block* head = nullptr;
    return head;
  }
};

}  // namespace engine
