#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorbyne::utils {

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
    template <class T, class A>
    static void anchorTo(T& object, const A& anchor, double dist = 0) {
        double px = object.x - anchor.x, py = object.y - anchor.y;
        double len = std::sqrt(px * px + py * py);
        if (dist < len) rescale(px, py, len, dist);
        object.x = anchor.x + px;
        object.y = anchor.y + py;
    }
    template <class T>
    static void stepTowards(T& object, double x, double y, double dist = 1) {
        double px = x - object.x, py = y - object.y;
        double len = std::sqrt(px * px + py * py);
        if (dist >= len) {
            object.x = x;
            object.y = y;
            return;
        }
        rescale(px, py, len, dist);
        object.x += px;
        object.y += py;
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
    // Rescales (px, py) of length len to length to, keeping its direction.
    static void rescale(double& px, double& py, double len, double to) {
        if (len > 0) {
            px = px / len * to;
            py = py / len * to;
        }
    }
};

} // namespace zorbyne::utils
