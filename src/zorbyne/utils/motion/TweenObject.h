#pragma once

#include <cstdint>
#include <functional>

#include "zorbyne/utils/motion/EasingFunction.h"

namespace zorbyne::utils::motion {

class TweenManager;

// One run over whole milliseconds along an easing curve. Owners create a tween
// once and restart it as often as they like; the manager only references it.
// A tween is never copied or moved (the manager's lists point at it), and its
// destructor unlinks it from the manager, so an owner may free it at any time
// except from inside one of its own callbacks.
class TweenObject {
public:
    using Callback = std::function<void()>;

    TweenObject() = default;
    TweenObject(const TweenObject&) = delete;
    TweenObject& operator=(const TweenObject&) = delete;
    virtual ~TweenObject();

    const EasingFunction* easing = nullptr;
    std::int32_t time = 0;
    std::int32_t duration = 0;
    bool active = false;
    bool paused = false;
    bool updated = false;
    bool finished = false;
    Callback onUpdate;
    Callback onComplete;

    // Starts or restarts the run; subclasses set their values first.
    void _tween(const EasingFunction* easing, std::int32_t duration);

    // One advance by the elapsed milliseconds; called by the manager.
    void update(std::int32_t elapsed);

    virtual void updateValue() {}

    TweenObject& doOnUpdate(Callback callback);
    TweenObject& doOnComplete(Callback callback);

protected:
    // time / duration as doubles, for the value mix of the subclasses.
    double fraction() const;
    // The curve, falling back to linear for a tween advanced before any start.
    const EasingFunction& curve() const;

private:
    friend class TweenManager;

    void runCallback(Callback& slot, std::uint32_t& generation);

    // Manager bookkeeping: slot in the active list (-1 when not listed), how
    // often the finished list holds this tween, and the walk that last saw it.
    std::int32_t activeIndex_ = -1;
    std::int32_t finishedEntries_ = 0;
    std::uint64_t walkStamp_ = 0;
    // Bumped by doOnUpdate/doOnComplete, so a callback that replaces itself
    // is not put back after it returns.
    std::uint32_t updateGeneration_ = 0;
    std::uint32_t completeGeneration_ = 0;
};

} // namespace zorbyne::utils::motion
