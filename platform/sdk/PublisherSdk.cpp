/*
 * Simulates a publisher's adverts, banner, consent question and level events inside the game,
 * drawing its own views and writing JSON files instead of calling a network. The static methods
 * and the component's callbacks share one static state, which outlives the component. The first
 * live object to run OnCreate becomes the owner; its OnUpdate finishes the initialisation in a
 * later frame and then times the running advert. Views hang under the owner, so without one an
 * advert fails and a banner keeps its state but has no view. Adverts need the initialisation
 * first, while banner, consent and level events do not check for it.
 */
#include "platform/sdk/PublisherSdk.h"
#include "platform/core/FileText.h"

#include <fstream>
#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::sdk {

namespace {

// The one advert slot. A default-constructed Advert means that no advert is running.
struct Advert {
    bool showing = false;
    bool rewarded = false;
    std::string placement;
    // Seconds shown so far, in unscaled time; OnUpdate adds to it and compares it with kAdSeconds.
    float elapsed = 0;
    // May be empty; it is tested before each call.
    std::function<void(AdOutcome)> done;
    Ref<SceneObject> view;
};

struct State {
    // Read through Owner(), which also checks that the object is alive; OnDestroy clears it.
    PublisherSdk* owner = nullptr;
    // Frame of the owner's OnCreate; the initialisation waits until the frame count has passed it.
    int createdFrame = 0;
    bool initialized = false;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextId = 1;
    Advert advert;
    BannerState banner = BannerState::None;
    BannerSize bannerSize = BannerSize::Banner;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    std::string bannerPlacement;
    Ref<SceneObject> bannerView;
    // Three cases: empty means no answer yet, which makes OnCreate show the dialog; true and false
    // are the player's answer.
    std::optional<bool> consent;
    Ref<SceneObject> consentView;
};

// Built on first use, so static methods work before an SDK object exists.
State& S() {
    static State state;
    return state;
}

const char* Name(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Rewarded:
            return "Rewarded";
        case AdOutcome::Shown:
            return "Shown";
        default:
            return "Failed";
    }
}

// Null when no object has taken ownership or the owner is no longer alive. Callers that build
// views must test the result.
PublisherSdk* Owner() {
    PublisherSdk* o = S().owner;
    return o && o->IsAlive() ? o : nullptr;
}

// ----- placeholder views -----

float DpScale() {
    // Interface units are pixels at 160 dpi: at 320 dpi the scale is 2, so a banner 50 units high
    // covers 100 pixels. The floor of 1 keeps views from shrinking on a low density or a reported
    // dpi of 0.
    return std::max(1.0f, Screen::dpi() / 160.0f);
}

// Root canvas for one view. The callers pass 30000 for the banner, 30001 for an advert and 30002
// for the consent dialog, so the dialog has the highest order. Its raycaster lets the view receive
// taps, which the consent buttons depend on.
Ref<SceneObject> Layer(PublisherSdk& sdk, const char* name, int order) {
    Ref<SceneObject> o = SceneObject::Create(name);
    o->transform().SetParent(&sdk.transform(), false);
    auto* canvas = o->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(order);
    canvas->SetScaleFactor(DpScale());
    o->AddComponent<ui::GraphicRaycaster>();
    return o;
}

