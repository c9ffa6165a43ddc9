/*
 * Converts Euler angles to quaternions and back. The two functions are a pair: a change of axis
 * order in one must be made in the other.
 */
#include "engine/core/Math.h"

namespace Engine::Math {

Quaternion Euler(const Vector3& degrees) {
    const Quaternion qx = glm::angleAxis(degrees.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(degrees.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(degrees.z * Deg2Rad, Vector3(0, 0, 1));
    // The rightmost factor acts first.
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler() for the y-x-z composition.
    const glm::mat3 m = glm::mat3_cast(q);
    float x, y, z;
    // glm indexes by column, then row; this element is minus the sine of x.
    const float sx = -m[2][1];
    // Near x = 90 degrees, y and z turn about the same axis, so y takes the whole turn and z is 0.
    if (sx > 0.99999f) {
        x = glm::half_pi<float>();
        y = std::atan2(m[1][0], m[0][0]);
        z = 0;
    } else if (sx < -0.99999f) {
        x = -glm::half_pi<float>();
        y = std::atan2(-m[1][0], m[0][0]);
        z = 0;
    } else {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) {
            deg += 360.0f;
        }
        // A tiny negative angle such as -0.0001 wraps to 359.9999, which should read as 0.
        if (deg >= 359.9995f) {
            deg = 0;
        }
        return deg;
    };
    return {wrap(x * Rad2Deg), wrap(y * Rad2Deg), wrap(z * Rad2Deg)};
}

} // namespace Engine::Math
