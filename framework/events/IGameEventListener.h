#pragma once
// Listener objects of event assets. IGameEventListener<> is called by untyped raises (and by typed
// ones, after the typed listeners); IGameEventListener<T> receives the value of a typed raise.
namespace game {

template <class T = void>
class IGameEventListener {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventRaised(const T& value) = 0;
};

template <>
class IGameEventListener<void> {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventRaised() = 0;
};

}  // namespace game