ui::RectTransform* Place(SceneObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size,
                         Vector2 position) {
    // Reuses a RectTransform the object already has and adds one only when it is missing, so Place
    // can be called on either kind of object.
    ui::RectTransform* rt = ui::RectTransform::Of(o);
    if (!rt) rt = o.AddComponent<ui::RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Ref<SceneObject> Child(SceneObject& parent, const char* name) {
    Ref<SceneObject> o = SceneObject::Create(name);
    o->transform().SetParent(&parent.transform(), false);
    return o;
}

ui::Image* Box(SceneObject& parent, const char* name, Color color) {
    Ref<SceneObject> o = Child(parent, name);
    // Anchors at opposite corners with a zero size delta stretch the box over its whole parent.
    Place(*o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = o->AddComponent<ui::Image>();
    image->SetColor(color);
    return image;
}

ui::Text* Label(SceneObject& parent, const std::string& text, int size, Color color) {
    Ref<SceneObject> o = Child(parent, "Label");
    // With stretched anchors the size is relative to the parent: in a 320 by 50 banner the label
    // gets 304 by 42, a margin of 8 at each side and 4 above and below.
    Place(*o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-16, -8}, {0, 0});
    auto* label = o->AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    // Keeps the caption out of hit tests, so a tap on it reaches the image beneath, which matters
    // for the consent buttons.
    label->SetRaycastTarget(false);
    return label;
}

void ShowAdvertView(PublisherSdk& sdk, const Advert& ad) {
    Ref<SceneObject> layer = Layer(sdk, "Advert", 30001);
    ui::Image* cover = Box(*layer, "Cover", Color(0.08f, 0.08f, 0.1f, 0.96f));
    Label(*cover->sceneObject(), std::string(ad.rewarded ? "Rewarded advert" : "Advert") + "\n" + ad.placement, 24,
          Color::white());
    S().advert.view = layer;
}

// Rebuilds the banner from the state rather than altering the old view, so every change of size,
// position, text or visibility goes through here. The old view goes first, and nothing replaces it
// unless the state is Shown and an owner lives.
void RefreshBannerView() {
    State& s = S();
    if (s.bannerView) Object::Destroy(s.bannerView.get());
    s.bannerView = none;
    PublisherSdk* sdk = Owner();
    if (!sdk || s.banner != BannerState::Shown) return;
    Ref<SceneObject> layer = Layer(*sdk, "Banner", 30000);
    Ref<SceneObject> strip = Child(*layer, "Strip");
    bool top = s.bannerPosition == BannerPosition::Top;
    Vector2 size = s.bannerSize == BannerSize::Large       ? Vector2(320, 100)
                   : s.bannerSize == BannerSize::Rectangle ? Vector2(300, 250)
                                                           : Vector2(320, 50);
    // A smart banner spans the full width at a height of 50, so its width delta is 0 and the size
    // chosen above is not used. In both branches the anchors and pivot share one y, 1 for top and
    // 0 for bottom, which holds the strip against that edge.
    if (s.bannerSize == BannerSize::Smart) {
        Place(*strip, {0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f}, {0, 50}, {0, 0});
    } else {
        float y = top ? 1.0f : 0.0f;
        Place(*strip, {0.5f, y}, {0.5f, y}, {0.5f, y}, size, {0, 0});
    }
    strip->AddComponent<ui::Image>()->SetColor(Color(0.25f, 0.25f, 0.25f, 0.95f));
    Label(*strip, "Banner\n" + s.bannerPlacement, 14, Color::white());
    s.bannerView = layer;
}

void ShowConsentView(PublisherSdk& sdk) {
    Ref<SceneObject> layer = Layer(sdk, "Consent", 30002);
    ui::Image* dim = Box(*layer, "Dim", Color(0, 0, 0, 0.6f));
    Ref<SceneObject> panel = Child(*dim->sceneObject(), "Panel");
    Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 220}, {0, 0});
    panel->AddComponent<ui::Image>()->SetColor(Color(0.96f, 0.96f, 0.96f, 1));
    Ref<SceneObject> message = Child(*panel, "Message");
    // In the 300 by 220 panel this gives a text area of 268 by 130, hung 16 below the top edge. It
    // ends 74 above the bottom, clear of the buttons, which reach up to 60.
    Place(*message, {0, 0}, {1, 1}, {0.5f, 1}, {-32, -90}, {0, -16});
    auto* text = message->AddComponent<ui::Text>();
    text->SetText("This game shows adverts and uses data to measure them. Do you agree?");
    text->SetFontSize(16);
    text->SetColor(Color(0.15f, 0.15f, 0.15f, 1));
    text->SetAlignment(ui::TextAnchor::UpperCenter);
    text->SetRaycastTarget(false);
    // The name serves as both object name and caption. At x of 70 and -70 the 120 wide buttons
    // span 10 to 130 and -130 to -10, leaving a gap of 20 between them.
    auto button = [&](const char* name, float x, Color color, bool accept) {
        Ref<SceneObject> o = Child(*panel, name);
        Place(*o, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {120, 44}, {x, 16});
        o->AddComponent<ui::Image>()->SetColor(color);
        o->AddComponent<ui::Button>()->onClick().AddListener([accept] { PublisherSdk::AnswerConsent(accept); });
        Label(*o, name, 16, Color::white());
    };
    button("Accept", 70, Color(0.2f, 0.65f, 0.3f, 1), true);
    button("Decline", -70, Color(0.5f, 0.5f, 0.5f, 1), false);
    S().consentView = layer;
}

