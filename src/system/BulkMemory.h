#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

// Room for large arrays: from 64 KiB on, mapped with all its pages in one call. Touching the
// pages of a table of many megabytes one by one costs more than reading the table.
void* AllocateBulk(std::size_t bytes);
void FreeBulk(void* block, std::size_t bytes);

// A vector's allocator that takes its room from AllocateBulk.
template <class T>
struct BulkAllocator {
  using value_type = T;
  BulkAllocator() = default;
  template <class U>
  BulkAllocator(const BulkAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateBulk(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) { FreeBulk(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const BulkAllocator<U>&) const {
    return true;
  }
};

// Bytes in one block of their own (from AllocateBulk) that keeps its place when moved, so views
// into it stay good. Not zero-filled before a file is read into it.
class ByteBlock {
 public:
  ByteBlock() = default;
  explicit ByteBlock(std::size_t room);
  ByteBlock(ByteBlock&& other) noexcept { *this = std::move(other); }
  ByteBlock& operator=(ByteBlock&& other) noexcept;
  ~ByteBlock() { Free(); }

  char* Data() { return m_data; }
  std::size_t Room() const { return m_room; }
  std::size_t Size() const { return m_size; }
  void SetSize(std::size_t size) { m_size = size; }
  // Twice the room, the bytes so far kept.
  void Grow();
  std::string_view View() const { return {m_data, m_size}; }

 private:
  void Free();

  char* m_data = nullptr;
  std::size_t m_room = 0;
  std::size_t m_size = 0;
};
