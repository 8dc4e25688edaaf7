#pragma once
// Utils: static conversions that several kinds of game code need, grouped by theme; the
// implementation follows the groups: Utils.cpp (screen, UI and world positions), UtilsText.cpp
// (hexadecimal and colour text, numbers, versions, String), UtilsApp.cpp (layer mask, App),
// UtilsMath.cpp (Math), UtilsTime.cpp (Time), UtilsUI.cpp (UI). The gradient effect's geometry,
// UIGradientUtils, is in UIGradient.h.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/text/DateTime.h"

namespace platform::ui {
class RectTransform;
}

struct VersionTriple {
    int major = 0;
    int minor = 0;
    int patch = 0;
    bool operator==(const VersionTriple&) const = default;
};

struct Utils {
    // The forms without a screen position take the pointer's: the first touch's while a finger is
    // down, else the mouse's. The forms without a camera use the main camera and raise
    // MissingObjectError when there is none.

    // The world camera's screen point of the position, turned back into a world point by the UI
    // camera, then into the parent's local space; its x and y.
    static platform::Vector2 GetWorldUIPosition(const platform::Vector3& worldPosition,
                                                const platform::Transform& parent, const platform::Camera& uiCamera,
                                                const platform::Camera& worldCamera);
    // The camera's world point for the screen position (its z is the distance from the camera).
    static platform::Vector3 GetWorldPositionFromUI(const platform::Vector3& screenPosition,
                                                    const platform::Camera& worldCamera);
    static platform::Vector3 GetWorldPositionFromUI();
    static platform::Vector3 GetWorldPositionFromUI(const platform::Camera& worldCamera);
    // The world point multiplied component-wise by the canvas's local scale.
    static platform::Vector3 GetWorldPositionFromUI(const platform::Vector3& screenPosition,
                                                    const platform::Camera& worldCamera,
                                                    const platform::Vector3& canvasLocalScale);
    static platform::Vector3 GetWorldPositionFromUIZeroZ();
    // Where the camera's ray through the screen position meets the plane z = 0; the ray's origin
    // when the ray does not meet that plane ahead of it (running parallel to it, or away from it).
    static platform::Vector3 GetWorldPositionFromUIPerspective(const platform::Vector3& screenPosition,
                                                               const platform::Camera& worldCamera);
    static platform::Vector3 GetWorldPositionFromUIPerspective();
    static platform::Vector3 GetWorldPositionFromUIPerspective(const platform::Camera& worldCamera);

    static std::string DecToHex(int value);
    static int HexToDec(std::string_view hex);
    static std::string Dec01ToHex(float value);
    static float HexToDec01(std::string_view hex);
    static std::string GetStringFromColor(float r, float g, float b);
    static std::string GetStringFromColor(float r, float g, float b, float a);
    // Two hex digits per channel, no leading mark; alpha when longer than 7 characters. Text
    // shorter than six characters raises std::out_of_range.
    static platform::Color GetColorFromString(std::string_view text);
    // "major.minor" with letters and spaces dropped (the patch is 0); text without a dot raises
    // std::invalid_argument.
    static VersionTriple ParseVersion(std::string_view text);
    // The number in the text; `defaultValue` for text that is not one.
    static float ParseFloat(std::string_view text, float defaultValue);
    static int ParseInt(std::string_view text, int defaultValue = -1);
    // Every "," read as "."; bad text raises std::invalid_argument.
    static float StringToFloat(std::string_view text);
    // Compact number text ("2m", "1000"), rounding half to even: 2.5 million is "2m", 999.6 "1000".
    static std::string FormatFloat(float value);
    // The layers that collide with `currentLayer`, as a mask.
    static int GetPhysicsLayerMask(int currentLayer);

    struct App {
        // Compares in order (major, then minor, then patch): 2.0.0 plays where 1.5.0 is needed.
        static bool IsVersionPlayable(const VersionTriple& needed, const VersionTriple& app);
        static bool GdprConsent();
        static void SetGdprConsent(bool value);
    };

    struct Math {
        static float PlaneDistSquared(const platform::Vector3& a, const platform::Vector3& b);
        static float PlaneDistSquared2D(const platform::Vector3& a, const platform::Vector3& b);
        static bool IsPlaneDistCloser(const platform::Vector3& a, const platform::Vector3& b, float dist);
        static bool IsPlaneDistFarther(const platform::Vector3& a, const platform::Vector3& b, float dist);
        static platform::Vector3 GetProjection(const platform::Vector3& point, const platform::Vector3& a,
                                               const platform::Vector3& b);
        // Clamps into the output range whichever way it runs; an empty input range (from1 == to1)
        // gives from2.
        static float Remap(float val, float from1, float to1, float from2, float to2);
        static platform::Vector3 Remap(const platform::Vector3& val, const platform::Vector3& from1,
                                       const platform::Vector3& to1, const platform::Vector3& from2,
                                       const platform::Vector3& to2);
    };

    struct String {
        static bool DoesContainCyrillicSymbols(std::string_view text);
        static std::string RandomString(int length);
    };

    struct Time {
        static double SecondsNow();
        // Milliseconds since 1970-01-01 UTC; bad text raises std::invalid_argument.
        static platform::DateTime UnixTimestampToDateTime(std::string_view timestamp);
        static double ConvertDateTimeToUnixTimestamp(const platform::DateTime& dateTime);
    };

    struct UI {
        // The virtual resolution for the current screen, from a 750 x 1334 reference. Both helpers
        // count a screen side below one pixel as one pixel.
        static platform::Vector2Int UIScreenSize();
        // Screen pixels to virtual UI units.
        static platform::Vector2 InputToVirtualCoords(float x, float y);
        static platform::Vector2 InputToVirtualCoords(const platform::Vector2& input) {
            return InputToVirtualCoords(input.x, input.y);
        }
        // For UI drawn over the screen without a camera: the anchored position, in `to`'s parent,
        // of the point where `from` stands (to's anchored position plus that point in to's local
        // units, less to's own pivot offset).
        static platform::Vector2 SwitchToUiRect(const platform::ui::RectTransform& from,
                                                const platform::ui::RectTransform& to);
    };

    // The gradient effect's geometry (UIGradient.h).
    struct UIGradientUtils;
};
