#pragma once
// Logging helper for the physics components: misuse is reported once per call site.
#include <spdlog/spdlog.h>

#include <utility>

namespace engine {

template <class... A>
void WarnOnce(bool& warned, spdlog::format_string_t<A...> fmt, A&&... args) {
  if (warned) return;
  warned = true;
  spdlog::warn(fmt, std::forward<A>(args)...);
}

}  // namespace engine
