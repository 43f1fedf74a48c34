#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "zorbyne/utils/motion/EasingFunctions.h"

namespace zorbyne::utils::motion {

// The table of shared easing instances. Code names a curve by its static;
// the by-name lookup serves reflection only.
class Easing {
public:
    Easing() = delete;

    static constexpr std::size_t COUNT = 45;

    static const Linear* const linear;
    static const SineIn* const sineIn;
    static const SineOut* const sineOut;
    static const SineInOut* const sineInOut;
    static const SineOutIn* const sineOutIn;
    static const QuadIn* const quadIn;
    static const QuadOut* const quadOut;
    static const QuadInOut* const quadInOut;
    static const QuadOutIn* const quadOutIn;
    static const CubicIn* const cubicIn;
    static const CubicOut* const cubicOut;
    static const CubicInOut* const cubicInOut;
    static const CubicOutIn* const cubicOutIn;
    static const QuartIn* const quartIn;
    static const QuartOut* const quartOut;
    static const QuartInOut* const quartInOut;
    static const QuartOutIn* const quartOutIn;
    static const QuintIn* const quintIn;
    static const QuintOut* const quintOut;
    static const QuintInOut* const quintInOut;
    static const QuintOutIn* const quintOutIn;
    static const ExpoIn* const expoIn;
    static const ExpoOut* const expoOut;
    static const ExpoInOut* const expoInOut;
    static const ExpoOutIn* const expoOutIn;
    static const CircIn* const circIn;
    static const CircOut* const circOut;
    static const CircInOut* const circInOut;
    static const CircOutIn* const circOutIn;
    static const BounceIn* const bounceIn;
    static const BounceOut* const bounceOut;
    static const BounceInOut* const bounceInOut;
    static const BounceOutIn* const bounceOutIn;
    static const BackIn* const backIn;
    static const BackOut* const backOut;
    static const BackInOut* const backInOut;
    static const BackOutIn* const backOutIn;
    static const ElasticIn* const elasticIn;
    static const ElasticOut* const elasticOut;
    static const ElasticInOut* const elasticInOut;
    static const ElasticOutIn* const elasticOutIn;
    static const WarpOut* const warpOut;
    static const WarpIn* const warpIn;
    static const WarpInOut* const warpInOut;
    static const WarpOutIn* const warpOutIn;

    // The static names in table order, and the instances in the same order.
    static const std::array<std::string_view, COUNT>& names();
    static const std::array<const EasingFunction*, COUNT>& all();

    // Exact, case-sensitive static name ("quadInOut"); null for anything else.
    static const EasingFunction* byName(std::string_view name);
};

} // namespace zorbyne::utils::motion
