/*
 * Supplies the longer bodies behind the scalar maths helpers: power-of-two rounding, gradient
 * noise and spring damping. Noise reads a shuffle table built from a fixed seed, so equal inputs
 * give equal results and no call has to set anything up. Damping keeps its state in the caller's
 * velocity variable, which must be passed back unchanged on the next step. The angle version only
 * restates its target and then hands over to the plain one.
 */
#include "platform/math/Mathf.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// A fixed shuffle of 0..255 (xorshift-driven Fisher-Yates), repeated once so that corner lookups never wrap.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 512> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The remainder keeps j within 0..i, so each swap stays inside the part not yet settled
        // and the table remains a permutation.
        const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t swap = table[i];
        table[i] = table[j];
        table[j] = swap;
    }
    for (int i = 0; i < 256; ++i) table[256 + i] = table[i];
    return table;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope and curvature at both ends, which hides the
// seams between noise cells.
double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double Gradient(int hash, double x, double y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// The lattice cell index modulo 256, computed without converting a possibly huge float to int.
int LatticeIndex(double floored) {
    // Floor division keeps negatives in order: -1 gives -1 + 256 = 255, the cell just before 0.
    return static_cast<int>(floored - 256.0 * std::floor(floored / 256.0)) & 255;
}

}  // namespace

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    // Must come before the loop: doubling 2^30 would overflow int.
    if (value > (1 << 30)) throw std::out_of_range("Mathf::NextPowerOfTwo: no int power of two is that large");
    int power = 1;
    while (power < value) power <<= 1;
    return power;
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) return 1;
    const long long v = value;
    long long upper = 1;
    while (upper < v) upper <<= 1;
    const long long lower = upper == v ? upper : upper >> 1;
    // For 6 the candidates are 8 and 4, both 2 away, and <= picks 8; for 5 the distances are 3 and
    // 1, so 4 wins.
    const long long closest = (upper - v) <= (v - lower) ? upper : lower;
    if (closest > INT_MAX) throw std::out_of_range("Mathf::ClosestPowerOfTwo: the nearest power of two is 2^31");
    return static_cast<int>(closest);
}

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const double fx = std::floor(static_cast<double>(x));
    const double fy = std::floor(static_cast<double>(y));
    const int xi = LatticeIndex(fx);
    const int yi = LatticeIndex(fy);
    const double xf = x - fx;
    const double yf = y - fy;
    const double u = Fade(xf);
    const double v = Fade(yf);

    // The largest index is 255 + 255 + 1 = 511, the table's last entry.
    const int aa = kPermutation[kPermutation[xi] + yi];
    const int ab = kPermutation[kPermutation[xi] + yi + 1];
    const int ba = kPermutation[kPermutation[xi + 1] + yi];
    const int bb = kPermutation[kPermutation[xi + 1] + yi + 1];

    const double bottom = Gradient(aa, xf, yf) + u * (Gradient(ba, xf - 1.0, yf) - Gradient(aa, xf, yf));
    const double top = Gradient(ab, xf, yf - 1.0) + u * (Gradient(bb, xf - 1.0, yf - 1.0) - Gradient(ab, xf, yf - 1.0));
    const double noise = bottom + v * (top - bottom);
    return Clamp01(static_cast<float>(0.5 + 0.5 * noise));
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        currentVelocity = 0.0f;
    }
    return result;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // From 350 to 10 the difference is 20, so the spring aims at 370; the result is not wrapped
    // back below 360.
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace platform
