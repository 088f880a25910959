#pragma once
#include <curl/curl.h>

#include "base/RuntimeLibrary.h"

namespace engine {

// The libcurl functions the transfer worker calls, opened at run time: a start that sends
// nothing never loads libcurl and the TLS, LDAP and SSH libraries behind it. Each pointer has
// the type of the header's function, so a call with the wrong arguments does not compile.
// Built on the worker thread; once loaded, curl_global_init has run (once a process).
class CurlLibrary : public RuntimeLibrary {
 public:
  static constexpr const char* kSoname = "libcurl.so.4";

  explicit CurlLibrary(const char* soname = kSoname);

  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;  // variadic: the option decides the third type
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_strerror) multi_strerror = nullptr;

 private:
  decltype(&curl_global_init) global_init_ = nullptr;
};

}  // namespace engine
