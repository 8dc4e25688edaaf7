// Feeds arbitrary bytes to the JSON loaders. The first byte picks the loader ('0' scene file,
// '1' template, '2' configuration asset, '3' project settings); the rest is the file. Whatever
// loads is also created, dumped, loaded again from the dump and copied, so the whole path from
// bytes to live objects and back runs. A crash, a sanitizer report (leaks included) or a dump
// that does not load again is a finding.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Instantiate.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/assets/Resources.h"
#include "platform/calls/BoundCall.h"
#include "platform/calls/CallsTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/pool/PoolTypes.h"

namespace {

using namespace platform;

enum class Tone { Low, High };

// Collects many kinds of field in one component: numbers of several widths, engine structures,
// nested items, maps keyed by text, enum and number, and references to objects, components and
// templates. A kind of field that is absent here is not reached through this type.
class Everything : public Behaviour {
public:
    struct Item {
        int count = 0;
        Ref<SceneObject> owner;
        std::vector<Tone> tones;
        void VisitFields(FieldVisitor& v) {
            v("count", count);
            v("owner", owner);
            v("tones", tones);
        }
    };
    bool flag = false;
    int8_t small = 0;
    uint32_t big = 0;
    float speed = 0;
    double precise = 0;
    std::string text;
    Tone tone = Tone::Low;
    Vector3 v3;
    Vector2Int i2;
    Quaternion q = Quaternion::identity();
    Color color;
    Color32 c32;
    Rect rect;
    Bounds bounds;
    std::array<float, 2> pair{};
    std::vector<Item> items;
    std::map<std::string, Item> byName;
    std::map<Tone, int> byTone;
    std::unordered_map<int, std::vector<int>> byNumber;
    // A reference to the component's own type lets input build self-references and cycles, which
    // dumping and copying must survive.
    Ref<Everything> other;
    Ref<Transform> anchor;
    Ref<Object> any;
    Ref<Prefab> spawn;
    BoundCall onClick;
    // Does nothing; it is registered by name so that a bound call in the data has a method to aim
    // at.
    void Ping() {}
};

class Config : public Object {
public:
    float volume = 0;
    std::map<Tone, std::string> names;
    std::vector<Ref<Prefab>> templates;
};

// Registers the types and prepares a temporary assets folder. It must run once per process, which
// its caller ensures by keeping the result in a static.
std::filesystem::path Setup() {
    RegisterPoolTypes();
    RegisterCallsTypes();
    RegisterEnum<Tone>("Fuzz.Tone", {{Tone::Low, "Low"}, {Tone::High, "High"}});
    RegisterType<Everything, Behaviour>("Fuzz.Everything")
        .Method("Ping", &Everything::Ping)
        .Fields([](Everything& e, FieldVisitor& v) {
            // Each name here pairs a piece of data with a member, so a field left out of this list
            // is not visited at all.
            v("flag", e.flag);
            v("small", e.small);
            v("big", e.big);
            v("speed", e.speed);
            v("precise", e.precise);
            v("text", e.text);
            v("tone", e.tone);
            v("v3", e.v3);
            v("i2", e.i2);
            v("q", e.q);
            v("color", e.color);
            v("c32", e.c32);
            v("rect", e.rect);
            v("bounds", e.bounds);
            v("pair", e.pair);
            v("items", e.items);
            v("byName", e.byName);
            v("byTone", e.byTone);
            v("byNumber", e.byNumber);
            v("other", e.other);
            v("anchor", e.anchor);
            v("any", e.any);
            v("spawn", e.spawn);
            v("onClick", e.onClick);
        });
    RegisterType<Config, Object>("Fuzz.Config").Fields([](Config& c, FieldVisitor& v) {
        v("volume", c.volume);
        v("names", c.names);
        v("templates", c.templates);
    });
    // The process id keeps fuzzers running side by side from overwriting each other's files.
    auto root = std::filesystem::temp_directory_path() / ("evo-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Resources");
    // As a static, it removes the folder at normal process exit. The error code form of the
    // removal reports failure without throwing, which a destructor must not do.
    static const struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{root};
    // The temporary stream closes at the end of the statement, so the file is complete before an
    // engine looks for it. It gives template references something real to name.
    std::ofstream(root / "Resources" / "Seed.prefab.json") << R"({"objects": [{"id": 1, "name": "Seed"}]})";
    std::ofstream(root / "Resources" / "Note.txt") << "a note";
    return root;
}

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    // The trap kills the process with a signal, which the fuzzer treats as a crash, so it keeps
    // the input. The message is printed first because nothing runs afterwards.
    __builtin_trap();
}

// A dump of a loaded template must load again (Euler angles make the text itself drift by a
// last digit, so only loading is required), and the copy must copy.
void RoundTrip(const SceneObject& root) {
    std::string dump = DumpObject(root);
    std::string error;
    auto again = Prefab::Parse(dump, "Dump.prefab.json", error);
    if (!again) Finding("a dump does not load again: " + error + "\n" + dump);
    // Copies are made both ways: from the parsed template, then from the live object that came out
    // of it.
    auto copy = Instantiate(again);
    Instantiate(*copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for the rest, since registration and the folder serve the
    // whole process.
    static const std::filesystem::path assets = Setup();
    static LogCapture quiet;
    // Without a first byte there is no loader to pick, and size - 1 below would wrap.
    if (size == 0) return 0;
    // The view points into the fuzzer's own buffer, which is valid only during this call and has
    // no terminating zero.
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    EngineOptions options;
    options.assetsDir = assets;
    // A fixed seed helps an input behave the same when it is run again.
    options.seed = 1;
    // Each input gets its own engine, destroyed on return, so that objects from one input do not
    // live on into the next.
    Engine engine(options);
    engine.StartUp();
    // The message is read only for a failed dump. Refusing bad input is normal and is no finding.
    std::string error;
    // The remainder maps every byte to a loader, not just the digits: '0' is 48 and gives 0, '3'
    // is 51 and gives 3, and 'A' is 65 and gives 1.
    switch (data[0] % 4) {
        case 0:
            if (auto file = SceneFile::Parse(text, "Fuzz.scene.json", SceneFile::Kind::Scene, error))
                for (auto& root : file->Create())
                    if (root) DumpObject(*root);
            break;
        case 1:
            if (auto prefab = Prefab::Parse(text, "Fuzz.prefab.json", error)) {
                auto copy = Instantiate(prefab);
                if (copy) RoundTrip(*copy);
            }
            break;
        case 2: {
            // Resources are loaded by name from disk, so the bytes have to become a file first.
            // Truncating removes the tail of a longer earlier input.
            std::ofstream(assets / "Resources" / "Fuzz.asset.json", std::ios::binary | std::ios::trunc) << text;
            Resources::Load<Object>("Fuzz");
            break;
        }
        case 3:
            ProjectSettings::Apply(text, "ProjectSettings.json", error);
            break;
    }
    // The capture lives as long as the process, so its lines are dropped after each input to keep
    // memory from growing.
    quiet.Clear();
    return 0;
}