// ----- files -----

std::filesystem::path DataFile(const char* name) {
    const std::filesystem::path& dir = Application::persistentDataPath();
    // With no data directory the bare name is used, which resolves against the working directory.
    return dir.empty() ? std::filesystem::path(name) : dir / name;
}

void WriteEvent(const JsonValue& line) {
    std::string text = line.dump();
    Log::Info("PublisherSdk: " + text);
    std::filesystem::path path = PublisherSdk::eventsFile();
    // Append mode keeps earlier events, one JSON object to a line. A failed open leaves the stream
    // in a failed state, so the later check reports it too; the event is then only in the log.
    std::ofstream out(path, std::ios::app);
    if (out) out << text << '\n';
    if (!out) Log::Error("PublisherSdk: cannot write its events to '" + path.string() + "'");
}

void LoadConsent() {
    State& s = S();
    // Forgets the remembered answer first, so a missing or unreadable file leaves consent empty
    // and OnCreate asks again.
    s.consent.reset();
    std::filesystem::path path = PublisherSdk::consentFile();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    // A failed read becomes an empty text, which is not valid JSON and so ends in the same error
    // message as a damaged file.
    const std::string text = ReadFileText(path).value_or("");
    try {
        JsonValue json = JsonValue::parse(text);
        if (!json.is_object() || !json.contains("consent") || !json["consent"].is_boolean())
            throw std::runtime_error("no true or false \"consent\"");
        s.consent = json["consent"].get<bool>();
    } catch (const std::exception& e) {
        Log::Error("PublisherSdk: the saved consent in '" + path.string() + "' cannot be read (" + e.what() +
                   "); it asks again");
    }
}

void FinishAdvert(AdOutcome outcome) {
    State& s = S();
    // The slot is emptied before the callback runs, so `done` sees isAdShowing() as false and may
    // start the next advert at once. Resetting it after the call would wipe out that new advert.
    Advert ad = std::move(s.advert);
    s.advert = Advert{};
    if (ad.view) Object::Destroy(ad.view.get());
    Log::Info(std::string("PublisherSdk: ") + (ad.rewarded ? "rewarded advert '" : "advert '") + ad.placement +
              "' closed: " + Name(outcome));
    if (ad.done) CallGuarded([&] { ad.done(outcome); });
}

// Common path of both advert kinds. A refusal calls `done` with Failed before this function
// returns, so callers must be ready for an immediate answer; otherwise `done` waits for
// FinishAdvert. Only the first problem found is logged.
void ShowAdvert(const std::string& placement, bool rewarded, std::function<void(AdOutcome)> done) {
    State& s = S();
    PublisherSdk* sdk = Owner();
    const char* kind = rewarded ? "rewarded advert" : "advert";
    std::string problem;
    if (!sdk || !s.initialized)
        problem = "the SDK is not initialised";
    else if (s.advert.showing)
        problem = "another advert is showing";
    else if (placement.empty())
        problem = "it has no placement";
    if (!problem.empty()) {
        Log::Warning(std::string("PublisherSdk: the ") + kind + " '" + placement + "' cannot show: " + problem);
        if (done) CallGuarded([&] { done(AdOutcome::Failed); });
        return;
    }
    s.advert = Advert{true, rewarded, placement, 0, std::move(done), {}};
    Log::Info(std::string("PublisherSdk: showing ") + kind + " '" + placement + "'");
    ShowAdvertView(*sdk, s.advert);
}

}  // namespace

