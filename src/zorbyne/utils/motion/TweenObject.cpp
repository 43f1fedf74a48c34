#include "zorbyne/utils/motion/TweenObject.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace zorbyne::utils::motion {

namespace {

void reportCallbackError(const char* what) {
    std::fprintf(stderr, "Error in tween callback: %s\n", what);
}

// Times are 32-bit and wrap like the rest of the engine's integers.
std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

TweenObject::~TweenObject() { TweenManager::forget(*this); }

void TweenObject::_tween(const EasingFunction* easing, std::int32_t duration) {
    this->easing = easing != nullptr ? easing : Easing::linear;
    this->duration = duration;
    // Registered only when not listed yet: a restart from inside the tween's own
    // completion (its active flag already cleared) must not list it twice, and
    // a tween left flagged active by a reset still gets its entry back.
    if (activeIndex_ < 0) TweenManager::markActive(*this);
    time = 0;
    active = true;
    paused = false;
    updated = false;
    finished = false;
    if (this->duration == 0) {
        this->duration = 1;
        TweenManager::finish(*this);
    }
}

void TweenObject::update(std::int32_t elapsed) {
    if (paused) return;
    time = wrapAdd(time, elapsed);
    if (time > duration) time = duration;
    updateValue();
    updated = true;
    if (time == duration) {
        active = false;
        finished = true;
        runCallback(onUpdate, updateGeneration_);
        runCallback(onComplete, completeGeneration_);
    } else {
        runCallback(onUpdate, updateGeneration_);
    }
}

TweenObject& TweenObject::doOnUpdate(Callback callback) {
    onUpdate = std::move(callback);
    ++updateGeneration_;
    return *this;
}

TweenObject& TweenObject::doOnComplete(Callback callback) {
    onComplete = std::move(callback);
    ++completeGeneration_;
    return *this;
}

double TweenObject::fraction() const {
    return static_cast<double>(time) / static_cast<double>(duration);
}

const EasingFunction& TweenObject::curve() const {
    return easing != nullptr ? *easing : *Easing::linear;
}

void TweenObject::runCallback(Callback& slot, std::uint32_t& generation) {
    if (!slot) return;
    // The callable is moved out for the call so that a callback replacing or
    // clearing itself does not destroy the function that is running.
    Callback running = std::move(slot);
    slot = nullptr;
    const std::uint32_t before = generation;
    ++TweenManager::callbackDepth();
    try {
        running();
    } catch (const std::exception& e) {
        reportCallbackError(e.what());
    } catch (...) {
        reportCallbackError("unknown error");
    }
    --TweenManager::callbackDepth();
    if (generation == before && !slot) slot = std::move(running);
}

} // namespace zorbyne::utils::motion
