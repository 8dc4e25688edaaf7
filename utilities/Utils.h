#pragma once
// Utils: static conversions that several kinds of game code need: screen, UI and world positions,
// colour and hexadecimal text,
// tolerant number parsing, compact number text, version numbers, the collision mask of a layer,
// and in nested classes the consent flag (App), flat-plane geometry and range remapping (Math),
// string tests and random strings (String), clock and Unix-time conversions (Time) and the
// virtual UI resolution (UI) and the gradient effect's geometry (UIGradientUtils, in UIGradient.h). Parse failures of
// the strict forms raise std::invalid_argument (the format error); the tolerant forms return their default.
//
// Decisions where a literal reading gives a wrong result:
// - App::IsVersionPlayable compares versions in order (major, then minor, then patch), so 2.0.0
//   plays where 1.5.0 is needed.
// - Math::Remap clamps into the output range whichever way it runs, and an empty input range
//   (from1 == to1) yields from2 instead of a division by zero.
// - FormatFloat rounds half to even ("0" of 2.5 million is "2m", 999.6 is "1000").
// - The pointer position is the first touch's when a finger is down, else the mouse's; the forms
//   that use the main camera raise MissingObjectError when there is none.
// - GetWorldPositionFromUIPerspective gives the ray's origin whenever the ray does not meet the
//   plane z = 0 ahead of it (running parallel to it, or pointing away from it).
// - The screen never has a side below one pixel (Screen counts 0 as 1), and the UI helpers count
//   any smaller side as one pixel too, so neither UIScreenSize nor InputToVirtualCoords divides
//   by zero.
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
    // Where the camera's ray through the screen position meets the plane z = 0.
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
    static VersionTriple ParseVersion(std::string_view text);
    static float ParseFloat(std::string_view text, float defaultValue);
    static int ParseInt(std::string_view text, int defaultValue = -1);
    // Every "," read as "."; bad text raises std::invalid_argument.
    static float StringToFloat(std::string_view text);
    static std::string FormatFloat(float value);
    static int GetPhysicsLayerMask(int currentLayer);

    struct App {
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
        // The virtual resolution for the current screen, from a 750 x 1334 reference.
        static platform::Vector2Int UIScreenSize();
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
