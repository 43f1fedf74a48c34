/*
 * Loads http and https addresses through a libcurl opened at run time, and starts the system
 * browser. URLLoader::load hands over to NetAccess::start, which sets up a Transfer, gives its
 * easy handle to the shared multi handle and stores it in Net::State, keyed by that handle.
 * Net::pump then lets libcurl move data into onBody, takes finished transfers out of the table and
 * passes them to NetAccess::finish, which frees the handles and dispatches the event. Without
 * regular pumps nothing arrives, and ended browser launches stay unreaped. Net::shutdown undoes
 * the set-up, and a later load builds it again.
 */
#include "platform/net/Net.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <type_traits>

#include "platform/app/Devices.h"
#include "platform/assets/Report.h"
#include "platform/bitmap/PNG.h"

extern char** environ;

namespace platform {

bool isWebAddress(const std::string& url) {
  auto starts = [&](const char* scheme) {
    size_t n = std::char_traits<char>::length(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

// Works byte by byte, so a UTF-8 letter such as é (C3 A9) becomes "%C3%A9". The bytes are unsigned
// because isalnum and the index c >> 4 both need a value that is not negative.
std::string urlEncode(const std::string& text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Never fails: a "%" without two hex digits after it is copied as it stands, so "100%" and "%zz"
// come back unchanged, while "%41" gives "A".
std::string urlDecode(const std::string& text) {
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && value(text[i + 1]) >= 0 && value(text[i + 2]) >= 0) {
      out += static_cast<char>(value(text[i + 1]) * 16 + value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Splits first and decodes afterwards, so an encoded "%26" or "%3D" stays part of its name or
// value. Empty parts are dropped and only the first "=" separates: "a=b=c&&d" gives a with "b=c"
// and d with an empty value.
URLVariables::URLVariables(const std::string& source) {
  size_t start = 0;
  while (start <= source.size()) {
    size_t end = source.find('&', start);
    if (end == std::string::npos) end = source.size();
    std::string part = source.substr(start, end - start);
    if (!part.empty()) {
      size_t eq = part.find('=');
      if (eq == std::string::npos) pairs.emplace_back(urlDecode(part), "");
      else pairs.emplace_back(urlDecode(part.substr(0, eq)), urlDecode(part.substr(eq + 1)));
    }
    // After the last part this is size + 1, which ends the loop; a start equal to the size is
    // still valid for find and substr.
    start = end + 1;
  }
}

// The "=" is written even for an empty value, so "d" comes back as "d=". It also means that out is
// not empty after the first pair, which the separator test relies on.
std::string URLVariables::toString() const {
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty()) out += '&';
    out += urlEncode(name) + "=" + urlEncode(value);
  }
  return out;
}

// --- transfers ---------------------------------------------------------------

namespace {

// libcurl is opened on first use: most runs never touch the network, and
// loading it with its TLS and directory libraries costs start-up time.
struct CurlLibrary {
  void* handle = nullptr;
  CURLcode (*global_init)(long);
  void (*global_cleanup)();
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM*);
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);

  // Takes the first name that loads, then needs every symbol: a single one missing makes the whole
  // library count as unavailable, so no pointer is called while null.
  bool open() {
    for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"}) {
      // RTLD_NOW makes unresolved references fail here, not in the middle of a transfer;
      // RTLD_LOCAL keeps libcurl's symbols from serving libraries loaded later.
      handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
      if (handle) break;
    }
    if (!handle) return false;
    bool ok = true;
    auto find = [&](auto& fn, const char* symbol) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, symbol));
      ok = ok && fn;
    };
    find(global_init, "curl_global_init");
    find(global_cleanup, "curl_global_cleanup");
    find(multi_init, "curl_multi_init");
    find(multi_cleanup, "curl_multi_cleanup");
    find(multi_add_handle, "curl_multi_add_handle");
    find(multi_remove_handle, "curl_multi_remove_handle");
    find(multi_perform, "curl_multi_perform");
    find(multi_info_read, "curl_multi_info_read");
    find(easy_init, "curl_easy_init");
    find(easy_cleanup, "curl_easy_cleanup");
    find(easy_setopt, "curl_easy_setopt");
    find(easy_getinfo, "curl_easy_getinfo");
    find(easy_strerror, "curl_easy_strerror");
    find(slist_append, "curl_slist_append");
    find(slist_free_all, "curl_slist_free_all");
    return ok;
  }
};

// The library; opened by the first transfer, which fails with NetError when
// it cannot be. It stays loaded: libcurl may keep threads and handlers.
const CurlLibrary& curl() {
  static CurlLibrary lib;
  // Runs once per process and keeps its outcome, so after a failed opening later calls throw again
  // without another try.
  static bool opened = lib.open();
  if (!opened) throw NetError("Cannot start libcurl");
  return lib;
}

}  // namespace

