#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The table is only touched from the main thread.
struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 reserved
  std::vector<uint32_t> free;
  size_t live = 0;
};
Table& GetTable() {
  static Table table;
  return table;
}
// A free slot (or a new one) holding `o`; its id.
ObjectId TakeSlot(Table& t, Object* o) {
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = o;
  return {index, t.slots[index].generation};
}
}  // namespace

Object::Object() {
  Table& t = GetTable();
  id_ = TakeSlot(t, this);
  ++t.live;
}

Object::~Object() {
  Table& t = GetTable();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id_.index);
  --t.live;
}

void Object::ReissueId() {
  Table& t = GetTable();
  Slot& old = t.slots[id_.index];
  old.object = nullptr;
  ++old.generation;
  const uint32_t oldIndex = id_.index;
  // The new slot is taken before the old one is freed, so the index changes too.
  id_ = TakeSlot(t, this);
  t.free.push_back(oldIndex);
  tweenRefs_ = 0;  // the tweens counted named the old id
}

Object* Object::Resolve(ObjectId id) {
  Table& t = GetTable();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return GetTable().live; }

}  // namespace engine
