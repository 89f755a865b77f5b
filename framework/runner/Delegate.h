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
#include <functional>
#include <type_traits>
#include <utility>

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
  /// Same operation on the same object.
  bool operator==(const Delegate& o) const { return target_ == o.target_ && key_ == o.key_; }
  const void* target() const { return target_; }

 private:
  void* target_ = nullptr;
  Thunk thunk_ = nullptr;
  const void* key_ = nullptr;
};

}  // namespace game
