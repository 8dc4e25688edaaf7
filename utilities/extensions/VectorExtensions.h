#pragma once
// Component-wise vector operations and angle conversions that the game calls as if they were
// members of the vector types. Each returns a new vector.
//
// Angles: the headings normalise their vector first (a vector of length 1e-5 or less counts as
// zero, which yields 0). GetAngleFromVectorFloat is the heading in the x-z plane from +z towards
// +x in [0, 360); GetAngleFromVector the angle in the x-y plane from +x towards +y in whole
// degrees in [0, 360], rounded half to even (359.6 gives 360, 22.5 gives 22);
// GetAngleFromVector180 the same in [-180, 180]. Rotations turn about the z axis, positive from
// +x towards +y.
#include "platform/math/Math.h"

struct Vector2Extension {
    static platform::Vector2 SetX(platform::Vector2 v, float x) { return {x, v.y}; }
    static platform::Vector2 SetY(platform::Vector2 v, float y) { return {v.x, y}; }
    static platform::Vector2 AddX(platform::Vector2 v, float d) { return {v.x + d, v.y}; }
    static platform::Vector2 AddY(platform::Vector2 v, float d) { return {v.x, v.y + d}; }
    static bool ApproxEq(platform::Vector2 a, platform::Vector2 b, float sigma);
    // A random float between v.x and v.y, both included (the engine generator).
    static float RandomInRange(platform::Vector2 v);
};

struct Vector3Extension {
    static platform::Vector2 GetXZ(platform::Vector3 v) { return {v.x, v.z}; }
    static platform::Vector3 Get0YZ(platform::Vector3 v) { return {0, v.y, v.z}; }
    static platform::Vector3 GetX0Z(platform::Vector3 v) { return {v.x, 0, v.z}; }
    static platform::Vector3 GetXY0(platform::Vector3 v) { return {v.x, v.y, 0}; }
    static platform::Vector3 SetX(platform::Vector3 v, float x) { return {x, v.y, v.z}; }
    static platform::Vector3 SetY(platform::Vector3 v, float y) { return {v.x, y, v.z}; }
    static platform::Vector3 SetZ(platform::Vector3 v, float z) { return {v.x, v.y, z}; }
    static platform::Vector3 AddX(platform::Vector3 v, float d) { return {v.x + d, v.y, v.z}; }
    static platform::Vector3 AddY(platform::Vector3 v, float d) { return {v.x, v.y + d, v.z}; }
    static platform::Vector3 AddZ(platform::Vector3 v, float d) { return {v.x, v.y, v.z + d}; }
    static bool ApproxEq(platform::Vector3 a, platform::Vector3 b, float sigma = 0.001f);
    // (cos r, sin r, 0) with r = degrees x 0.017453292.
    static platform::Vector3 GetVectorFromAngle(int degrees);
    static float GetAngleFromVectorFloat(platform::Vector3 v);
    static int GetAngleFromVector(platform::Vector3 v);
    static int GetAngleFromVector180(platform::Vector3 v);
    static platform::Vector3 ApplyRotationToVector(platform::Vector3 v, float degrees);
    // Turns by the x-z heading of the direction (GetAngleFromVectorFloat).
    static platform::Vector3 ApplyRotationToVector(platform::Vector3 v, platform::Vector3 direction);
};
