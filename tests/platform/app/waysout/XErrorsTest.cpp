// The server's refusal of a request on the game window's connection stops the platform
// loop once its frame has ended, with code 3; a refusal on another connection of the
// process (here the test's own client of the server) goes to the handler that was in
// place before, and stops nothing. While the window is made, a fault once the server
// has closed a connection to it ends the process as a lost connection does; any other
// fault as it would have without.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/waysout/XErrors.h"
#include "platform/display/Stage.h"
#include "support/screen/ProcessScreen.h"

namespace {

using platform::app::Application;
using platform::app::XErrors;
using testsupport::VirtualScreen;

// No window of the server has this id: a request on it is refused.
constexpr VirtualScreen::WindowId kNoWindow = 0x1;

TEST(XErrors, ARefusalOnTheGameWindowStopsTheLoopAfterItsFrame) {
  auto onX = testsupport::ProcessScreen::onX(640, 480);
  ASSERT_TRUE(onX.ready()) << onX.error();
  VirtualScreen& screen = *onX.screen();
  int code = -1, frames = 0, destroyedAt = 0;
  bool refusedByTheTestsClient = true;
  {
    Application app;
    platform::app::WindowAttributes attributes;
    attributes.width = 320;
    attributes.height = 240;
    auto* window = app.createWindow(attributes);
    ASSERT_TRUE(window->noPicture().empty()) << window->noPicture();
    window->stage()->addEventListener(platform::display::Event::ENTER_FRAME, [&](platform::display::Event&) {
      ++frames;
      if (destroyedAt) return;
      screen.destroy(kNoWindow);
      refusedByTheTestsClient = XErrors::refused();
      if (const VirtualScreen::WindowId shown = screen.windowOf(getpid())) {
        screen.destroy(shown);
        destroyedAt = frames;
      } else if (frames > 600) {
        app.quit(0);
      }
    });
    code = app.exec();
  }
  ASSERT_GT(destroyedAt, 0) << "the window never showed";
  EXPECT_FALSE(refusedByTheTestsClient);
  EXPECT_EQ(code, 3);
  // The frame that drew on the destroyed window was the last.
  EXPECT_LE(frames, destroyedAt + 1);
}

// A connection of the test's own to a listener at an abstract name where an X server's
// local socket would be, whose other end the test closes when it likes: a server that
// ends, as the guard sees it.
class ServerConnection {
 public:
  ServerConnection() {
    const std::string name = "/tmp/.X11-unix/X-skv-" + std::to_string(getpid());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    client_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    connected_ = bind(listener_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                 listen(listener_, 1) == 0 &&
                 connect(client_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                 (server_ = accept(listener_, nullptr, nullptr)) >= 0;
  }
  ~ServerConnection() {
    for (int fd : {server_, client_, listener_})
      if (fd >= 0) close(fd);
  }
  bool connected() const { return connected_; }
  void serverEnds() {
    close(server_);
    server_ = -1;
  }

 private:
  int listener_ = -1, client_ = -1, server_ = -1;
  bool connected_ = false;
};

TEST(XErrorsDeathTest, AFaultWhileTheWindowIsMadeAfterTheServerEndedIsTheLostConnection) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("DISPLAY", ":skv", 1);
        ServerConnection connection;
        if (!connection.connected()) std::_Exit(99);
        const XErrors::LostServerFaults lost;
        connection.serverEnds();
        std::raise(SIGSEGV);
      },
      testing::ExitedWithCode(4), "^The connection to the X server :skv was lost. The game ends.\n$");
}

// A child that ends by a fault leaves no core image in the test's folder.
void noCore() { prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); }

// The program's own fault, the connection open: as without the guard, by the signal where
// nothing else takes it (the sanitizers' handler takes it in their build, and reports it).
bool endsAsTheFaultItself(int status) {
#ifdef __SANITIZE_ADDRESS__
  return WIFEXITED(status) && WEXITSTATUS(status) != 4 && WEXITSTATUS(status) != 99;
#else
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV;
#endif
}

TEST(XErrorsDeathTest, AnyOtherFaultWhileTheWindowIsMadeIsTheProgramsOwn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ServerConnection connection;
        if (!connection.connected()) std::_Exit(99);
        const XErrors::LostServerFaults lost;
        // A fault met, as the driver's would be (a null the compiler cannot see), then
        // one sent.
        noCore();
        *reinterpret_cast<volatile int*>(std::getenv("SKV_NO_SUCH_VARIABLE")) = 1;
      },
      endsAsTheFaultItself, "");
  EXPECT_EXIT(
      {
        ServerConnection connection;
        if (!connection.connected()) std::_Exit(99);
        const XErrors::LostServerFaults lost;
        noCore();
        std::raise(SIGSEGV);
      },
      endsAsTheFaultItself, "");
}

}  // namespace
