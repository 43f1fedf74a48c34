// Script calls that reach outside the game: quitting, the browser, web requests.
#include <exception>

#include "platform/app/Application.h"
#include "platform/net/Net.h"
#include "runtime/Convert.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::behavior {

using runtime::Dynamic;
using utils::Log;

namespace {

// The loader's "complete" listener: hands the body to the script's function, guarded.
platform::display::EventListener completionListener(const Dynamic& onComplete) {
  // The callback is captured by value, since the response arrives after the registering call has
  // returned.
  return [onComplete](platform::display::Event& e) {
    // The loader is taken from the event instead of being captured, so the listener does not hold
    // a reference to the very loader that holds it. A target of another type gives an empty body.
    auto* loader = dynamic_cast<platform::URLLoader*>(e.target);
    std::string body = loader ? loader->data : std::string();
    try {
      if (onComplete.isNull()) {
        Script::defaultURLHandler(body);
      } else {
        onComplete.call({Dynamic(body)});
      }
    } catch (const std::exception& err) {
      Log::fullError(err.what(), err);
    }
  };
}

// Catches only what load throws while starting; the caller carries on as if the call had worked,
// with the failure in the log.
void start(const std::shared_ptr<platform::URLLoader>& loader, const platform::URLRequest& request) {
  try {
    loader->load(request);
  } catch (const std::exception& e) {
    Log::fullError("Cannot open URL.", e);
  }
}

}  // namespace

void Script::exitGame() {
  if (auto* app = platform::app::Application::current()) app->quit();
}

void Script::openURLInBrowser(const std::string& url) { platform::Browser::openURL(url); }

void Script::visitURL(const std::string& url, const Dynamic& onComplete) {
  auto loader = platform::URLLoader::create();
  // The listener is attached before the load starts, so a completion cannot be missed.
  loader->addEventListener(platform::URLLoader::COMPLETE, completionListener(onComplete));
  start(loader, platform::URLRequest(url));
}

void Script::postToURL(const std::string& url, const Dynamic& variables, const Dynamic& onComplete) {
  platform::URLRequest request(url);
  request.method = "POST";
  // Null variables leave the request's data unset; otherwise their text is parsed as URL variables
  // and written out again.
  if (!variables.isNull()) {
    request.data = platform::URLVariables(runtime::toText(variables)).toString();
  }
  auto loader = platform::URLLoader::create();
  loader->addEventListener(platform::URLLoader::COMPLETE, completionListener(onComplete));
  // Closes the request after 500 ms of game steps, finished or not.
  Dynamic closer(runtime::makeFunction(
      [loader](const runtime::Args&) {
        loader->close();
        return Dynamic();
      },
      1));
  // The closer is queued before the request starts and holds the loader, keeping it alive while
  // the task exists. This call needs an engine, unlike visitURL.
  runtime::notNull(engine).addTask(std::make_shared<TimedTask>(closer, 500, false, nullptr));
  start(loader, request);
}

void Script::defaultURLHandler(const std::string& body) { Log::info("Visited URL: " + body); }

void Script::simpleTweet(const std::string& message, const std::string& url) {
  // Message and address are joined with a space and encoded as one value, so characters such as &
  // in either cannot split the query.
  platform::Browser::openURL(tweetPageHost + "/home?status=" + platform::urlEncode(message + " " + url));
}

}  // namespace zorbyne::behavior