bool PublisherSdk::isInitialized() {
    return S().initialized;
}

int PublisherSdk::AddInitializedListener(std::function<void()> listener) {
    // Ids count up from 1. The listener is only stored: one added after the initialisation has run
    // is not called for it, so callers check isInitialized() first.
    int id = S().nextId++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void PublisherSdk::RemoveInitializedListener(int id) {
    std::erase_if(S().listeners, [id](const auto& l) { return l.first == id; });
}

std::filesystem::path PublisherSdk::eventsFile() {
    return DataFile("publisher_events.jsonl");
}

std::filesystem::path PublisherSdk::consentFile() {
    return DataFile("publisher_sdk.json");
}

void PublisherSdk::NotifyLevelStart(int level, const JsonValue& extra) {
    // Checked before anything is written, so a rejected event leaves no line in the file. An empty
    // object passes; a null value does not.
    if (!extra.is_object()) throw std::invalid_argument("The extra values of a level event must be a JSON object");
    JsonValue line = JsonValue::object();
    line["event"] = "levelStart";
    line["level"] = level;
    line["extra"] = extra;
    WriteEvent(line);
}

void PublisherSdk::NotifyLevelCompleted(int level, bool completed, const JsonValue& extra) {
    if (!extra.is_object()) throw std::invalid_argument("The extra values of a level event must be a JSON object");
    JsonValue line = JsonValue::object();
    line["event"] = "levelCompleted";
    line["level"] = level;
    line["completed"] = completed;
    line["extra"] = extra;
    WriteEvent(line);
}

void PublisherSdk::ShowRewardedAd(const std::string& placement, std::function<void(AdOutcome)> done) {
    ShowAdvert(placement, true, std::move(done));
}

void PublisherSdk::ShowInterstitialAd(const std::string& placement, std::function<void(AdOutcome)> done) {
    ShowAdvert(placement, false, std::move(done));
}

bool PublisherSdk::isAdShowing() {
    return S().advert.showing;
}

void PublisherSdk::LoadBanner(BannerSize size, BannerPosition position, const std::string& placement) {
    State& s = S();
    // A banner on screen stays on screen and is rebuilt with the new settings. From any other
    // state, Hidden included, it becomes Loaded and waits for DisplayBanner.
    bool shown = s.banner == BannerState::Shown;
    s.bannerSize = size;
    s.bannerPosition = position;
    s.bannerPlacement = placement;
    s.banner = shown ? BannerState::Shown : BannerState::Loaded;
    Log::Info("PublisherSdk: banner '" + placement + "' loaded");
    RefreshBannerView();
}

void PublisherSdk::DisplayBanner() {
    State& s = S();
    if (s.banner == BannerState::None) {
        Log::Warning("PublisherSdk: there is no banner to display; load one first");
        return;
    }
    s.banner = BannerState::Shown;
    RefreshBannerView();
}

void PublisherSdk::HideBanner() {
    State& s = S();
    // A banner that is merely loaded stays Loaded, and without a banner nothing happens.
    if (s.banner != BannerState::Shown) return;
    s.banner = BannerState::Hidden;
    RefreshBannerView();
}

void PublisherSdk::DestroyBanner() {
    State& s = S();
    // Back to None, so DisplayBanner refuses until LoadBanner is called again.
    s.banner = BannerState::None;
    s.bannerPlacement.clear();
    RefreshBannerView();
}

BannerState PublisherSdk::bannerState() {
    return S().banner;
}

std::optional<Rect> PublisherSdk::bannerRect() {
    State& s = S();
    if (!s.bannerView || s.banner != BannerState::Shown) return std::nullopt;
    Transform* strip = s.bannerView->transform().Find("Strip");
    ui::RectTransform* rt = strip ? ui::RectTransform::Of(*strip) : nullptr;
    if (!rt) return std::nullopt;
    // The strip may have been created or changed in this same frame, so the layout is brought up
    // to date before its corners are read. Corners 0 and 2 are opposite ones and serve as minimum
    // and maximum.
    ui::Canvas::ForceUpdateCanvases();
    auto corners = rt->GetWorldCorners();
    return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

std::optional<bool> PublisherSdk::consent() {
    return S().consent;
}

bool PublisherSdk::isConsentDialogShown() {
    return static_cast<bool>(S().consentView);
}

// Called by the dialog's buttons, but works without a dialog too, replacing an earlier answer. The
// answer holds in memory even when saving fails.
void PublisherSdk::AnswerConsent(bool accepted) {
    State& s = S();
    s.consent = accepted;
    if (s.consentView) Object::Destroy(s.consentView.get());
    s.consentView = none;
    Log::Info(std::string("PublisherSdk: consent ") + (accepted ? "given" : "refused"));
    std::filesystem::path path = consentFile();
    JsonValue json = JsonValue::object();
    json["consent"] = accepted;
    std::ofstream out(path, std::ios::trunc);
    if (out) out << json.dump() << '\n';
    if (!out) Log::Error("PublisherSdk: cannot save the consent to '" + path.string() + "'");
}

void PublisherSdk::OnCreate() {
    State& s = S();
    // The extra object never becomes owner, and OnUpdate and OnDestroy compare against the owner,
    // so it cannot advance or end the first one's work.
    if (Owner() && Owner() != this) {
        Log::Warning("PublisherSdk: a second SDK object '" + objectName() + "' does nothing; the first one runs");
        return;
    }
    s.owner = this;
    s.createdFrame = Time::frameCount();
    // Only a root object is made persistent; one with a parent is left as it is.
    if (!transform().parent()) sceneObject()->SetPersistent(true);
    LoadConsent();
    if (!s.consent) ShowConsentView(*this);
}

void PublisherSdk::OnUpdate() {
    State& s = S();
    if (Owner() != this) return;
    // Waits for a later frame than OnCreate's, which gives other code time to add listeners. The
    // flag is set before they run, so a listener can already show an advert.
    if (!s.initialized && Time::frameCount() > s.createdFrame) {
        s.initialized = true;
        Log::Info("PublisherSdk: initialised");
        // Iterates over a copy because a listener may add or remove listeners. One added meanwhile
        // is not called in this round, and one removed meanwhile still is.
        auto listeners = s.listeners;
        for (auto& [id, listener] : listeners) CallGuarded([&] { listener(); });
    }
    if (s.advert.showing) {
        // Unscaled time lets an advert end even while the game's time scale is 0.
        s.advert.elapsed += Time::unscaledDeltaTime();
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // keep the advert up for one more frame.
        if (s.advert.elapsed >= kAdSeconds - 1e-4f)
            FinishAdvert(s.advert.rewarded ? AdOutcome::Rewarded : AdOutcome::Shown);
    }
}

void PublisherSdk::OnDestroy() {
    State& s = S();
    if (s.owner != this) return;
    // Whoever waits on a running advert still gets an answer, and a rewarded one cut short here
    // counts as Failed.
    if (s.advert.showing) FinishAdvert(AdOutcome::Failed);
    s.owner = nullptr;
    // The views are children of this object, so only the references are dropped here.
    s.bannerView = none;
    s.consentView = none;
}

void PublisherSdk::ResetState() {
    // Drops everything at once, without calling a pending `done` and without touching the files.
    // Listener ids restart at 1, so ids from before must not be used afterwards.
    S() = State{};
}

}  // namespace platform::sdk
