#pragma once
// The store platform's wrapper: start-up, per-frame callbacks and
// achievements. The store's own library is not part of this build; a backend
// can be plugged in, and without one every call does nothing and the game
// runs on. Every call is recorded so tests can see what the game asked for.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  // False, with the reason, when the store cannot start.
  virtual bool init(int appId, std::string* reason) = 0;
  virtual void runCallbacks() = 0;
  virtual bool setAchievement(const std::string& id) = 0;
  virtual bool clearAchievement(const std::string& id) = 0;
  virtual void shutdown() = 0;
};

class SteamWrap {
 public:
  // Starts the store. Without a backend, or when it fails, logs
  // "Running non-Steam version (" + reason + ")" and stays inactive.
  static bool init(int appId);
  static bool active();
  // Once per frame, on the game thread.
  static void onEnterFrame();
  // False (nothing done) while inactive.
  static bool setAchievement(const std::string& id);
  static bool clearAchievement(const std::string& id);
  static void shutdown();

  static void setBackend(std::unique_ptr<StoreBackend> backend);

  struct Call {
    std::string op;   // "init", "onEnterFrame", "setAchievement", "clearAchievement", "shutdown"
    std::string arg;  // app id or achievement id
    bool operator==(const Call&) const = default;
  };
  static const std::vector<Call>& calls();
  static void clearCalls();
  // Shuts down, drops the backend and the record.
  static void resetStatics();
};

}  // namespace platform
