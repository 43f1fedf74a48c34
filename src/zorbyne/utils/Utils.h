#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorbyne::utils {

// The scratch geometry and sound-transform objects of the utilities. Plain
// x/y (and width/height, volume/pan) records with the field names of the
// platform's point, rectangle and sound transform.
struct UtilsPoint {
    double x = 0, y = 0;
};
struct UtilsRect {
    double x = 0, y = 0, width = 0, height = 0;
};
struct UtilsSoundTransform {
    double volume = 1, pan = 0;
};

// Static helpers used all over the engine and by the scripts. Never instantiated.
class Utils {
public:
    Utils() = delete;

    // ---- constants ----
    static constexpr int32_t INTEGER_MAX = 100000000;
    static constexpr double NUMBER_MAX_VALUE = 1.79769313486231e+308;
    static constexpr uint32_t blackColor = 0xFF000000u;
    // Both rest on pi truncated to 3.1415926535897; the angle helpers use exactly these.
    static constexpr double DEG = 57.29577951308402;
    static constexpr double RAD = 0.01745329251994278;

    // ---- statics; resetStatics() recreates them for a game reload ----
    // Shared scratch objects: a borrower may use them only until it returns.
    // Nothing writes zero, which stays at (0, 0).
    static std::shared_ptr<UtilsPoint> point, point2, zero;
    static std::shared_ptr<UtilsRect> rect;
    static std::shared_ptr<UtilsPoint> camera;
    static std::shared_ptr<UtilsSoundTransform> _soundTransform;
    static double _volume, _pan, _time;

    static double get_volume() { return _volume; }
    static double get_pan() { return _pan; }
    // Below 0 becomes 0; no upper limit. Only a change reaches _soundTransform.
    static double set_volume(double v);
    // Clamped to [-1, 1]. Only a change reaches _soundTransform.
    static double set_pan(double v);
    static double set_time(double v);
    // Seconds since the previous timeFlag (since start for the first call).
    static double timeFlag();
    static void setCamera(double x = 0, double y = 0);
    static void resetCamera();
    static std::string printCallstackIfAvailable();
    static std::string printExceptionstackIfAvailable();
    static void resetStatics();

    // The millisecond timer timeFlag reads; replaceable so tests can drive time.
    static std::function<double()> timer;

    // ---- numbers ----
    static int32_t sign(double value);
    static double approach(double value, double target, double amount);
    static double lerp(double a, double b, double t = 1);
    // Bounds given the wrong way round swap roles.
    static double clamp(double value, double min, double max);
    static double scale(double value, double min, double max, double min2, double max2);
    static double scaleClamp(double value, double min, double max, double min2, double max2);

    // ---- geometry ----
    static double distance(double x1, double y1, double x2 = 0, double y2 = 0);
    static double distanceSquared(double x1, double y1, double x2 = 0, double y2 = 0);
    static double distanceRects(double x1, double y1, double w1, double h1,
                                double x2, double y2, double w2, double h2);
    static double distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh);
    // Degrees in [0, 360), screen orientation (+y is down).
    static double angle(double x1, double y1, double x2, double y2);

    // Movers for any object with numeric x and y members.
    template <class T>
    static void angleXY(T& object, double angleDeg, double length = 1, double x = 0, double y = 0) {
        double a = angleDeg * RAD;
        object.x = x + std::cos(a) * length;
        object.y = y + std::sin(a) * length;
    }
    template <class T, class A>
    static void rotateAround(T& object, const A& anchor, double angleDeg = 0, bool relative = true) {
        if (relative) angleDeg += angle(anchor.x, anchor.y, object.x, object.y);
        double d = distance(anchor.x, anchor.y, object.x, object.y);
        double a = angleDeg * RAD;
        object.x = anchor.x + std::cos(a) * d;
        object.y = anchor.y + std::sin(a) * d;
    }
    // anchorTo and stepTowards keep their intermediate vector in the scratch point.
    template <class T, class A>
    static void anchorTo(T& object, const A& anchor, double dist = 0) {
        UtilsPoint& p = *point;
        p.x = object.x - anchor.x;
        p.y = object.y - anchor.y;
        if (dist < length(p)) rescale(p, dist);
        object.x = anchor.x + p.x;
        object.y = anchor.y + p.y;
    }
    template <class T>
    static void stepTowards(T& object, double x, double y, double dist = 1) {
        UtilsPoint& p = *point;
        p.x = x - object.x;
        p.y = y - object.y;
        if (dist >= length(p)) {
            object.x = x;
            object.y = y;
            return;
        }
        rescale(p, dist);
        object.x += p.x;
        object.y += p.y;
    }
    template <class T>
    static void clampInRect(T& object, double x, double y, double width, double height, double padding = 0) {
        object.x = clamp(object.x, x + padding, x + width - padding);
        object.y = clamp(object.y, y + padding, y + height - padding);
    }

    // ---- colours: 24-bit 0xRRGGBB, 32-bit 0xAARRGGBB ----
    static int32_t getColorRGB(int32_t r = 0, int32_t g = 0, int32_t b = 0);
    static int32_t getRed(int32_t colour);
    static int32_t getGreen(int32_t colour);
    static int32_t getBlue(int32_t colour);
    static int32_t convertColor(int32_t colour);
    static int32_t colorLerp(int32_t fromColor, int32_t toColor, double t = 1);

    // ---- built-in resources ----
    static std::string getFlatName(const std::string& path);
    // Empty optional when no resource has the path's flat name.
    static std::optional<std::string> getConfigText(const std::string& path);
    static std::optional<std::vector<uint8_t>> getConfigBytes(const std::string& path);

private:
    static double length(const UtilsPoint& p) { return std::sqrt(p.x * p.x + p.y * p.y); }
    // To length `to`, keeping the direction; a zero vector stays zero.
    static void rescale(UtilsPoint& p, double to) {
        double len = length(p);
        if (len == 0) return;
        double f = to / len;
        p.x *= f;
        p.y *= f;
    }
};

} // namespace zorbyne::utils