// One request under way. It lives on the heap at a fixed address because libcurl and
// URLLoader::handle_ both hold plain pointers to it, and its shared pointer keeps the loader alive
// even if the caller drops it.
struct Transfer {
  std::shared_ptr<URLLoader> loader;
  CURL* easy = nullptr;
  // libcurl does not copy this list, so it must last as long as the easy handle uses it.
  curl_slist* headers = nullptr;
  std::string body;
  // Copied from the loader at the start; setMaxBytes during a transfer counts for the next one.
  size_t maxBytes = 0;
  bool tooLarge = false;
};

struct Net::State {
  CURLM* multi = nullptr;
  bool globalInit = false;
  // Keyed by easy handle because that is what libcurl's finish messages carry.
  std::map<CURL*, std::unique_ptr<Transfer>> transfers;
  std::vector<pid_t> children;  // browser launches not yet reaped
  Browser::Launcher launcher;
};

std::shared_ptr<Net::State> Net::makeState() { return std::make_shared<State>(); }

namespace {

using NetState = Net::State;

NetState& ns() { return app::Devices::current().net(); }

// Sets up in the order libcurl needs, global state before the multi handle. Each step is recorded
// only when it worked, so a later load tries a failed one again.
CURLM* multi() {
  NetState& s = ns();
  if (!s.globalInit) {
    if (curl().global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw NetError("Cannot start libcurl");
    s.globalInit = true;
  }
  if (!s.multi) s.multi = curl().multi_init();
  if (!s.multi) throw NetError("Cannot start libcurl");
  return s.multi;
}

// The limit is checked before appending, so body never grows past maxBytes: with a limit of 100
// and 90 bytes held, a block of 20 is refused whole, while one of 10 still fits.
size_t onBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * n;
  if (t->body.size() + bytes > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  t->body.append(data, bytes);
  return bytes;
}

// Detaches the easy handle from the multi handle before freeing it, and frees the header list last
// because the easy handle refers to it. The table entry and the loader's fields are left to the
// caller.
void release(Transfer& t) {
  curl().multi_remove_handle(ns().multi, t.easy);
  curl().easy_cleanup(t.easy);
  curl().slist_free_all(t.headers);
  t.easy = nullptr;
  t.headers = nullptr;
}

void reapChildren() {
  auto& kids = ns().children;
  std::erase_if(kids, [](pid_t pid) {
    int status = 0;
    // Zero means still running, and such a child is kept for the next call. WNOHANG keeps the game
    // thread from waiting for a browser.
    return waitpid(pid, &status, WNOHANG) != 0;  // ended, or not ours any more
  });
}

}  // namespace

class NetAccess {
 public:
  // Expects a loader without a transfer, which load() ensures by closing first. The loader's
  // fields change only once libcurl has accepted the handle, so a start that throws leaves the
  // earlier data and status in place.
  static void start(URLLoader& loader, const URLRequest& request) {
    if (!isWebAddress(request.url)) throw NetError("Only http and https addresses can be loaded: " + request.url);
    CURLM* m = multi();
    auto t = std::make_unique<Transfer>();
    // Needs a loader owned by a shared_ptr, as create() makes it; otherwise this throws
    // std::bad_weak_ptr.
    t->loader = loader.shared_from_this();
    t->maxBytes = loader.maxBytes_;
    t->easy = curl().easy_init();
    if (!t->easy) throw NetError("Cannot open URL: " + request.url);
    CURL* e = t->easy;
    curl().easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // isWebAddress has seen only the first address; this holds redirects to the same two schemes.
    curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its timeouts, since signal handling belongs to the
    // whole process.
    curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 15L);
    curl().easy_setopt(e, CURLOPT_TIMEOUT, 120L);
    // Refuses a response whose announced length is too large before its body is read; onBody
    // counts what actually arrives.
    curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
    curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (request.method == "POST") {
      curl().easy_setopt(e, CURLOPT_POST, 1L);
      // The data is decoded and encoded again, which evens out its form: "a=x y&b" is sent as
      // "a=x%20y&b=".
      const std::string body = request.data ? URLVariables(*request.data).toString() : "";
      // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once; the copy
      // is needed because body ends with this block.
      curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
      curl().easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
      t->headers = curl().slist_append(nullptr, ("Content-Type: " + request.contentType).c_str());
      curl().easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    } else if (request.method != "GET") {
      // The handle has not joined the multi handle and has no header list yet, so it is all there
      // is to free.
      curl().easy_cleanup(e);
      throw NetError("Unsupported request method: " + request.method);
    }
    if (curl().multi_add_handle(m, e) != CURLM_OK) {
      curl().easy_cleanup(e);
      curl().slist_free_all(t->headers);
      throw NetError("Cannot open URL: " + request.url);
    }
    loader.handle_ = t.get();
    loader.loading_ = true;
    loader.status = 0;
    loader.data.clear();
    // Moving the pointer does not move the Transfer, so the addresses given to libcurl and to
    // handle_ stay valid.
    ns().transfers[e] = std::move(t);
  }

  // Does nothing for an idle loader. The key is read before release() clears it, and the erase
  // comes last because the table may hold the last reference to the loader.
  static void cancel(URLLoader& loader) {
    if (!loader.handle_) return;
    auto* t = static_cast<Transfer*>(loader.handle_);
    CURL* e = t->easy;
    release(*t);
    loader.handle_ = nullptr;
    loader.loading_ = false;
    ns().transfers.erase(e);
  }

