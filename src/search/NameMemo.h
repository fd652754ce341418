#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

// Values kept by name (bytes) for names met again and again, as the mobs of the map lists are:
// one flat table of hashes and places, and one block holding each value with its name right
// behind it, so a lookup touches two places in memory. Grows as names are added.
template <typename Value>
class NameMemo {
  static_assert(std::is_trivially_copyable_v<Value>);

 public:
  // The value kept for `name` (whose HashName is `hash`), or null.
  const Value* Find(std::string_view name, std::uint32_t hash) const {
    if (m_slots.empty()) return nullptr;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
      const Slot& slot = m_slots[s];
      if (slot.place_plus_one == 0) return nullptr;
      if (slot.hash != hash) continue;
      const Entry* entry = At(slot.place_plus_one - 1);
      if (entry->size == name.size() &&
          std::memcmp(reinterpret_cast<const char*>(entry + 1), name.data(), name.size()) == 0)
        return &entry->value;
    }
  }

  // Keeps `value` for `name`, which Find does not know yet. The reference holds until the next
  // Add.
  const Value& Add(std::string_view name, std::uint32_t hash, const Value& value) {
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    const std::size_t place =
        (m_block.size() + alignof(Entry) - 1) / alignof(Entry) * alignof(Entry);
    m_block.resize(place + sizeof(Entry) + name.size());
    Entry* entry =
        new (m_block.data() + place) Entry{value, static_cast<std::uint32_t>(name.size())};
    std::memcpy(reinterpret_cast<char*>(entry + 1), name.data(), name.size());
    Insert({hash, static_cast<std::uint32_t>(place + 1)});
    ++m_count;
    return entry->value;
  }

  void Clear() {
    m_slots.clear();
    m_block.clear();
    m_count = 0;
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t place_plus_one = 0;  // 0: empty
  };
  struct Entry {
    Value value;
    std::uint32_t size;  // the name's bytes follow the entry
  };

  const Entry* At(std::size_t place) const {
    return std::launder(reinterpret_cast<const Entry*>(m_block.data() + place));
  }

  void Insert(Slot slot) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t s = slot.hash & mask;
    while (m_slots[s].place_plus_one != 0)
      s = (s + 1) & mask;
    m_slots[s] = slot;
  }

  void Grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
      if (slot.place_plus_one != 0) Insert(slot);
    }
  }

  std::vector<Slot> m_slots;  // a power of two in size, at most half full
  // Entries at multiples of alignof(Entry). operator new aligns the start for any Entry.
  std::vector<char> m_block;
  std::size_t m_count = 0;
};
