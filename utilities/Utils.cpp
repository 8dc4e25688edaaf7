/*
 * Converts values between forms: positions across screen, world and UI space, colours and numbers
 * to and from text, versions, distances and times. Short overloads funnel into fuller ones, with
 * PointerPosition and MainCamera filling in what the caller left out, and colour text passes
 * through the 0..1 hex helpers into the integer ones. The class keeps no state of its own; what
 * varies between calls is read from input, the screen, the main camera, the clock or the
 * persistent store.
 */
#include "utilities/Utils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>

#include "platform/core/Layers.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/store/PersistentStore.h"
#include "platform/text/Format.h"
#include "platform/text/Parse.h"
#include "platform/ui/RectTransform.h"

using platform::Camera;
using platform::Mathf;
using platform::Vector3;

namespace {

// A touch is given z = 0, while the mouse position is passed on with whatever z it carries.
Vector3 PointerPosition() {
    if (platform::Input::touchCount() > 0) {
        platform::Vector2 p = platform::Input::GetTouch(0).position;
        return {p.x, p.y, 0};
    }
    return platform::Input::mousePosition();
}

const Camera& MainCamera() {
    const Camera* camera = Camera::main();
    if (!camera)
        throw platform::MissingObjectError(
            "There is no main camera (an enabled camera on an active object tagged MainCamera)");
    return *camera;
}

}  // namespace

platform::Vector2 Utils::GetWorldUIPosition(const Vector3& worldPosition, const platform::Transform& parent,
                                            const Camera& uiCamera, const Camera& worldCamera) {
    Vector3 screen = worldCamera.WorldToScreenPoint(worldPosition);
    // The screen point's z, its depth from the world camera, is reused here as the distance from
    // the UI camera.
    Vector3 local = parent.InverseTransformPoint(uiCamera.ScreenToWorldPoint(screen));
    return {local.x, local.y};
}

Vector3 Utils::GetWorldPositionFromUI(const Vector3& screenPosition, const Camera& worldCamera) {
    return worldCamera.ScreenToWorldPoint(screenPosition);
}

Vector3 Utils::GetWorldPositionFromUI() {
    return GetWorldPositionFromUI(PointerPosition(), MainCamera());
}

Vector3 Utils::GetWorldPositionFromUI(const Camera& worldCamera) {
    return GetWorldPositionFromUI(PointerPosition(), worldCamera);
}

Vector3 Utils::GetWorldPositionFromUI(const Vector3& screenPosition, const Camera& worldCamera,
                                      const Vector3& canvasLocalScale) {
    return Vector3::Scale(GetWorldPositionFromUI(screenPosition, worldCamera), canvasLocalScale);
}

Vector3 Utils::GetWorldPositionFromUIZeroZ() {
    Vector3 point = GetWorldPositionFromUI();
    // Only z is overwritten, after the conversion, so x and y stay those found at the original
    // depth. The perspective form instead follows the ray to z = 0.
    point.z = 0;
    return point;
}

Vector3 Utils::GetWorldPositionFromUIPerspective(const Vector3& screenPosition, const Camera& worldCamera) {
    platform::Ray ray = worldCamera.ScreenPointToRay(screenPosition);
    // A plane through the origin with the forward axis as its normal is z = 0; Raycast fills
    // distance with how far along the ray the hit lies.
    platform::Plane plane(Vector3::forward(), Vector3::zero());
    float distance = 0;
    return plane.Raycast(ray, distance) ? ray.GetPoint(distance) : ray.origin;
}

Vector3 Utils::GetWorldPositionFromUIPerspective() {
    return GetWorldPositionFromUIPerspective(PointerPosition(), MainCamera());
}

Vector3 Utils::GetWorldPositionFromUIPerspective(const Camera& worldCamera) {
    return GetWorldPositionFromUIPerspective(PointerPosition(), worldCamera);
}

// Two digits is a minimum, not a limit: 5 gives "05" and 256 gives "100".
std::string Utils::DecToHex(int value) {
    return platform::text::Format("{0:X2}", value);
}

// Takes one to eight digits in either case, with no sign or prefix. Eight digits fill 32 bits, so
// a longer text would lose its leading ones.
int Utils::HexToDec(std::string_view hex) {
    if (hex.empty() || hex.size() > 8)
        throw std::invalid_argument("Could not read hexadecimal text '" + std::string(hex) + "'");
    uint32_t value = 0;
    for (char c : hex) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            throw std::invalid_argument("Could not read hexadecimal text '" + std::string(hex) + "'");
        }
        // Accumulating unsigned avoids signed overflow: "1F" goes 1, then 1 x 16 + 15 = 31, while
        // "FFFFFFFF" fills all bits and comes back as -1.
        value = value * 16u + static_cast<uint32_t>(digit);
    }
    return static_cast<int>(value);
}

