/*
 * Wraps a std::vector<T> in an asset, behind a base class whose callers need not know T and
 * receive elements as std::any. The untyped view reads the same vector that the typed methods
 * edit, so it sees each change at once.
 */
#pragma once
// Collections: list assets. They raise nothing and persist nothing.
#include <algorithm>
#include <any>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/entity/EntityAsset.h"

namespace game {

/// The untyped view of a collection.
class BaseCollection : public EntityAsset {
 public:
  virtual size_t Count() const = 0;
  virtual std::any At(size_t index) const = 0;
  virtual bool ContainsAny(const std::any& value) const = 0;
  virtual const std::type_info& Type() const = 0;
};

// T needs == as well as copying, because the virtual ContainsAny calls Contains, which compares
// elements.
template <class T>
class Collection : public BaseCollection {
 public:
  std::vector<T> _list;

  size_t Count() const override { return _list.size(); }
  std::any At(size_t index) const override { return index < _list.size() ? std::any(_list[index]) : std::any(); }
  bool ContainsAny(const std::any& value) const override {
    // any_cast matches the exact type and converts nothing, giving null otherwise: on a
    // Collection<int64_t>, an any holding int32_t 5 reports false even when 5 is in the list.
    const T* v = std::any_cast<T>(&value);
    return v && Contains(*v);
  }
  const std::type_info& Type() const override { return typeid(T); }

  // An index past the end throws std::out_of_range here, whereas At answers with an empty any.
  T& operator[](size_t index) { return _list.at(index); }
  const T& operator[](size_t index) const { return _list.at(index); }
  const std::vector<T>& List() const { return _list; }
  void Add(const T& v) { _list.push_back(v); }
  /// Removes the first equal item; false when there is none.
  bool Remove(const T& v) {
    auto it = std::find(_list.begin(), _list.end(), v);
    if (it == _list.end()) return false;
    _list.erase(it);
    return true;
  }
  void Clear() { _list.clear(); }
  bool Contains(const T& v) const { return std::find(_list.begin(), _list.end(), v) != _list.end(); }
  /// Index of the first equal item, or -1.
  int IndexOf(const T& v) const {
    auto it = std::find(_list.begin(), _list.end(), v);
    return it == _list.end() ? -1 : static_cast<int>(it - _list.begin());
  }
  void RemoveAt(size_t index) {
    if (index < _list.size()) _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(index));
  }
  // An index beyond the end is clamped, so with 3 items Insert(10, v) appends at index 3.
  void Insert(size_t index, const T& v) { _list.insert(_list.begin() + static_cast<std::ptrdiff_t>(std::min(index, _list.size())), v); }
  auto begin() const { return _list.begin(); }
  auto end() const { return _list.end(); }
  std::vector<T> ToArray() const { return _list; }
  std::string ToString() const {
    std::ostringstream out;
    out << "Collection<" << typeid(T).name() << ">(" << _list.size() << ")";
    return out.str();
  }

  template <class Derived>
  static void ReflectFields(engine::TypeBuilder<Derived>& t) {
    t.template Field<std::vector<T>>("_list", &Derived::_list);
  }
};

}  // namespace game
