#pragma once
// PublisherSdk: the local implementation of the publisher's SDK that the game talks to. Its
// scene object (the game instantiates the SDK's template, an object carrying this component)
// starts it; the calls are static, as the game's code reaches the SDK from anywhere.
//
// Decision: the placeholders (advert, banner, consent dialog) are UI canvases under the SDK object
// (banner 30000, advert 30001, consent 30002: above the game's canvases, the advert over the
// banner), sized in density-independent pixels (Screen::dpi() / 160, at least 1).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/math/Math.h"

namespace platform::sdk {

enum class AdOutcome { Rewarded, Shown, Failed };
enum class BannerSize { Banner, Large, Rectangle, Smart };
enum class BannerPosition { Top, Bottom };
enum class BannerState { None, Loaded, Shown, Hidden };

class PublisherSdk final : public Behaviour {
public:
    static constexpr float kAdSeconds = 2.0f;

    // Decision (start-up): the object makes itself persistent (it survives scene loads) and the SDK
    // raises its initialised event once per engine run, on the main thread, in the first update
    // step of a later frame than the one in which the object became active. Listeners added after
    // that are not called. A second SDK object logs a warning and does nothing.
    static bool isInitialized();
    // Returns an id for RemoveInitializedListener.
    static int AddInitializedListener(std::function<void()> listener);
    static void RemoveInitializedListener(int id);

    // Decision: each appends one JSON line to eventsFile() ("publisher_events.jsonl" in the data
    // directory) and writes the same line to the log. The lines are
    // {"event":"levelStart","level":n,"extra":{...}} and
    // {"event":"levelCompleted","level":n,"completed":true|false,"extra":{...}}; extra must be a
    // JSON object (std::invalid_argument otherwise). They need no SDK object. A file that cannot be
    // written logs an error; the log line is still written.
    static void NotifyLevelStart(int level, const JsonValue& extra = JsonValue::object());
    static void NotifyLevelCompleted(int level, bool completed, const JsonValue& extra = JsonValue::object());
    static std::filesystem::path eventsFile();

    // Decision: a request shows a full-screen placeholder (a canvas above everything, taking every
    // tap) for kAdSeconds of unscaled time, then closes it and reports Rewarded (rewarded adverts)
    // or Shown (interstitials). A request before the SDK is initialised, while another advert
    // shows, or with an empty placement reports Failed at once, with a warning. Outcomes go to the
    // callback behind the engine's guard.
    static void ShowRewardedAd(const std::string& placement, std::function<void(AdOutcome)> done);
    static void ShowInterstitialAd(const std::string& placement, std::function<void(AdOutcome)> done);
    static bool isAdShowing();

    // Remembers size, position and placement (replacing a loaded banner).
    static void LoadBanner(BannerSize size, BannerPosition position, const std::string& placement);
    // Shows a placeholder strip (320 x 50, 320 x 100 or 300 x 250 density-independent pixels, or the
    // screen's width x 50 for Smart), centred at the top or bottom. Without a loaded banner it logs
    // a warning.
    static void DisplayBanner();
    static void HideBanner();
    // Forgets the banner.
    static void DestroyBanner();
    static BannerState bannerState();
    // The strip in screen pixels while shown.
    static std::optional<Rect> bannerRect();

    // Decision (consent): on a start without a saved answer the SDK shows its consent dialog
    // (Accept / Decline); the answer is kept in consentFile() ("publisher_sdk.json" in the data
    // directory) and the dialog is not shown again. A saved file that cannot be read logs an error
    // and the dialog is shown.
    //
    // The saved answer, none before one is given.
    static std::optional<bool> consent();
    static bool isConsentDialogShown();
    // What the dialog's buttons do.
    static void AnswerConsent(bool accepted);
    static std::filesystem::path consentFile();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Internal: per-engine state (engine start and shutdown).
    static void ResetState();
};

}  // namespace platform::sdk