// Callers keep value within 0..1, as nothing clamps it: 0.5 gives "80", but 2 gives 510 and the
// three digits "1FE", which would shift the channels after it in a colour text.
std::string Utils::Dec01ToHex(float value) {
    return DecToHex(Mathf::RoundToInt(value * 255.0f));
}

float Utils::HexToDec01(std::string_view hex) {
    return static_cast<float>(HexToDec(hex)) / 255.0f;
}

std::string Utils::GetStringFromColor(float r, float g, float b) {
    return Dec01ToHex(r) + Dec01ToHex(g) + Dec01ToHex(b);
}

std::string Utils::GetStringFromColor(float r, float g, float b, float a) {
    return GetStringFromColor(r, g, b) + Dec01ToHex(a);
}

platform::Color Utils::GetColorFromString(std::string_view text) {
    if (text.size() < 6)
        throw std::out_of_range("Colour text needs at least six characters: '" + std::string(text) + "'");
    float r = HexToDec01(text.substr(0, 2));
    float g = HexToDec01(text.substr(2, 2));
    float b = HexToDec01(text.substr(4, 2));
    // Alpha needs both its digits, so a seventh character alone is ignored and alpha is 1;
    // characters past the eighth are ignored too. "FF800040" reads as 1, 0.502, 0, 0.251.
    float a = text.size() > 7 ? HexToDec01(text.substr(6, 2)) : 1.0f;
    return {r, g, b, a};
}

// Drops ASCII letters and spaces, then reads the first two numbers; a third is ignored and patch
// is 0. "v1.12.3 beta" becomes "1.12.3" and yields 1, 12, 0.
VersionTriple Utils::ParseVersion(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ')) kept += c;
    auto dot = kept.find('.');
    if (dot == std::string::npos)
        throw std::invalid_argument("A version needs two numbers: '" + std::string(text) + "'");
    std::string second = kept.substr(dot + 1);
    // Without a second dot, find returns npos and the whole remainder is kept.
    second = second.substr(0, second.find('.'));
    return {platform::text::ParseInt(kept.substr(0, dot)), platform::text::ParseInt(second), 0};
}

float Utils::ParseFloat(std::string_view text, float defaultValue) {
    float value = defaultValue;
    // The default is returned by name, so the result does not depend on what a failed parse leaves
    // in value.
    return platform::text::TryParseFloat(text, value) ? value : defaultValue;
}

int Utils::ParseInt(std::string_view text, int defaultValue) {
    int value = defaultValue;
    return platform::text::TryParseInt(text, value) ? value : defaultValue;
}

float Utils::StringToFloat(std::string_view text) {
    std::string copy(text);
    // A comma used to group thousands becomes a decimal point as well: "1,234" reads as 1.234.
    std::replace(copy.begin(), copy.end(), ',', '.');
    return platform::text::ParseFloat(copy);
}

std::string Utils::FormatFloat(float value) {
    if (std::isnan(value)) return "";
    // Negative numbers of any size also leave here, so they never get a suffix.
    if (value < 100.0f) return platform::text::Format("{0:0.#}", value);
    struct Step {
        double divisor;
        const char* suffix;
    };
    static const std::array<Step, 14> steps = {{{1, ""},
                                                {1e3, "k"},
                                                {1e6, "m"},
                                                {1e9, "b"},
                                                {1e12, "tr"},
                                                {1e15, "qa"},
                                                {1e18, "qu"},
                                                {1e21, "sp"},
                                                {1e24, "sp"},
                                                {1e27, "ot"},
                                                {1e30, "nn"},
                                                {1e33, "dc"},
                                                {1e36, "ud"},
                                                {1e39, ""}}};
    // Double is needed because the table's last divisor, 1e39, is beyond float's range.
    double v = value;
    size_t i = 0;
    while (i + 2 < steps.size() && v >= steps[i + 1].divisor) ++i;
    // The step is chosen before rounding, so 12345 gives "12k" but 999999 gives "1000k" rather
    // than "1m". The loop bound stops i at the 1e36 entry; the last one is never selected.
    double scaled = std::nearbyint(v / steps[i].divisor);  // half to even in the default rounding mode
    return platform::text::Format("{0:0}", scaled) + steps[i].suffix;
}

