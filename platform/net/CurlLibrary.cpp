/*
 * Loads libcurl at run time, so the program can start without it. The first call to Curl opens the
 * library and fills a table of function pointers; later calls return the same table, or null again
 * if that attempt failed.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace platform {
namespace {

template <class F>
bool Find(void* lib, F& fn, const char* name) {
  // dlsym knows no types, so each pointer in CurlApi must match libcurl's own signature.
  fn = reinterpret_cast<F>(::dlsym(lib, name));
  return fn != nullptr;
}

const CurlApi* Open() {
  // Static, because callers keep using the returned pointer after this function ends.
  static CurlApi api;
  void* lib = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = ::dlerror();
    spdlog::warn("[Curl] the network library cannot be opened ({}); requests fail", why ? why : "unknown");
    return nullptr;
  }
  CURLcode (*globalInit)(long) = nullptr;
  const bool ok = Find(lib, globalInit, "curl_global_init") && Find(lib, api.easy_init, "curl_easy_init") &&
                  Find(lib, api.easy_setopt, "curl_easy_setopt") && Find(lib, api.easy_perform, "curl_easy_perform") &&
                  Find(lib, api.easy_getinfo, "curl_easy_getinfo") && Find(lib, api.easy_cleanup, "curl_easy_cleanup") &&
                  Find(lib, api.easy_strerror, "curl_easy_strerror") &&
                  Find(lib, api.slist_append, "curl_slist_append") && Find(lib, api.slist_free_all, "curl_slist_free_all");
  if (!ok) {
    spdlog::warn("[Curl] the network library lacks a function the game uses; requests fail");
    ::dlclose(lib);
    return nullptr;
  }
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    spdlog::warn("[Curl] the network library did not start; requests fail");
    return nullptr;  // kept loaded: a half-started library is not unloaded under its threads
  }
  return &api;
}

}  // namespace

const CurlApi* Curl() {
  static std::once_flag once;
  static const CurlApi* api = nullptr;
  // Threads that arrive during the first load wait for it, so curl_global_init runs once here.
  std::call_once(once, [] { api = Open(); });
  return api;
}

}  // namespace platform
