#pragma once
// Network calls for scripts: GET and POST requests, images from an address,
// and opening a page in the system browser. Only http and https addresses
// are accepted. Transfers run inside libcurl without threads of our own;
// Net::pump() drives them on the game thread between frames and every result
// is handed out there.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/EventDispatcher.h"

namespace platform {

namespace bitmap {
class BitmapData;
}

// Raised by calls that cannot start (a refused address, a transfer that libcurl cannot set up).
class NetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True for http:// and https:// addresses (scheme in any case).
bool isWebAddress(const std::string& url);

struct URLRequest {
  URLRequest() = default;
  explicit URLRequest(std::string u) : url(std::move(u)) {}
  std::string url;
  std::string method = "GET";  // "GET" or "POST"
  // POST body: name=value pairs joined by "&"; null sends no body.
  std::optional<std::string> data;
  std::string contentType = "application/x-www-form-urlencoded";
};

// Name=value pairs, as decoded from and encoded to an address query or form.
class URLVariables {
 public:
  URLVariables() = default;
  // Decodes "a=1&b=x%20y"; "+" stands for a space.
  explicit URLVariables(const std::string& source);
  std::vector<std::pair<std::string, std::string>> pairs;
  // Percent-encoded "name=value&..." in the pairs' order.
  std::string toString() const;
};

// Percent-encodes everything but letters, digits and "-_.~".
std::string urlEncode(const std::string& text);
std::string urlDecode(const std::string& text);

// A failed transfer: a network error, an HTTP error status or a body too large.
struct IOErrorEvent : display::Event {
  static constexpr const char* IO_ERROR = "ioError";
  explicit IOErrorEvent(std::string message) : Event(IO_ERROR), text(std::move(message)) {}
  std::string text;
};

// Loads one address. Dispatches "complete" (status below 400; `data` holds the
// body) or "ioError" (an IOErrorEvent); the event's target is the loader.
class URLLoader : public display::EventDispatcher, public std::enable_shared_from_this<URLLoader> {
 public:
  static std::shared_ptr<URLLoader> create();
  // Starts the transfer. Throws NetError for an address that is not http or
  // https, or one libcurl cannot set up. Starting again cancels the last one.
  void load(const URLRequest& request);
  // Cancels the transfer: no event follows.
  void close();
  bool loading() const { return loading_; }

  // Largest body accepted; a larger response fails with an error event.
  void setMaxBytes(size_t bytes) { maxBytes_ = bytes; }
  static constexpr size_t kDefaultMaxBytes = 16u * 1024 * 1024;

  static constexpr const char* COMPLETE = "complete";
  std::string data;  // the body, once complete
  int status = 0;    // HTTP status

 private:
  friend class NetAccess;
  bool loading_ = false;
  size_t maxBytes_ = kDefaultMaxBytes;
  void* handle_ = nullptr;  // the transfer, while loading
  std::string error_;
};

// Loads a PNG image from an address and decodes it as image assets are. The
// callback runs on the game thread; a failed load or undecodable data never
// calls back. Throws NetError like URLLoader::load.
void loadImageFromURL(const std::string& url, std::function<void(std::shared_ptr<bitmap::BitmapData>)> callback);

class Net {
 public:
  // What the transfers and browser launches keep between calls; the current devices
  // hold it (app::Devices).
  struct State;
  static std::shared_ptr<State> makeState();

  // Drives the transfers and hands out finished ones. Never blocks.
  static void pump();
  static int activeTransfers();
  // Cancels every transfer and releases libcurl.
  static void shutdown();
};

// Opening an address in the system browser (xdg-open), with the address as
// one argument of the program, never through a shell.
class Browser {
 public:
  // False (reported) for an address that is not http or https or a launch failure.
  static bool openURL(const std::string& url);
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  // Replaces the launcher; an empty function restores xdg-open.
  static void setLauncher(Launcher launcher);
};

}  // namespace platform
