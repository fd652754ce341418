/*
 * Picks the source of a block by its size and passes a ByteBlock's single block from owner to
 * owner.
 */
#include "system/BulkMemory.h"

#include <cstring>
#include <new>

#include "system/FileAccess.h"

namespace {
// From this size on room is taken from the system with its pages populated in one call.
constexpr std::size_t kMapFrom = 64 << 10;
}  // namespace

void* AllocateBulk(std::size_t bytes) {
  return bytes >= kMapFrom ? os::AllocatePages(bytes) : ::operator new(bytes);
}

// `bytes` must be the size asked of AllocateBulk, as it alone picks the release: 65536 frees
// pages, 65535 uses operator delete.
void FreeBulk(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  if (bytes >= kMapFrom)
    os::FreePages(block, bytes);
  else
    ::operator delete(block);
}

ByteBlock::ByteBlock(std::size_t room)
    : m_data(room == 0 ? nullptr : static_cast<char*>(AllocateBulk(room))), m_room(room) {}

ByteBlock& ByteBlock::operator=(ByteBlock&& other) noexcept {
  if (this != &other) {
    Free();
    m_data = std::exchange(other.m_data, nullptr);
    m_room = std::exchange(other.m_room, 0);
    m_size = std::exchange(other.m_size, 0);
  }
  return *this;
}

// Room goes from 0 to 4096, then 8192. The bytes move to a new block, so earlier views and Data()
// pointers dangle.
void ByteBlock::Grow() {
  ByteBlock larger(m_room == 0 ? 4096 : m_room * 2);
  if (m_size > 0) std::memcpy(larger.m_data, m_data, m_size);
  larger.m_size = m_size;
  *this = std::move(larger);
}

void ByteBlock::Free() {
  FreeBulk(m_data, m_room);
  m_data = nullptr;
  m_room = 0;
  m_size = 0;
}