int Utils::GetPhysicsLayerMask(int currentLayer) {
    int mask = 0;
    // Bit i stands for layer i: colliding with layers 0 and 3 gives 1 + 8 = 9. The shift is
    // unsigned so that layer 31 can use the top bit, which makes the mask negative.
    for (int i = 0; i < 32; ++i)
        if (platform::LayerMask::LayersCollide(currentLayer, i)) mask |= static_cast<int>(1u << i);
    return mask;
}

// The first differing part decides and later parts are not looked at; equal versions are playable.
bool Utils::App::IsVersionPlayable(const VersionTriple& needed, const VersionTriple& app) {
    if (app.major != needed.major) return app.major > needed.major;
    if (app.minor != needed.minor) return app.minor > needed.minor;
    return app.patch >= needed.patch;
}

bool Utils::App::GdprConsent() {
    // A missing key reads as 0, so consent counts as not given until SetGdprConsent stores 1.
    return platform::PersistentStore::GetInt("GDPRConsent", 0) == 1;
}

void Utils::App::SetGdprConsent(bool value) {
    platform::PersistentStore::SetInt("GDPRConsent", value ? 1 : 0);
}

// Measures on the x-z plane and ignores height: (0, 5, 0) to (3, 0, 4) gives 9 + 16 = 25. The 2D
// form uses x and y instead.
float Utils::Math::PlaneDistSquared(const Vector3& a, const Vector3& b) {
    return (b.x - a.x) * (b.x - a.x) + (a.z - b.z) * (a.z - b.z);
}

float Utils::Math::PlaneDistSquared2D(const Vector3& a, const Vector3& b) {
    return (b.x - a.x) * (b.x - a.x) + (a.y - b.y) * (a.y - b.y);
}

bool Utils::Math::IsPlaneDistCloser(const Vector3& a, const Vector3& b, float dist) {
    // Comparing squares avoids a square root. The test is strict, so a point exactly at dist is
    // not closer and IsPlaneDistFarther reports true for it.
    return PlaneDistSquared(a, b) < dist * dist;
}

bool Utils::Math::IsPlaneDistFarther(const Vector3& a, const Vector3& b, float dist) {
    return !IsPlaneDistCloser(a, b, dist);
}

// Projects onto the endless line through a and b, not just the segment: (15, 3, 0) on the line
// from (0, 0, 0) to (10, 0, 0) has factor 150 / 100 and lands at (15, 0, 0), beyond b.
Vector3 Utils::Math::GetProjection(const Vector3& point, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len = ab.sqrMagnitude();
    if (len == 0.0f) return a;
    return a + ab * (Vector3::Dot(point - a, ab) / len);
}

float Utils::Math::Remap(float val, float from1, float to1, float from2, float to2) {
    if (to1 == from1) return from2;
    float r = (val - from1) / (to1 - from1) * (to2 - from2) + from2;
    // std::clamp needs its lower bound first, hence the min and max for ranges that run downwards.
    // Mapping 0..10 onto 100..0, 5 gives 50 and 12 gives -20, clamped to 0.
    return std::clamp(r, std::min(from2, to2), std::max(from2, to2));
}

Vector3 Utils::Math::Remap(const Vector3& val, const Vector3& from1, const Vector3& to1, const Vector3& from2,
                           const Vector3& to2) {
    return {Remap(val.x, from1.x, to1.x, from2.x, to2.x), Remap(val.y, from1.y, to1.y, from2.y, to2.y),
            Remap(val.z, from1.z, to1.z, from2.z, to2.z)};
}

bool Utils::String::DoesContainCyrillicSymbols(std::string_view text) {
    // а..я is U+0430..U+044F, А..Я U+0410..U+042F, Ё U+0401: two-byte UTF-8 sequences D0 xx / D1 xx.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        auto lead = static_cast<unsigned char>(text[i]);
        auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead != 0xD0 && lead != 0xD1) continue;
        // Joins the five payload bits of the lead byte with the six of the next: D0 96 gives 0x400
        // + 0x16 = 0x416.
        unsigned code = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
        if ((code >= 0x410 && code <= 0x44F) || code == 0x401) return true;
        // Together with the loop's own step this passes the whole two-byte sequence, so its second
        // byte is not taken for a lead.
        ++i;
    }
    return false;
}

