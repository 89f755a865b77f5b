#include "engine/video/AvLibrary.h"

#include <dlfcn.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <string>

namespace engine::av {
namespace {

#define ENGINE_AV_TEXT2(x) #x
#define ENGINE_AV_TEXT(x) ENGINE_AV_TEXT2(x)

// The libraries of the major versions the headers describe (their structures' layout depends on it).
constexpr const char* kLibraries[] = {
    "libavutil.so." ENGINE_AV_TEXT(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." ENGINE_AV_TEXT(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." ENGINE_AV_TEXT(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." ENGINE_AV_TEXT(LIBAVFORMAT_VERSION_MAJOR),
};

const Api* Open() {
  static Api api;
  void* handles[std::size(kLibraries)] = {};
  for (size_t i = 0; i < std::size(kLibraries); ++i) {
    handles[i] = ::dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
    if (!handles[i]) {
      const char* why = ::dlerror();
      spdlog::warn("[VideoDecoder] the video library {} cannot be opened ({}); clips do not play", kLibraries[i],
                   why ? why : "unknown");
      return nullptr;
    }
  }
  // Each function from whichever of the libraries defines it.
  auto find = [&](auto& fn, const char* name) {
    for (void* h : handles)
      if (void* f = ::dlsym(h, name)) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(f);
        return true;
      }
    spdlog::warn("[VideoDecoder] the video libraries lack {}; clips do not play", name);
    return false;
  };
  bool ok = true;
#define ENGINE_AV_FIND(name) ok = find(api.name, #name) && ok;
  ENGINE_AV_FUNCTIONS(ENGINE_AV_FIND)
#undef ENGINE_AV_FIND
  // The libraries stay loaded for the process either way: a decoder may still hold their objects.
  return ok ? &api : nullptr;
}

}  // namespace

const Api* Load() {
  static std::once_flag once;
  static const Api* api = nullptr;
  std::call_once(once, [] { api = Open(); });
  return api;
}

}  // namespace engine::av
