/*
 * Passes the game's store calls on to a plugged-in backend, with the backend, the active flag and
 * the call record in one shared static state. Calls are recorded before the flag is looked at, so
 * the record also shows those that did nothing. The flag is set only once a backend's init
 * succeeded, which is why the other calls use the pointer without a null check.
 */
#include "platform/steam/SteamWrap.h"

#include "platform/assets/Report.h"

namespace platform {
namespace {

struct State {
  std::unique_ptr<StoreBackend> backend;
  bool active = false;
  std::vector<SteamWrap::Call> calls;
};

State& st() {
  static State s;
  return s;
}

}  // namespace

bool SteamWrap::init(int appId) {
  State& s = st();
  s.calls.push_back({"init", std::to_string(appId)});
  if (s.active) return true;
  std::string reason = "no store library in this build";
  if (s.backend && s.backend->init(appId, &reason)) {
    s.active = true;
    return true;
  }
  report(ReportLevel::Info, "Running non-Steam version (" + reason + ")");
  return false;
}

bool SteamWrap::active() { return st().active; }

void SteamWrap::onEnterFrame() {
  State& s = st();
  s.calls.push_back({"onEnterFrame", ""});
  if (s.active) s.backend->runCallbacks();
}

bool SteamWrap::setAchievement(const std::string& id) {
  State& s = st();
  s.calls.push_back({"setAchievement", id});
  return s.active && s.backend->setAchievement(id);
}

bool SteamWrap::clearAchievement(const std::string& id) {
  State& s = st();
  s.calls.push_back({"clearAchievement", id});
  return s.active && s.backend->clearAchievement(id);
}

void SteamWrap::shutdown() {
  State& s = st();
  s.calls.push_back({"shutdown", ""});
  if (s.active) s.backend->shutdown();
  s.active = false;
}

void SteamWrap::setBackend(std::unique_ptr<StoreBackend> backend) {
  // The old backend is shut down while it still exists; that clears the flag, so its successor
  // stays idle until init is called.
  if (st().active) shutdown();
  st().backend = std::move(backend);
}

const std::vector<SteamWrap::Call>& SteamWrap::calls() { return st().calls; }
void SteamWrap::clearCalls() { st().calls.clear(); }

void SteamWrap::resetStatics() {
  if (st().active) shutdown();
  st().backend.reset();
  // Cleared last, so that a shutdown recorded just above goes too.
  st().calls.clear();
}

}  // namespace platform
