#include "network/CurlLibrary.h"

#include "base/Log.h"

namespace engine {

CurlLibrary::CurlLibrary(const char* soname) : RuntimeLibrary(soname) {
  resolve("curl_global_init", &global_init_);
  resolve("curl_easy_init", &easy_init);
  resolve("curl_easy_cleanup", &easy_cleanup);
  resolve("curl_easy_setopt", &easy_setopt);
  resolve("curl_easy_getinfo", &easy_getinfo);
  resolve("curl_easy_strerror", &easy_strerror);
  resolve("curl_slist_append", &slist_append);
  resolve("curl_slist_free_all", &slist_free_all);
  resolve("curl_multi_init", &multi_init);
  resolve("curl_multi_cleanup", &multi_cleanup);
  resolve("curl_multi_add_handle", &multi_add_handle);
  resolve("curl_multi_remove_handle", &multi_remove_handle);
  resolve("curl_multi_perform", &multi_perform);
  resolve("curl_multi_info_read", &multi_info_read);
  resolve("curl_multi_poll", &multi_poll);
  resolve("curl_multi_wakeup", &multi_wakeup);
  resolve("curl_multi_strerror", &multi_strerror);
  if (!isLoaded()) return;
  // Once a process, by whichever table loads first; never undone, like the library itself.
  static const CURLcode initialised = global_init_(CURL_GLOBAL_DEFAULT);
  if (initialised != CURLE_OK) fail(formatString("%s does not start (%s)", soname, easy_strerror(initialised)));
}

}  // namespace engine
