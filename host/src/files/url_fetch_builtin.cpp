// URL_FETCH@(URL): a file, http or https URL fetched with libcurl into a
// URL_RESPONSE_ record [code, phrase, header lines, data]. A server's
// status is the answer's code, whatever it is (a 404 is an answer, not an
// error); a local file answers 200 "OK". Redirects are followed to http and
// https only, never to a file; the fetch ends after 60 s and at 16 MB of
// data, and it waits without the baton, so the other tasks run meanwhile.
// Nothing fetched is run or written anywhere: the data is the caller's text.
// A fetch that gets no answer raises 4135 with the URL.
// An http or https URL goes through the HTTP proxy that the host
// preferences "wqURLHost" and "wqURLPort" name (port 80 when no port is
// given; an https URL tunnels through it); without a host, or for a file
// URL, no proxy is used, whatever the environment says. A port that is not
// a number from 1 to 65535, or a host that is no host name or address, is
// refused with 4135 before anything is sent.
#include <curl/curl.h>
#include <dlfcn.h>
#include <strings.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <string>

#include "../internal/builtin_args.h"
#include "../internal/child_programs.h"
#include "../internal/host_builtins.h"
#include "host/interpreter.h"
#include "host/prefs.h"
#include "url_response.h"

namespace host::files {
namespace {

using host::interp::Text;
using host::interp::TextArg;

constexpr int32_t kFetchError = 4135;
constexpr long kFetchSeconds = 60;
constexpr size_t kMostBytes = 16u << 20;
constexpr const char* kCurlLibrary = "libcurl.so.4";  // the library's interface version

struct Fetch {
  UrlResponse response;
  bool tooBig = false;
};

// The HTTP proxy a fetch goes through: no host for none.
struct Proxy {
  std::string host;
  long port = 80;
};

bool IsWebUrl(const std::string& url) {
  return strncasecmp(url.c_str(), "http://", 7) == 0 ||
         strncasecmp(url.c_str(), "https://", 8) == 0;
}

// The proxy of the preferences for the URL; raises on a port or host that
// cannot be one.
Proxy ProxyFor(const std::string& url) {
  Proxy proxy;
  if (!IsWebUrl(url)) return proxy;
  const std::string host = GetProfileByStr("wqURLHost");
  const std::string port = GetProfileByStr("wqURLPort");
  if (host.empty()) return proxy;
  // A name or an address, nothing curl would read as a scheme, a user or
  // a path.
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && std::strchr(".-_:[]", c) == nullptr)
      MoxStrAbort(kFetchError, "The proxy host (wqURLHost) is not a host name", host.c_str());
  if (!port.empty()) {
    long value = 0;
    for (char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c)) || value > 65535) {
        value = 0;
        break;
      }
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535)
      MoxStrAbort(kFetchError, "The proxy port (wqURLPort) must be a number from 1 to 65535",
                  port.c_str());
    proxy.port = value;
  }
  // An IPv6 address is bracketed, as a URL's host is.
  const bool bare6 = host.find(':') != std::string::npos && host.front() != '[';
  proxy.host = bare6 ? "[" + host + "]" : host;
  return proxy;
}

size_t OnData(char* bytes, size_t size, size_t count, void* user) {
  auto* fetch = static_cast<Fetch*>(user);
  const size_t n = size * count;
  if (fetch->response.data.size() + n > kMostBytes) {
    fetch->tooBig = true;
    return 0;  // ends the transfer
  }
  fetch->response.data.append(bytes, n);
  return n;
}

size_t OnHeader(char* bytes, size_t size, size_t count, void* user) {
  TakeHeaderLine(static_cast<Fetch*>(user)->response, bytes, size * count);
  return size * count;
}

// libcurl, opened the first time a URL is fetched: its own libraries (TLS,
// Kerberos, LDAP, ...) would otherwise be loaded at every start.
struct Curl {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
};

template <typename F>
bool Bind(void* library, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(library, name));
  return *out != nullptr;
}

