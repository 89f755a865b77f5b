#pragma once
// libcurl, opened on the first request instead of at program start: it brings some thirty TLS,
// compression and directory libraries whose loading a run without a request would pay for.
// Only the functions the game calls are looked up; the types and constants are curl.h's own.
#include <curl/curl.h>

namespace platform {

struct CurlApi {
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
};

/// libcurl's functions, the library opened and globally initialised once (thread-safe); nullptr
/// when it cannot be opened (logged once as "[Curl] ...").
const CurlApi* Curl();

}  // namespace platform
