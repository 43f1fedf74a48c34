/*
 * Exercises URL loading, image loading and browser launching with a local HTTP server in place of
 * the network. A test starts a load on its own thread, the server's thread answers, and pumpUntil
 * keeps calling Net::pump until a listener or callback has changed a captured local. The browser
 * tests use no server: one swaps in a recording launcher, the other puts a script first on PATH.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <png.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/assets/Report.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/net/Net.h"
#include "support/media/TestMedia.h"
#include "support/wait/Patience.h"

using namespace platform;

namespace {

// A small HTTP/1.0 server on 127.0.0.1 serving a few fixed paths, on its own thread.
class LoopbackServer {
 public:
  LoopbackServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so parallel runs do not collide; getsockname reads
    // back the number that url() needs.
    addr.sin_port = 0;
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 16);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started in the body, not the initialiser list: m_ and last_ are declared after thread_ and
    // must exist before run() uses them.
    thread_ = std::thread([this] { run(); });
  }
  // The shutdown makes a blocked accept return with an error on Linux, which ends run(). The join
  // has to come before the members go, since destroying a joinable std::thread terminates the
  // process.
  ~LoopbackServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Returns a copy, as the server thread overwrites last_ with each connection. The request is
  // stored before its answer is sent, so after a response has arrived it can be read here.
  std::string lastRequest() {
    std::lock_guard<std::mutex> g(m_);
    return last_;
  }
  // Read by the server thread without the lock, so fill it before starting a load of /image.png.
  std::vector<uint8_t> png;

 private:
  // Handles one connection at a time: reads a whole request, sends one response and closes.
  void run() {
    while (!stop_) {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string req;
      char buf[4096];
      size_t headerEnd = std::string::npos;
      size_t want = 0;
      while (true) {
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        req.append(buf, static_cast<size_t>(n));
        // Searches everything received so far, because the blank line may be split between two
        // reads. Once it is found, the first condition keeps headerEnd fixed.
        if (headerEnd == std::string::npos && (headerEnd = req.find("\r\n\r\n")) != std::string::npos) {
          size_t cl = req.find("Content-Length: ");
          // The field name with its colon and space is 16 characters, and stoul stops at the
          // carriage return: "Content-Length: 24" gives 24. A match past headerEnd belongs to the
          // body and counts as no length.
          want = cl == std::string::npos || cl > headerEnd ? 0 : std::stoul(req.substr(cl + 16));
        }
        // The 4 is the blank line itself: with headerEnd at 100 and 24 body bytes, the request is
        // complete at 128.
        if (headerEnd != std::string::npos && req.size() >= headerEnd + 4 + want) break;
      }
      {
        std::lock_guard<std::mutex> g(m_);
        last_ = req;
      }
      // Takes the text between the first two spaces, "/hello" from "GET /hello HTTP/1.0". If the
      // peer closed without sending, find gives npos, npos + 1 wraps to 0, and the empty path ends
      // as a 404.
      std::string path = req.substr(req.find(' ') + 1);
      path = path.substr(0, path.find(' '));
      std::string status = "200 OK", body, extra;
      if (path == "/hello") {
        body = "hello world";
      } else if (path == "/echo") {
        body = req.substr(0, req.find(' ')) + ":" + (headerEnd == std::string::npos ? "" : req.substr(headerEnd + 4));
      } else if (path == "/big") {
        body = std::string(300000, 'x');
      } else if (path == "/image.png") {
        body.assign(png.begin(), png.end());
      } else if (path == "/to-file") {
        status = "302 Found";
        extra = "Location: file:///etc/passwd\r\n";
      } else {
        status = "404 Not Found";
        body = "no";
      }
      std::string resp = "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
                         "Connection: close\r\n\r\n" + body;
      size_t sent = 0;
      while (sent < resp.size()) {
        // A client may hang up early, as one with a size limit can on /big; MSG_NOSIGNAL turns
        // that into an error return where SIGPIPE would kill the test process. send may also take
        // only part, hence the loop.
        ssize_t n = send(c, resp.data() + sent, resp.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::close(c);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex m_;
  std::string last_;
};

// A busy machine can take seconds to start a process or answer a socket: the waits
// end as soon as what they wait for is there, and give up only after a minute.
constexpr auto kPatience = testsupport::Patience::anything;

// Pumps until `done` or the patience runs out.
template <typename F>
bool pumpUntil(F done) {
  auto end = std::chrono::steady_clock::now() + kPatience;
  while (!done() && std::chrono::steady_clock::now() < end) {
    Net::pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asked once more, so a condition met by the last pump before the deadline still counts. `done`
  // must therefore bear being called repeatedly.
  return done();
}

class NetTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so Net is shut down while the server still
  // stands.
  void TearDown() override { Net::shutdown(); }
  LoopbackServer server;
};

TEST_F(NetTest, GetDeliversTheBodyOnThePump) {
  auto loader = URLLoader::create();
  std::string got;
  int calls = 0;
  loader->addEventListener(URLLoader::COMPLETE, [&](display::Event& e) {
    EXPECT_EQ(e.target, loader.get());
    got = loader->data;
    ++calls;
  });
  loader->load(URLRequest(server.url("/hello")));
  EXPECT_TRUE(loader->loading());
  EXPECT_EQ(calls, 0);  // only ever inside a pump
  ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
  EXPECT_EQ(got, "hello world");
  EXPECT_EQ(loader->status, 200);
  EXPECT_FALSE(loader->loading());
  EXPECT_EQ(Net::activeTransfers(), 0);
}

TEST_F(NetTest, PostSendsEncodedVariablesOrNoBody) {
  struct Case {
    std::optional<std::string> data;
    std::string body;
  };
  // A space becomes %20. A plus is read as a space, so "1+2" is sent as "1%202", while an escaped
  // ampersand stays %26 and does not split the variable.
  const Case cases[] = {
      {std::string("name=Sam Vimes&score=12"), "name=Sam%20Vimes&score=12"},
      {std::string("a=1+2&b=%26"), "a=1%202&b=%26"},
      {std::nullopt, ""},
  };
  for (const Case& c : cases) {
    auto loader = URLLoader::create();
    std::string got;
    loader->addEventListener(URLLoader::COMPLETE, [&](display::Event&) { got = loader->data; });
    URLRequest r(server.url("/echo"));
    r.method = "POST";
    r.data = c.data;
    loader->load(r);
    // Never waits on an empty answer: even without data, /echo returns "POST:".
    ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, "POST:" + c.body);
    EXPECT_NE(server.lastRequest().find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
  }
}

TEST_F(NetTest, ErrorsAndRefusedAddresses) {
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {"/missing", "HTTP status 404"},
      {"/big", "Response larger than 100000 bytes"},
  };
  for (const Case& c : cases) {
    auto loader = URLLoader::create();
    // Below the 300000 bytes of /big but far above the two-byte body of the 404, so each case
    // fails for its own reason.
    loader->setMaxBytes(100000);
    std::string error;
    bool completed = false;
    loader->addEventListener(URLLoader::COMPLETE, [&](display::Event&) { completed = true; });
    loader->addEventListener(IOErrorEvent::IO_ERROR,
                             [&](display::Event& e) { error = static_cast<IOErrorEvent&>(e).text; });
    loader->load(URLRequest(server.url(c.path)));
    ASSERT_TRUE(pumpUntil([&] { return !error.empty(); })) << c.path;
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(completed);
  }
  // A redirect to another scheme is not followed.
  auto redirected = URLLoader::create();
  std::string error;
  redirected->addEventListener(IOErrorEvent::IO_ERROR,
                               [&](display::Event& e) { error = static_cast<IOErrorEvent&>(e).text; });
  redirected->load(URLRequest(server.url("/to-file")));
  ASSERT_TRUE(pumpUntil([&] { return !error.empty(); }));
  EXPECT_TRUE(redirected->data.empty());
  // These are refused by load() itself with an exception, so no listener or pump is involved.
  for (const char* bad :
       {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "javascript:1", "", "http:/", "127.0.0.1/hello"}) {
    auto l = URLLoader::create();
    EXPECT_THROW(l->load(URLRequest(bad)), NetError) << bad;
  }
  EXPECT_TRUE(isWebAddress("HTTPS://example.org/"));
}

TEST_F(NetTest, ClosedLoadersReportNothing) {
  auto loader = URLLoader::create();
  int events = 0;
  loader->addEventListener(URLLoader::COMPLETE, [&](display::Event&) { ++events; });
  loader->addEventListener(IOErrorEvent::IO_ERROR, [&](display::Event&) { ++events; });
  loader->load(URLRequest(server.url("/hello")));
  loader->close();
  // Checked before any pump: close() drops the transfer at once.
  EXPECT_EQ(Net::activeTransfers(), 0);
  // A second loader shows the server did answer meanwhile.
  auto other = URLLoader::create();
  bool done = false;
  other->addEventListener(URLLoader::COMPLETE, [&](display::Event&) { done = true; });
  other->load(URLRequest(server.url("/hello")));
  ASSERT_TRUE(pumpUntil([&] { return done; }));
  EXPECT_EQ(events, 0);
}

TEST_F(NetTest, ImagesFromAnAddressAreDecoded) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = 1;
  img.height = 1;
  img.format = PNG_FORMAT_RGBA;
  uint8_t px[4] = {0x11, 0x22, 0x33, 0x44};
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call writes the image into
  // the resized vector.
  png_image_write_to_memory(&img, nullptr, &size, 0, px, 0, nullptr);
  server.png.resize(size);
  ASSERT_TRUE(png_image_write_to_memory(&img, server.png.data(), &size, 0, px, 0, nullptr));
  std::shared_ptr<bitmap::BitmapData> got;
  loadImageFromURL(server.url("/image.png"), [&](std::shared_ptr<bitmap::BitmapData> i) { got = i; });
  ASSERT_TRUE(pumpUntil([&] { return got != nullptr; }));
  EXPECT_EQ(got->width(), 1);
  // The pixel was given as R, G, B, A bytes and is read as ARGB, so the alpha 0x44 moves to the
  // front.
  EXPECT_EQ(got->getPixel32(0, 0), 0x44112233u);
  // Not an image: no callback.
  bool called = false;
  loadImageFromURL(server.url("/hello"), [&](std::shared_ptr<bitmap::BitmapData>) { called = true; });
  // No callback is expected, so the end of the transfer is what to wait for.
  pumpUntil([&] { return Net::activeTransfers() == 0; });
  EXPECT_FALSE(called);
  EXPECT_THROW(loadImageFromURL("file:///x.png", nullptr), NetError);
}

TEST(BrowserTest, OpensWebAddressesAsOneArgument) {
  std::vector<std::vector<std::string>> launched;
  // Records the argument list and starts no process.
  Browser::setLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  setReportSink([](ReportLevel, std::string_view) {});
  EXPECT_TRUE(Browser::openURL("https://example.org/a b;rm -rf ~"));
  EXPECT_FALSE(Browser::openURL("file:///etc/passwd"));
  EXPECT_FALSE(Browser::openURL("-help"));
  setReportSink(nullptr);
  ASSERT_EQ(launched.size(), 1u);
  // The space and semicolon stay inside a single argument.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/a b;rm -rf ~"}));
  // The launcher holds a reference to the local `launched`, so it must not outlast this test.
  Browser::setLauncher(nullptr);
}

TEST(BrowserTest, RealLaunchPassesTheAddressUntouched) {
  // A stand-in xdg-open first on PATH writes its arguments, one per line.
  testmedia::TempDir dir;
  {
    std::ofstream script(dir.path / "xdg-open");
    // Written under a temporary name and then renamed, so the wait below, which looks only for the
    // file's existence, cannot see half of it. "$0" is the script's path, which puts the result
    // beside it.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
              "mv \"$0.args.tmp\" \"$0.args\"\n";
  }
  std::filesystem::permissions(dir.path / "xdg-open", std::filesystem::perms::owner_all);
  // Copied into a string, since setenv may invalidate the pointer getenv returned.
  std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (dir.path.string() + ":" + oldPath).c_str(), 1);
  // A shell would expand or split this text; arriving unchanged on one line shows that none
  // interpreted it.
  const std::string url = "http://example.org/?q=$(touch x)&r=`id`;echo";
  bool ok = Browser::openURL(url);
  // Restored before the assertion, which returns from the test on failure.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(ok);
  auto argsFile = dir.path / "xdg-open.args";
  auto end = std::chrono::steady_clock::now() + kPatience;
  while (!std::filesystem::exists(argsFile) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ifstream in(argsFile);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path / "x"));
  Net::pump();  // reaps the finished launch
  Net::shutdown();
}

}  // namespace
