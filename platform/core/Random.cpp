/*
 * Produces random draws from one shared state: four generator words and two queues of scripted
 * values. NextUInt advances the words, while NextFloat01 and the integer Range scale its output
 * for the shape and rotation helpers and for callers. A queued value is used first and leaves the
 * words unadvanced.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace platform {
namespace {

struct RandomState {
    uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
    std::deque<float> floats;
    std::deque<int> ints;
};
RandomState g;

}  // namespace

void Random::InitState(uint32_t seed) {
    // Seeding as the usual xorshift128 set-up: each word from the previous by a Knuth multiplier.
    g.x = seed;
    // The + 1 keeps the words from all being zero, a state that yields only zeros: seed 0 gives y
    // = 1.
    g.y = g.x * 1812433253u + 1u;
    g.z = g.y * 1812433253u + 1u;
    g.w = g.z * 1812433253u + 1u;
    ClearScript();
}

uint32_t Random::NextUInt() {
    uint32_t t = g.x ^ (g.x << 11);
    g.x = g.y;
    g.y = g.z;
    g.z = g.w;
    g.w = g.w ^ (g.w >> 19) ^ t ^ (t >> 8);
    return g.w;
}

float Random::NextFloat01() {
    if (!g.floats.empty()) {
        float v = g.floats.front();
        g.floats.pop_front();
        return v;
    }
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // A scripted value is returned as it is, before the bounds are looked at.
    if (!g.ints.empty()) {
        int v = g.ints.front();
        g.ints.pop_front();
        return v;
    }
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span can exceed int. For Range(-2, 3) the span is 5, so a draw of
    // 13 gives -2 + 3 = 1.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = NextFloat01();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() {
    return NextFloat01();
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 2.0f * Mathf::PI;
    // The root spreads points evenly by area: 0.25 gives radius 0.5, which encloses a quarter of
    // the disc.
    float radius = std::sqrt(value());
    return Vector2(std::cos(angle) * radius, std::sin(angle) * radius);
}

Vector3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 2.0f * Mathf::PI;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}

Vector3 Random::insideUnitSphere() {
    return onUnitSphere() * std::cbrt(value());
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

void Random::ScriptFloats(std::initializer_list<float> values) {
    g.floats.insert(g.floats.end(), values);
}
void Random::ScriptInts(std::initializer_list<int> values) {
    g.ints.insert(g.ints.end(), values);
}
void Random::ClearScript() {
    g.floats.clear();
    g.ints.clear();
}

}  // namespace platform
