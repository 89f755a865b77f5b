#pragma once
// Requests for a stored value through an event: a load request names the key and receives the
// stored value through its callback; a save request carries the key and the value to store.
#include <functional>
#include <string>

#include "framework/data/DataValue.h"
#include "framework/events/GameEventBase.h"

namespace game {

template <class T>
struct VariableLoad {
  std::string key;
  std::function<void(const T&)> onLoaded;
};

struct VariableSave {
  std::string key;
  DataValue value;
};

class VariableLoadEvent : public GameEventBase<VariableLoad<DataValue>> {};
class VariableSaveEvent : public GameEventBase<VariableSave> {};

}  // namespace game