// The library's entries, null when it cannot be opened.
const Curl* OpenCurl() {
  static const Curl* curl = []() -> const Curl* {
    void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static Curl c;
    if (!Bind(library, "curl_global_init", &c.global_init) ||
        !Bind(library, "curl_easy_init", &c.easy_init) ||
        !Bind(library, "curl_easy_setopt", &c.easy_setopt) ||
        !Bind(library, "curl_easy_perform", &c.easy_perform) ||
        !Bind(library, "curl_easy_getinfo", &c.easy_getinfo) ||
        !Bind(library, "curl_easy_cleanup", &c.easy_cleanup) ||
        !Bind(library, "curl_easy_strerror", &c.easy_strerror))
      return nullptr;
    c.global_init(CURL_GLOBAL_DEFAULT);
    return &c;
  }();
  return curl;
}

// The transfer itself: no host value is touched, so it runs without the
// baton. 0, or the text of why there was no answer.
const char* Transfer(const std::string& url, const Proxy& proxy, Fetch& fetch,
                     std::string& detail) {
  const Curl* lib = OpenCurl();
  if (lib == nullptr) {
    detail = std::string("The URL cannot be fetched: ") + kCurlLibrary + " cannot be loaded";
    return detail.c_str();
  }
  const auto curl_easy_setopt = lib->easy_setopt;
  CURL* curl = lib->easy_init();
  if (curl == nullptr) return "The URL cannot be fetched: no transfer could be made";
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "file,http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kFetchSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMostBytes));
  // The preferences decide the proxy, never the environment's variables.
  if (proxy.host.empty()) {
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
  } else {
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.host.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, proxy.port);
    curl_easy_setopt(curl, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
  }
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetch);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &fetch);
  const CURLcode rc = lib->easy_perform(curl);
  long code = 0;
  lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  lib->easy_cleanup(curl);
  if (fetch.tooBig || rc == CURLE_FILESIZE_EXCEEDED) return "The URL's data is larger than 16 MB";
  if (rc == CURLE_OPERATION_TIMEDOUT) return "Time limit (60 seconds) exceeded";
  if (rc == CURLE_UNSUPPORTED_PROTOCOL) return "Only file, http and https URLs can be fetched";
  if (rc != CURLE_OK) {
    detail = std::string("The URL cannot be fetched: ") + lib->easy_strerror(rc);
    return detail.c_str();
  }
  if (code == 0) {  // a local file: no status of its own
    fetch.response.code = 200;
    fetch.response.phrase = "OK";
  } else {
    fetch.response.code = static_cast<int>(code);
  }
  return nullptr;
}

MoxData UrlFetch(int32_t n, const MoxData* a) {
  const std::string url = TextArg(n, a, 0);
  if (!WqIsString(host::interp::Arg(n, a, 0)) || url.empty() || url.find('\0') != std::string::npos)
    MoxStrAbort(kFetchError, "A URL is expected", "URL_FETCH@");
  const Proxy proxy = ProxyFor(url);
  Fetch fetch;
  std::string detail;
  const char* failed = nullptr;
  RunWithoutBaton([&] { failed = Transfer(url, proxy, fetch, detail); });
  if (failed != nullptr) MoxStrAbort(kFetchError, failed, url.c_str());
  const UrlResponse& r = fetch.response;
  MoxData headers = WqMakeArray(0);
  for (size_t k = 0; k < r.headers.size(); ++k)
    headers = WqWriteArray(headers, static_cast<int32_t>(k), Text(r.headers[k]));
  MoxData out = WqWriteArray(WqMakeArray(0), 0, WqMakeIntData(r.code));
  out = WqWriteArray(out, 1, Text(r.phrase));
  out = WqWriteArray(out, 2, headers);
  return WqWriteArray(out, 3, Text(r.data));
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"URL_FETCH@", &UrlFetch},
};

}  // namespace

std::span<const host::interp::HostBuiltin> UrlFetchBuiltins() { return kBuiltins; }

}  // namespace host::files
