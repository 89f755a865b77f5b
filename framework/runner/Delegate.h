#pragma once
// Delegate: a non-owning callable bound to (object, member) or to a free function, cheap to copy and
// comparable. std::function cannot be compared, so the lists that must find "the same operation on
// the same object" again (tick lists, event callbacks) hold delegates:
//
//   auto d = Delegate<void()>::Bind<&IEntity::Tick>(entity);   // virtual members dispatch normally
//   d == Delegate<void()>::Bind<&IEntity::Tick>(entity);       // true: same object, same member
//
// Identity is (object address as the member's class, a tag unique to the member). A delegate made
// from a std::function (FromFunction) is identified by the address of that function object, which is
// what the subscription handles returned for lambdas rely on.
//
// A delegate bound to a member of an engine object (a component, an asset, or anything reached
// through an interface of one) also holds the object's ObjectId: Alive() turns false once the object
// is gone, and the callback lists skip and drop such delegates instead of calling into freed memory.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace game {

namespace detail {
template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
  using type = C;
};
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) const> {
  using type = const C;
};
// One distinct address per bound member or function: the identity key of a delegate.
template <auto Member>
inline constexpr char kDelegateTag = 0;
inline constexpr char kFunctionTag = 0;
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
 public:
  using Thunk = R (*)(void*, A...);

  Delegate() = default;

  /// Binds `Member` on `obj`. The object is identified as the member's own class, so binding through a
  /// derived pointer or a base pointer gives equal delegates.
  template <auto Member, class T>
  static Delegate Bind(T* obj) {
    using C = typename detail::MemberClass<decltype(Member)>::type;
    C* self = obj;
    Delegate d;
    d.target_ = const_cast<void*>(static_cast<const void*>(self));
    d.thunk_ = [](void* p, A... a) -> R { return (static_cast<C*>(p)->*Member)(std::forward<A>(a)...); };
    d.key_ = &detail::kDelegateTag<Member>;
    if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<T>>) {
      d.owner_ = obj->Id();
    } else if constexpr (std::is_polymorphic_v<T>) {
      // Bound through an interface: the object behind it may still be an engine object.
      if (auto* o = dynamic_cast<const engine::Object*>(obj)) d.owner_ = o->Id();
    }
    return d;
  }

  /// Binds a free function.
  template <auto Fn>
  static Delegate Of() {
    Delegate d;
    d.thunk_ = [](void*, A... a) -> R { return Fn(std::forward<A>(a)...); };
    d.key_ = &detail::kDelegateTag<Fn>;
    return d;
  }

  /// Calls `*fn` (not owned; the caller keeps it alive while the delegate is in use).
  static Delegate FromFunction(std::function<R(A...)>* fn) {
    Delegate d;
    d.target_ = fn;
    d.thunk_ = [](void* p, A... a) -> R { return (*static_cast<std::function<R(A...)>*>(p))(std::forward<A>(a)...); };
    d.key_ = &detail::kFunctionTag;
    return d;
  }

  R operator()(A... a) const { return thunk_(target_, std::forward<A>(a)...); }
  explicit operator bool() const { return thunk_ != nullptr; }
  /// Same operation on the same object (not merely a new object at a freed one's address).
  bool operator==(const Delegate& o) const { return target_ == o.target_ && key_ == o.key_ && owner_ == o.owner_; }
  const void* target() const { return target_; }
  /// False once the engine object it was bound to is gone (always true for anything else).
  bool Alive() const { return !owner_ || engine::Object::Resolve(owner_) != nullptr; }
  /// The engine object it was bound to (an empty id for anything else).
  engine::ObjectId owner() const { return owner_; }

 private:
  void* target_ = nullptr;
  Thunk thunk_ = nullptr;
  const void* key_ = nullptr;
  engine::ObjectId owner_;
};

}  // namespace game