std::string Utils::String::RandomString(int length) {
    static constexpr std::string_view chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 generator(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // The distribution includes both ends, hence size minus one. A length of zero or less gives an
    // empty string.
    std::uniform_int_distribution<size_t> pick(0, chars.size() - 1);
    std::string out;
    for (int i = 0; i < length; ++i) out += chars[pick(generator)];
    return out;
}

double Utils::Time::SecondsNow() {
    // A tick is 100 nanoseconds, so 1e7 make a second. The count runs from DateTime's own origin,
    // not from 1970.
    return static_cast<double>(platform::DateTime::Now().Ticks()) / 1e7;
}

platform::DateTime Utils::Time::UnixTimestampToDateTime(std::string_view timestamp) {
    double ms = 0;
    // The finite check keeps infinity and not-a-number out of the TimeSpan.
    if (!platform::text::TryParseDouble(timestamp, ms) || !std::isfinite(ms))
        throw std::invalid_argument("Could not read the timestamp '" + std::string(timestamp) + "'");
    platform::DateTime epoch(1970, 1, 1, 0, 0, 0, platform::DateTimeKind::Utc);
    return epoch + platform::TimeSpan::FromMilliseconds(ms);
}

double Utils::Time::ConvertDateTimeToUnixTimestamp(const platform::DateTime& dateTime) {
    platform::DateTime utc = dateTime.Kind() == platform::DateTimeKind::Utc ? dateTime : dateTime.ToUniversalTime();
    platform::DateTime epoch(1970, 1, 1, 0, 0, 0, platform::DateTimeKind::Utc);
    // There are 1e4 ticks in a millisecond. Floor rounds towards the past, also before 1970, where
    // half a millisecond early gives -1.
    return std::floor(static_cast<double>(utc.Ticks() - epoch.Ticks()) / 1e4);
}

// Fixes the short side at 750 for aspects of 1.5 or more, otherwise the long side at 1334, and
// derives the other from the aspect. A 1170 x 2532 screen has aspect 2.164 and gives 750 x 1623;
// 1000 x 800 gives 1334 x 1067.
platform::Vector2Int Utils::UI::UIScreenSize() {
    int w = std::max(1, platform::Screen::width());
    int h = std::max(1, platform::Screen::height());
    float longSide = static_cast<float>(std::max(w, h));
    float shortSide = static_cast<float>(std::min(w, h));
    float aspect = longSide / shortSide;
    float virtualLong, virtualShort;
    if (aspect >= 1.5f) {
        virtualLong = aspect * 750.0f;
        virtualShort = 750.0f;
    } else {
        virtualLong = 1334.0f;
        virtualShort = 1334.0f / aspect;
    }
    int l = Mathf::RoundToInt(virtualLong);
    int s = Mathf::RoundToInt(virtualShort);
    // The sides were worked out as long and short, so they are put back in the screen's
    // orientation here; a square counts as landscape.
    return h > w ? platform::Vector2Int(s, l) : platform::Vector2Int(l, s);
}

platform::Vector2 Utils::UI::InputToVirtualCoords(float x, float y) {
    platform::Vector2Int size = UIScreenSize();
    // Each axis scales by virtual over real size: x = 585 on a screen 1170 wide, with a virtual
    // width of 750, gives 375.
    return {x * static_cast<float>(size.x) / static_cast<float>(std::max(1, platform::Screen::width())),
            y * static_cast<float>(size.y) / static_cast<float>(std::max(1, platform::Screen::height()))};
}

namespace {

// (width x pivot.x + xMin, height x pivot.y + yMin) of the rectangle: its corner's offset from
// the pivot, undone again.
platform::Vector2 PivotOffset(const platform::ui::RectTransform& rect) {
    platform::Rect r = rect.rect();
    // Each term is zero when the minimum equals minus size times pivot, as with width 100, pivot
    // 0.5 and xMin -50.
    return {r.width * rect.pivot().x + r.xMin(), r.height * rect.pivot().y + r.yMin()};
}

}  // namespace

platform::Vector2 Utils::UI::SwitchToUiRect(const platform::ui::RectTransform& from,
                                            const platform::ui::RectTransform& to) {
    Vector3 world = from.transform().position();  // over the screen, world points are screen pixels
    platform::Vector2 screen = platform::Vector2(world.x, world.y) + PivotOffset(from);
    platform::Vector2 local;
    // If the point cannot be converted, local is set to zero, and the result is to's own anchored
    // position less its pivot offset.
    if (!platform::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(to, screen, local))
        local = platform::Vector2::zero();
    return to.anchoredPosition() + local - PivotOffset(to);
}