  static void finish(std::unique_ptr<Transfer> t, CURLcode result) {
    auto loader = t->loader;
    long status = 0;
    // Must come before release(), which frees the handle. The status stays 0 when no HTTP response
    // came.
    curl().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    release(*t);
    loader->handle_ = nullptr;
    // The loader is idle again before the event goes out, so a listener may call load() on it at
    // once.
    loader->loading_ = false;
    loader->status = static_cast<int>(status);
    std::string error;
    // Tested first because the stop made by onBody reaches here as a plain write error, which
    // would hide the real reason.
    if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED)
      error = "Response larger than " + std::to_string(t->maxBytes) + " bytes";
    else if (result != CURLE_OK) error = curl().easy_strerror(result);
    else if (status >= 400) error = "HTTP status " + std::to_string(status);
    if (error.empty()) {
      loader->data = std::move(t->body);
      display::Event complete(URLLoader::COMPLETE);
      loader->dispatchEvent(complete);
    } else {
      IOErrorEvent failed(error);
      loader->dispatchEvent(failed);
    }
  }
};

std::shared_ptr<URLLoader> URLLoader::create() { return std::make_shared<URLLoader>(); }

void URLLoader::load(const URLRequest& request) {
  close();
  NetAccess::start(*this, request);
}

void URLLoader::close() { NetAccess::cancel(*this); }

// Children are reaped before the early return, so a browser launch is cleaned up even when nothing
// is loading, and an idle pump never opens libcurl.
void Net::pump() {
  NetState& s = ns();
  reapChildren();
  if (!s.multi || s.transfers.empty()) return;
  int running = 0;
  curl().multi_perform(s.multi, &running);
  std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> done;
  int left = 0;
  while (CURLMsg* msg = curl().multi_info_read(s.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = s.transfers.find(msg->easy_handle);
    if (it == s.transfers.end()) continue;
    // The result is copied out here because the message does not survive the removal of its handle
    // in release().
    done.emplace_back(std::move(it->second), msg->data.result);
    s.transfers.erase(it);
  }
  // Listeners may start new transfers or close loaders; the table is settled by now.
  for (auto& [t, result] : done) NetAccess::finish(std::move(t), result);
}

int Net::activeTransfers() { return static_cast<int>(ns().transfers.size()); }

// Loaders are gathered first because close() erases from the table being walked. Easy handles go
// before the multi handle, and that before the global state. The guards keep a run without
// transfers from opening libcurl just to close it.
void Net::shutdown() {
  NetState& s = ns();
  std::vector<std::shared_ptr<URLLoader>> loaders;
  for (auto& [e, t] : s.transfers) loaders.push_back(t->loader);
  for (auto& l : loaders) l->close();
  if (s.multi) curl().multi_cleanup(s.multi);
  s.multi = nullptr;
  if (s.globalInit) curl().global_cleanup();
  s.globalInit = false;
  reapChildren();
}

void loadImageFromURL(const std::string& url, std::function<void(std::shared_ptr<bitmap::BitmapData>)> callback) {
  auto loader = URLLoader::create();
  // The transfer table keeps the loader until it finishes; the listener
  // must not own it, or it would never be freed.
  loader->addEventListener(URLLoader::COMPLETE, [callback, url](display::Event& e) {
    auto& l = static_cast<URLLoader&>(*e.target);
    std::string why;
    auto image = bitmap::decodePNG(reinterpret_cast<const uint8_t*>(l.data.data()), l.data.size(), &why);
    if (!image) {
      report(ReportLevel::Warn, "Image from " + url + " could not be decoded: " + why);
      return;
    }
    if (callback) callback(std::move(image));
  });
  loader->load(URLRequest(url));
}

// --- browser -----------------------------------------------------------------

namespace {

// True means that the program was started, not that a page opened. The args point into argv's
// strings, and the closing null marks their end for the new program.
bool spawnDetached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The game ignores SIGPIPE and SIGXFSZ; the browser starts with them as programs
  // expect them.
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return false;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The signal set has no effect without this flag; ignored signals would otherwise stay ignored
  // in the started program.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ) == 0;
  posix_spawnattr_destroy(&attributes);
  if (!started) return false;
  ns().children.push_back(pid);  // reaped by a later pump
  return true;
}

}  // namespace

bool Browser::openURL(const std::string& url) {
  if (!isWebAddress(url)) {
    report(ReportLevel::Error, "Only http and https addresses can be opened: " + url);
    return false;
  }
  std::vector<std::string> argv = {"xdg-open", url};
  // A launcher that has been set gets the same argv that spawnDetached would run, and its answer
  // counts as the result.
  bool ok = ns().launcher ? ns().launcher(argv) : spawnDetached(argv);
  if (!ok) report(ReportLevel::Error, "Could not open the browser for " + url);
  return ok;
}

void Browser::setLauncher(Launcher launcher) { ns().launcher = std::move(launcher); }

}  // namespace platform
