/*
 * Checks the general helpers of Utils: colour and number texts, versions and stored consent,
 * distances and remapping, timestamps, virtual screen sizes, and conversions between screen, world
 * and UI positions. The text and maths tests need no scene. The others create a TestHost and set
 * the screen size before they use cameras or canvases, since the expected numbers follow from that
 * size. Failing input is part of the contract: some helpers throw, others return a fallback.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/InputTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/InputInjector.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"
#include "utilities/UtilitiesTypes.h"
#include "utilities/Utils.h"

using platform::Vector3;

namespace {

TEST(UtilsText, HexColourAndNumberTexts) {
    EXPECT_EQ(Utils::DecToHex(5), "05");
    EXPECT_EQ(Utils::DecToHex(255), "FF");
    // A negative number is written as its 32-bit two's complement pattern, so the result can be
    // longer than two digits.
    EXPECT_EQ(Utils::DecToHex(-1), "FFFFFFFF");
    EXPECT_EQ(Utils::Dec01ToHex(1), "FF");
    // 0.5 * 255 = 127.5 is rounded to 128, which is 80 in hex. The colour texts below use the same
    // rounding for green.
    EXPECT_EQ(Utils::Dec01ToHex(0.5f), "80");
    EXPECT_EQ(Utils::HexToDec("ff"), 255);
    EXPECT_THROW(Utils::HexToDec("zz"), std::invalid_argument);
    EXPECT_EQ(Utils::GetStringFromColor(1, 0.5f, 0), "FF8000");
    platform::Color c = Utils::GetColorFromString("FF8000");
    EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(Utils::GetColorFromString("FF800080").a, 128.0f / 255.0f);
    // Alpha is read only from a full eighth digit. With seven digits the leftover one is ignored
    // and alpha stays 1.
    EXPECT_FLOAT_EQ(Utils::GetColorFromString("FF80008").a, 1.0f);
    EXPECT_THROW(Utils::GetColorFromString("FF80"), std::out_of_range);

    // The version is found inside other text, and only major and minor are taken: the 3 is dropped
    // and the last field is 0.
    EXPECT_EQ(Utils::ParseVersion("version 1.5.3 beta"), (VersionTriple{1, 5, 0}));
    EXPECT_THROW(Utils::ParseVersion("version"), std::invalid_argument);
    // Unlike ParseVersion, these two do not throw on bad text: ParseInt gives -1 and ParseFloat
    // the fallback passed in.
    EXPECT_EQ(Utils::ParseInt("abc"), -1);
    EXPECT_FLOAT_EQ(Utils::ParseFloat("x", 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(Utils::StringToFloat("1,5"), 1.5f);

    struct Case {
        float value;
        const char* text;
    };
    // Small values keep one decimal, while 999.6 is already rounded to a whole number. Large
    // positive values are divided and lose their fraction, so 2500000 gives 2m. The suffixes do
    // not apply to negative values, so -2500 stays in full.
    for (auto [value, text] : std::vector<Case>{{12.34f, "12.3"},
                                                {0.06f, "0.1"},
                                                {-2500, "-2500"},
                                                {999.6f, "1000"},
                                                {12345, "12k"},
                                                {2500000, "2m"},
                                                {3.2e9f, "3b"}})
        EXPECT_EQ(Utils::FormatFloat(value), text) << value;
    EXPECT_EQ(Utils::FormatFloat(std::nanf("")), "");
}

// The first argument is the lowest playable version, the second the one to judge. Fields compare
// from major to patch and the first difference decides: 2.0.0 passes despite its lower minor,
// 1.4.9 fails despite its higher patch.
TEST(UtilsApp, VersionsAndConsent) {
    EXPECT_TRUE(Utils::App::IsVersionPlayable({1, 5, 0}, {2, 0, 0}));  // a later major version plays
    EXPECT_TRUE(Utils::App::IsVersionPlayable({1, 5, 0}, {1, 6, 0}));
    EXPECT_TRUE(Utils::App::IsVersionPlayable({1, 5, 0}, {1, 5, 0}));
    EXPECT_FALSE(Utils::App::IsVersionPlayable({1, 5, 0}, {1, 4, 9}));
    platform::testing::TestHost host;
    // The consent lives in the persistent store, which must be open before it is read or written.
    // In the host's fresh data the key is absent, and that reads as no consent.
    platform::PersistentStore::Open(host.dataDir());
    EXPECT_FALSE(Utils::App::GdprConsent());
    Utils::App::SetGdprConsent(true);
    EXPECT_TRUE(Utils::App::GdprConsent());
    EXPECT_EQ(platform::PersistentStore::GetInt("GDPRConsent"), 1);
    // Closed while the host that provides the data directory still exists.
    platform::PersistentStore::Close();
}

TEST(UtilsMath, PlaneDistancesProjectionAndRemap) {
    // Height is ignored: with y = 100 the points are still only 1 apart in the x-z plane.
    EXPECT_TRUE(Utils::Math::IsPlaneDistCloser({0, 0, 0}, {1, 100, 0}, 1.5f));
    // The limit counts as farther, since the distance is exactly 1.
    EXPECT_TRUE(Utils::Math::IsPlaneDistFarther({0, 0, 0}, {1, 0, 0}, 1.0f));
    Vector3 foot = Utils::Math::GetProjection({1, 5, 0}, {0, 0, 0}, {2, 0, 0});
    EXPECT_FLOAT_EQ(foot.x, 1);
    EXPECT_FLOAT_EQ(foot.y, 0);
    // Two equal points define no line to project on, so the result is that point and not a
    // division by zero.
    EXPECT_FLOAT_EQ(Utils::Math::GetProjection({1, 1, 1}, {3, 3, 3}, {3, 3, 3}).x, 3);
    struct Case {
        float val, from1, to1, from2, to2, expected;
    };
    // The input is clamped to its range before it is mapped, so 20 in 0..10 gives the end of the
    // output range, also when that range descends. Descending, 2 gives 1 - 0.2 = 0.8. An empty
    // input range gives from2.
    for (auto k : std::vector<Case>{{5, 0, 10, 0, 1, 0.5f},
                                    {20, 0, 10, 0, 1, 1},
                                    {-1, 0, 10, 0, 1, 0},
                                    {2, 0, 10, 1, 0, 0.8f},  // descending output range
                                    {20, 0, 10, 1, 0, 0},
                                    {5, 3, 3, 0, 1, 0}})  // empty input range
        EXPECT_FLOAT_EQ(Utils::Math::Remap(k.val, k.from1, k.to1, k.from2, k.to2), k.expected) << k.val;
}

TEST(UtilsStringAndTime, CyrillicRandomAndUnixTime) {
    EXPECT_TRUE(Utils::String::DoesContainCyrillicSymbols("abc Привет"));
    EXPECT_TRUE(Utils::String::DoesContainCyrillicSymbols("Ё"));
    EXPECT_FALSE(Utils::String::DoesContainCyrillicSymbols("ё"));
    EXPECT_FALSE(Utils::String::DoesContainCyrillicSymbols("Latin only"));
    // The content differs between runs, so only the length and the alphabet can be checked.
    std::string random = Utils::String::RandomString(12);
    EXPECT_EQ(random.size(), 12u);
    EXPECT_EQ(random.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);

    platform::DateTime zero = Utils::Time::UnixTimestampToDateTime("0");
    EXPECT_EQ(zero.Year(), 1970);
    // Timestamps are texts in milliseconds, so "1000" is one second after the start of 1970, and
    // the way back gives 1000 again.
    platform::DateTime second = Utils::Time::UnixTimestampToDateTime("1000");
    EXPECT_EQ(second.Second(), 1);
    EXPECT_DOUBLE_EQ(Utils::Time::ConvertDateTimeToUnixTimestamp(second), 1000.0);
    EXPECT_THROW(Utils::Time::UnixTimestampToDateTime("soon"), std::invalid_argument);
    // 6.3e10 seconds are about 1996 years, so this clock does not count from 1970. Its values must
    // not be mixed with the millisecond timestamps above.
    EXPECT_GT(Utils::Time::SecondsNow(), 6.3e10);
}

TEST(UtilsUI, VirtualResolution) {
    platform::testing::TestHost host;
    struct Case {
        int w, h, vx, vy;
    };
    // At 1080 x 1920 the short side becomes 750 and the long one 750 * 1920 / 1080 = 1333.3, cut
    // to 1333. At 1536 x 2048 the long side is 1334 and the short one 1334 * 1536 / 2048 = 1000.5,
    // cut to 1000. Landscape swaps the sides.
    for (auto k : std::vector<Case>{{1080, 1920, 750, 1333}, {1536, 2048, 1000, 1334}, {1920, 1080, 1333, 750}}) {
        platform::Screen::SetSize(k.w, k.h);
        auto size = Utils::UI::UIScreenSize();
        EXPECT_EQ(size.x, k.vx) << k.w << "x" << k.h;
        EXPECT_EQ(size.y, k.vy) << k.w << "x" << k.h;
    }
    platform::Screen::SetSize(1080, 1920);
    platform::Vector2 v = Utils::UI::InputToVirtualCoords(540, 960);
    EXPECT_FLOAT_EQ(v.x, 375);
    // Scaled with the already cut virtual height: 960 / 1920 * 1333.
    EXPECT_FLOAT_EQ(v.y, 666.5f);
    EXPECT_EQ(Utils::UI::InputToVirtualCoords(platform::Vector2(1080, 0)), platform::Vector2(750, 0));

    // A side of 0 (a minimised window) counts as one pixel: a finite size, no division by zero.
    platform::Screen::SetSize(0, 1920);
    EXPECT_EQ(Utils::UI::UIScreenSize(), platform::Vector2Int(750, 1440000));
    EXPECT_EQ(Utils::UI::InputToVirtualCoords(1, 1920), platform::Vector2(750, 1440000));
}

struct UtilsPositions : ::testing::Test {
    // The constructor body runs after the member initialisers, so the size is set once the host
    // exists. Its ratio, 540 / 960 = 0.5625, enters the expected positions.
    UtilsPositions() { platform::Screen::SetSize(540, 960); }
    bool registered = (platform::RegisterRenderTypes(), platform::RegisterInputTypes(), true);
    platform::testing::TestHost host;

    platform::Camera& MakeCamera(Vector3 position, Vector3 euler, bool main, bool orthographic = false) {
        auto object = platform::SceneObject::Create("Camera");
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        // The tag is what makes a camera the main one. Untagged cameras have to be passed to the
        // helpers explicitly.
        if (main) object->SetTag("MainCamera");
        auto* camera = object->AddComponent<platform::Camera>();
        camera->SetOrthographic(orthographic);
        return *camera;
    }
};

TEST_F(UtilsPositions, ScreenAndWorldPoints) {
    platform::Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0}, false);
    // The z of a screen point is its distance from the camera: 10 in front of z = -10 is world z =
    // 0.
    Vector3 center(270, 480, 10);
    EXPECT_EQ(Utils::GetWorldPositionFromUI(center, camera), Vector3(0, 0, 0));
    // At distance 15 the point has world z = 5, and the last argument multiplies it per axis: 5 *
    // 4 = 20.
    EXPECT_EQ(Utils::GetWorldPositionFromUI(center + Vector3(0, 0, 5), camera, {2, 3, 4}), Vector3(0, 0, 20));

    auto parent = platform::SceneObject::Create("Canvas");
    parent->transform().SetPosition({1, 0, 0});
    // The world point goes through the screen and back, then becomes local to the parent: x = 2 -
    // 1.
    platform::Vector2 local = Utils::GetWorldUIPosition({2, 3, 0}, parent->transform(), camera, camera);
    EXPECT_EQ(local, platform::Vector2(1, 3));

    struct Case {
        Vector3 position, euler, expected;
    };
    // The helper follows the camera's ray to the plane z = 0. Without a hit in front of the camera
    // it returns the ray's origin.
    for (auto k : std::vector<Case>{{{0, 0, -10}, {0, 0, 0}, {0, 0, 0}},         // meets the plane ahead
                                    {{0, 0, 5}, {0, 90, 0}, {0, 0, 5}},          // parallel: the ray's origin
                                    {{0, 0, -10}, {0, 180, 0}, {0, 0, -10}}}) {  // pointing away
        platform::Camera& c = MakeCamera(k.position, k.euler, false);
        Vector3 origin = c.ScreenPointToRay(center).origin;
        Vector3 got = Utils::GetWorldPositionFromUIPerspective(center, c);
        // An expected value equal to the camera's position marks the cases without a hit. They
        // compare with the ray's origin, which need not be the camera's position itself.
        if (k.expected == k.position) {
            EXPECT_EQ(got, origin);
        } else {
            EXPECT_EQ(got, k.expected);
        }
    }
}

TEST_F(UtilsPositions, PointerFormsUseThePointerAndTheMainCamera) {
    // Must run before a camera is tagged, because the forms without a camera look up the main one
    // and throw if there is none.
    EXPECT_THROW(Utils::GetWorldPositionFromUI(), platform::MissingObjectError);
    EXPECT_THROW(Utils::GetWorldPositionFromUIPerspective(), platform::MissingObjectError);
    platform::Camera& main = MakeCamera({0, 0, -10}, {0, 0, 0}, true, true);
    platform::testing::InputInjector inject;
    inject.MouseMove({540, 960});
    // The injected move reaches the helpers only after the host has run a frame.
    host.Step();
    // Orthographic, half height 5: the top right corner of the screen.
    EXPECT_EQ(Utils::GetWorldPositionFromUI(), Vector3(2.8125f, 5, -10));
    // Half the width is 5 * 540 / 960 = 2.8125. The pointer carries no depth, so the point keeps
    // the camera's z of -10; the forms below bring it to z = 0.
    EXPECT_EQ(Utils::GetWorldPositionFromUI(main), Vector3(2.8125f, 5, -10));
    EXPECT_EQ(Utils::GetWorldPositionFromUIZeroZ(), Vector3(2.8125f, 5, 0));
    EXPECT_EQ(Utils::GetWorldPositionFromUIPerspective(), Vector3(2.8125f, 5, 0));
    platform::Camera& other = MakeCamera({1, 0, -10}, {0, 0, 0}, false, true);
    // The camera passed in wins over the main one: its x of 1 shifts the result to 3.8125.
    EXPECT_EQ(Utils::GetWorldPositionFromUIPerspective(other), Vector3(3.8125f, 5, 0));
}

}  // namespace

namespace {

TEST(UtilsSwitchToUiRect, GivesTheAnchoredPositionThatLandsOnTheOtherRectangle) {
    RegisterUtilitiesTypes();
    platform::testing::TestHost host;
    platform::Screen::SetSize(540, 960);
    auto canvas = platform::SceneObject::Create("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    platform::ui::Canvas::ForceUpdateCanvases();
    // Both anchors are the same point, so the size delta is the full size and the anchored
    // position is an offset from that one point.
    auto make = [&](platform::Vector2 anchor, platform::Vector2 pivot, platform::Vector2 position,
                    platform::SceneObject* parent) -> platform::ui::RectTransform& {
        auto o = platform::SceneObject::Create("Rect");
        o->transform().SetParent(&(parent ? *parent : *canvas).transform(), false);
        auto* rect = o->AddComponent<platform::ui::RectTransform>();
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetPivot(pivot);
        rect->SetSizeDelta({60, 40});
        rect->SetAnchoredPosition(position);
        return *rect;
    };
    auto panel = platform::SceneObject::Create("Panel");
    panel->transform().SetParent(&canvas->transform(), false);
    // The offset gives the two rectangles different parent spaces, so copying the anchored
    // position across would miss.
    panel->AddComponent<platform::ui::RectTransform>()->SetAnchoredPosition({30, -50});
    struct Case {
        platform::Vector2 fromAnchor, fromPivot, fromPosition, toAnchor, toPivot, toPosition;
    };
    // Anchors and pivots differ between source and target in the later cases, so the conversion
    // has to account for both.
    for (const Case& k : std::vector<Case>{{{0, 0}, {0, 0}, {100, 200}, {0, 0}, {0, 0}, {10, 20}},
                                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {-40, 70}, {1, 1}, {1, 0}, {-5, -5}},
                                           {{1, 0}, {0.2f, 0.8f}, {-100, 300}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}}}) {
        platform::ui::RectTransform& from = make(k.fromAnchor, k.fromPivot, k.fromPosition, nullptr);
        platform::ui::RectTransform& to = make(k.toAnchor, k.toPivot, k.toPosition, panel.get());
        platform::Vector2 switched = Utils::UI::SwitchToUiRect(from, to);
        // The helper only returns a position and leaves applying it to the caller. The check then
        // compares the transforms' positions, not their corners.
        to.SetAnchoredPosition(switched);
        EXPECT_EQ(to.transform().position(), from.transform().position()) << k.fromPosition.x << ", " << k.toPosition.x;
    }
}

}  // namespace
