/*
 * Writes a small glTF model to the host's data folder and checks the animation clips loaded from
 * it. The float table is packed as base64 into a data URI, so the offsets, counts and node numbers
 * in the JSON must stay in step with the table. One test evaluates single curves, one samples a
 * clip on matching scene objects, and one feeds files that must give no clips and an error.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/animation/Animation.h"
#include "platform/animation/GltfAnimations.h"
#include "tests/platform/animation/AnimationTestSupport.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Encodes the floats as they lie in memory. glTF buffers are little-endian, so the result is right
// on a little-endian machine.
std::string Base64(const std::vector<float>& floats) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> bytes(floats.size() * 4);
    std::memcpy(bytes.data(), floats.data(), bytes.size());
    std::string out;
    // Three bytes become four digits. The table's 34 floats are 136 bytes, which is 45 full groups
    // and one byte over, so the text ends in two '=' signs.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes past the end count as zero here; the checks below then write '=' for the digits
        // that would hold nothing but such padding.
        uint32_t n =
            bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// Two key times; a translation (linear), a rotation (stepped, its second key stored on the far side
// of the quaternion sphere) and a scale (cubic spline: in tangent, value, out tangent per key).
const std::vector<float> kData = {
    0, 1,  // times, offset 0
    1, 2,
    3, 3,
    2, 1,  // translations, offset 8
    0, 0,
    0, 1,
    0, -0.70710678f,
    0, -0.70710678f,  // rotations, offset 32
    0, 0,
    0, 1,
    1, 1,
    2, 0,
    0,  // scale key 0, offset 64
    0, 0,
    0, 2,
    1, 1,
    0, 0,
    0,  // scale key 1
};

// The parameter is pasted in as the count of accessor 3, the scale data. Six fits a cubic spline:
// two keys of three VEC3 elements, 72 bytes from offset 64, ending exactly at byte 136. Node 2 and
// the second animation have no name, so the loader has to make up "Node2" and "Animation1" from
// their indices.
std::string Model(const std::string& extraAccessorCount = "6") {
    return R"({
      "asset": { "version": "2.0" },
      "scene": 0, "scenes": [ { "nodes": [0, 2] } ],
      "nodes": [ { "name": "Root", "children": [1] }, { "name": "Arm" }, {} ],
      "buffers": [ { "byteLength": 136, "uri": "data:application/octet-stream;base64,)" +
           Base64(kData) + R"(" } ],
      "bufferViews": [ { "buffer": 0, "byteLength": 136 } ],
      "accessors": [
        { "bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 2, "type": "SCALAR" },
        { "bufferView": 0, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "VEC3" },
        { "bufferView": 0, "byteOffset": 32, "componentType": 5126, "count": 2, "type": "VEC4" },
        { "bufferView": 0, "byteOffset": 64, "componentType": 5126, "count": )" +
           extraAccessorCount + R"(, "type": "VEC3" } ],
      "animations": [
        { "name": "Wave",
          "samplers": [ { "input": 0, "output": 1 }, { "input": 0, "output": 2, "interpolation": "STEP" },
                        { "input": 0, "output": 3, "interpolation": "CUBICSPLINE" } ],
          "channels": [ { "sampler": 0, "target": { "node": 1, "path": "translation" } },
                        { "sampler": 1, "target": { "node": 0, "path": "rotation" } },
                        { "sampler": 2, "target": { "node": 2, "path": "scale" } } ] },
        { "samplers": [ { "input": 0, "output": 1 } ],
          "channels": [ { "sampler": 0, "target": { "node": 2, "path": "translation" } } ] } ]
    })";
}

// Gives null when no curve has this path and property. The pointer leads into the clip's curves,
// so it must not be used once the clip is gone.
const ClipCurve* FindCurve(const AnimationClip& clip, const std::string& path, const std::string& property) {
    for (const auto& c : clip.curves())
        if (c.path == path && c.property == property) return &c;
    return nullptr;
}

struct Gltf : ::testing::Test {
    TestHost host;
    Gltf() { RegisterAnimationTestTypes(); }
};

TEST_F(Gltf, NodeAnimationsBecomeClips) {
    WriteFile(host.dataDir() / "model.gltf", Model());
    std::string error;
    auto clips = LoadClipsFromGltf(host.dataDir() / "model.gltf", error);
    ASSERT_EQ(clips.size(), 2u) << error;
    const AnimationClip& wave = *clips[0];
    EXPECT_EQ(wave.name(), "Wave");
    EXPECT_EQ(clips[1]->name(), "Animation1");
    EXPECT_EQ(wave.length(), 1.0f);
    // One curve per component: three for the translation, four for the quaternion, three for the
    // scale.
    EXPECT_EQ(wave.curves().size(), 3u + 4u + 3u);

    struct Case {
        const char* path;
        const char* property;
        float time;
        float expected;
    } cases[] = {
        {"Root/Arm", "localPosition.x", 0.5f, -2.0f},  // mirrored across x
        {"Root/Arm", "localPosition.z", 0.5f, 2.0f},
        {"Root", "localRotation.w", 0.5f, 1.0f},          // stepped: holds the first key
        {"Root", "localRotation.y", 1.0f, -0.70710678f},  // far key brought to the near side, then mirrored
        {"Root", "localRotation.w", 1.0f, 0.70710678f},
        {"Node2", "localScale.x", 0.5f, 1.75f},  // cubic spline with the file's tangents
        {"Node2", "localScale.y", 0.5f, 1.0f},
    };
    // Arm's x runs from 1 to 3, so it is 2 halfway and -2 once mirrored. Root's second key has a
    // negative dot product with the first, so it is negated to y 0.707, w 0.707, and mirroring
    // then turns y to -0.707. Node2's x halfway is 0.5 * 1 + 0.125 * 2 + 0.5 * 2 = 1.75, the
    // middle term coming from the first key's out tangent.
    for (const Case& c : cases) {
        const ClipCurve* curve = FindCurve(wave, c.path, c.property);
        ASSERT_NE(curve, nullptr) << c.path << " " << c.property;
        EXPECT_NEAR(curve->curve.Evaluate(c.time), c.expected, 1e-5f) << c.path << " " << c.property;
    }
}

TEST_F(Gltf, ClipPathsFindTheModelsObjects) {
    WriteFile(host.dataDir() / "model.gltf", Model());
    std::string error;
    auto clips = LoadClipsFromGltf(host.dataDir() / "model.gltf", error);
    ASSERT_FALSE(clips.empty()) << error;
    auto model = SceneObject::Create("model");
    auto root = SceneObject::Create("Root");
    auto arm = SceneObject::Create("Arm");
    // Clip paths start below the object that carries the Animation, so "model" is no part of
    // "Root/Arm". The clip also drives Node2, which has no object here, and Arm must move all the
    // same.
    root->transform().SetParent(&model->transform(), false);
    arm->transform().SetParent(&root->transform(), false);
    auto* player = model->AddComponent<Animation>();
    player->AddClip(clips[0]);
    AnimationState* state = (*player)["Wave"];
    ASSERT_NE(state, nullptr);
    // The state is enabled and placed by hand and Sample applies it at once, so the test needs no
    // engine frame.
    state->SetEnabled(true);
    state->SetTime(0.5f);
    player->Sample();
    EXPECT_EQ(arm->transform().localPosition(), Vector3(-2, 2, 2));
}

TEST_F(Gltf, BrokenModelsGiveAnError) {
    const auto file = host.dataDir() / "broken.gltf";
    std::string error;
    EXPECT_TRUE(LoadClipsFromGltf(host.dataDir() / "none.gltf", error).empty());
    // rfind from position 0 can match only at the start, so this checks the file name prefix and
    // leaves the wording of the reason open.
    EXPECT_EQ(error.rfind((host.dataDir() / "none.gltf").string() + ": ", 0), 0u) << error;

    WriteFile(file, Model("5"));  // five scale elements for two cubic keys
    // Five elements still lie inside the buffer (64 + 5 * 12 = 124 of 136 bytes), so it is the
    // mismatch with the key times that gets reported. The exact comparison below also shows that a
    // load replaces the text left in error by the one before.
    EXPECT_TRUE(LoadClipsFromGltf(file, error).empty());
    EXPECT_EQ(error, file.string() + ": animation 0 channel 2: the key times and values do not match in number");

    // A count the buffers cannot hold is refused before anything is allocated for it.
    WriteFile(file, Model("1000000000"));
    EXPECT_TRUE(LoadClipsFromGltf(file, error).empty());
    EXPECT_EQ(error, file.string() + ": accessor 3 reads past the end of its buffer");

    WriteFile(file, "{ not json");
    EXPECT_TRUE(LoadClipsFromGltf(file, error).empty());
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
}

}  // namespace
