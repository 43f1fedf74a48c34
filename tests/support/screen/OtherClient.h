// Another client of a test's X server, which writes the desktop's properties as any
// client of a desktop may, true or not, and as a window manager that ended leaves them
// behind: the work area and the current desktop on the root window, a window manager's
// check window, and the frame a window manager tells a window it will put around it. It
// holds connections of its own, so that what it does from threads of its own (a
// property rewritten every millisecond, requests answered as they come) never crosses
// the screen's own client. Xlib stays in the .cpp.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;

namespace testsupport {

class OtherClient {
 public:
  // Of the X server on that display (":N").
  explicit OtherClient(const std::string& display);
  ~OtherClient();
  OtherClient(const OtherClient&) = delete;
  OtherClient& operator=(const OtherClient&) = delete;

  bool connected() const { return display_ != nullptr; }
  // The root window's id.
  unsigned long root() const;
  // A property of the root window of that type ("CARDINAL", "WINDOW", "ATOM", "INTEGER")
  // and format (8, 16 or 32) with these items, in by the time this returns.
  void setRootProperty(const std::string& name, const std::string& type, int format,
                       const std::vector<long>& items) const;
  // From now until the client goes, the root's property rewritten every millisecond with
  // each of the values in turn (32-bit items of that type).
  void keepRewriting(const std::string& name, const std::string& type, std::vector<std::vector<long>> values);
  // Stands in for a window manager that tells a window its frame before it shows: the
  // root names a check window of the client's that names itself, says that the manager
  // answers a request for the frame, and each request, from now until the client goes, is
  // answered with these sides (left, right, top, bottom) on the window it names. Nothing
  // else of a manager's is done: windows show where they ask.
  void answerFrameRequests(const std::array<long, 4>& sides);

 private:
  // A connection of its own for a thread, which then has it alone; null when none.
  _XDisplay* connection() const;

  std::string name_;
  _XDisplay* display_ = nullptr;
  std::atomic<bool> ending_{false};
  std::vector<std::thread> threads_;
};

}  // namespace testsupport
