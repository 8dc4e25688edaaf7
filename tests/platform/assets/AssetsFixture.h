/*
 * Gives the asset tests an engine running on a temporary folder, a set of types to put into files,
 * and a journal of callbacks. Each type's registration lists its fields by name, and those names
 * are the keys in the JSON files, so a new field needs both a member and a line in the
 * registration. The journal is one list for the whole process: the fixture empties it before the
 * engine starts, and tests take out what has gathered since.
 */
#pragma once
// The assets tests' fixture: a fresh assets folder (with the repository's project settings) that
// tests write files into, an engine started on it, and component and asset types that cover the
// field kinds and the lifecycle callbacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/assets/AssetsTypes.h"
#include "platform/assets/Prefab.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestHost.h"

namespace assettests {

using namespace platform;

enum class Mode { Slow, Fast };

// A static inside an inline function is the same object in every source file that includes this
// header, and it lives on from one test to the next.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Notes its callbacks as "<object>.<callback>"; OnCreate also names what `other` refers to.
class Probe : public Behaviour {
public:
    Ref<SceneObject> other;
    // With other set to an object named B, object A notes "A.OnCreate(B)"; with other empty it
    // notes "A.OnCreate". The entry thus shows whether the reference was already filled in when
    // the callback ran.
    void OnCreate() override { Note("OnCreate" + std::string(other ? "(" + other->name() + ")" : "")); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& what) { Journal().push_back(objectName() + "." + what); }
};

// References of every form.
class Link : public Behaviour {
public:
    Ref<SceneObject> target;
    Ref<Link> partner;
    Ref<Transform> anchor;
    Ref<Probe> probe;
    std::vector<Ref<SceneObject>> list;
    Ref<Prefab> spawn;
    Ref<Object> any;
};

// A plain component with one field of each kind.
class Kinds : public Component {
public:
    struct Entry {
        int count = 0;
        Ref<SceneObject> owner;
        void VisitFields(FieldVisitor& v) {
            v("count", count);
            v("owner", owner);
        }
    };
    // Unlike Entry it lists no named fields, but hands out its single value by reference, so it
    // can be read and written in place.
    struct Observed {
        int value = 0;
        int& SerializedValue() { return value; }
    };
    bool flag = false;
    // A starting value other than zero lets a test tell a field left alone from one set to zero.
    int health = 100;
    uint8_t level = 0;
    float speed = 1.5f;
    double precise = 0;
    std::string title;
    Mode mode = Mode::Slow;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Vector2Int i2;
    Vector3Int i3;
    Quaternion rotation = Quaternion::identity();
    Color color;
    Color32 color32;
    Rect rect;
    Bounds bounds;
    std::vector<float> samples;
    // The braces zero the elements; std::array does not do so by itself, and they could otherwise
    // start out indeterminate.
    std::array<int, 2> pair{};
    std::map<std::string, int> ammo;
    // JSON object keys are strings, so the enum keys here and the int keys below have to be turned
    // into text and back.
    std::map<Mode, std::string> byMode;
    std::map<int, Entry> byNumber;
    Entry entry;
    Observed observed;
};

// Derives from Object and not from Component, which lets it be the type of a configuration asset;
// Probe, a Behaviour, is refused there.
class Settings : public Object {
public:
    float volume = 1;
    std::string title;
    Ref<Prefab> enemy;
    std::vector<int> levels;
    Mode mode = Mode::Slow;
};

// The lambda runs on the first call only, so every fixture can call this without registering a
// type twice.
inline void RegisterTestTypes() {
    static const bool done = [] {
        // These texts are how files spell the values: "mode": "Fast" reads as Mode::Fast.
        RegisterEnum<Mode>("Test.Mode", {{Mode::Slow, "Slow"}, {Mode::Fast, "Fast"}});
        RegisterType<Probe, Behaviour>("Test.Probe").Fields([](Probe& p, FieldVisitor& v) { v("other", p.other); });
        RegisterType<Link, Behaviour>("Test.Link").Fields([](Link& l, FieldVisitor& v) {
            v("target", l.target);
            v("partner", l.partner);
            v("anchor", l.anchor);
            v("probe", l.probe);
            v("list", l.list);
            v("spawn", l.spawn);
            v("any", l.any);
        });
        RegisterType<Kinds, Component>("Test.Kinds").Fields([](Kinds& k, FieldVisitor& v) {
            v("flag", k.flag);
            v("health", k.health);
            v("level", k.level);
            v("speed", k.speed);
            v("precise", k.precise);
            v("title", k.title);
            v("mode", k.mode);
            v("v2", k.v2);
            v("v3", k.v3);
            v("v4", k.v4);
            v("i2", k.i2);
            v("i3", k.i3);
            v("rotation", k.rotation);
            v("color", k.color);
            v("color32", k.color32);
            v("rect", k.rect);
            v("bounds", k.bounds);
            v("samples", k.samples);
            v("pair", k.pair);
            v("ammo", k.ammo);
            v("byMode", k.byMode);
            v("byNumber", k.byNumber);
            v("entry", k.entry);
            v("observed", k.observed);
        });
        RegisterType<Settings, Object>("Test.Settings").Fields([](Settings& s, FieldVisitor& v) {
            v("volume", s.volume);
            v("title", s.title);
            v("enemy", s.enemy);
            v("levels", s.levels);
            v("mode", s.mode);
        });
        return true;
    }();
    (void)done;
}

// A temporary assets folder with the repository's project settings.
using platform::testing::TempAssets;

// The order of the members matters. They are built from top to bottom: types are registered and
// the journal emptied, then the folder is made, then the host starts on it. They are destroyed in
// reverse, so the host goes before the folder it runs on.
struct AssetsTest : ::testing::Test {
    struct Registered {
        Registered() {
            RegisterAssetsTypes();
            RegisterTestTypes();
            Journal().clear();
        }
    } registered;
    TempAssets assets;
    platform::testing::TestHost host{Options()};

    // Runs while the fixture is still being built, to initialise host, so it may use only members
    // declared above host.
    EngineOptions Options() const {
        EngineOptions options;
        options.assetsDir = assets.root();
        return options;
    }
    // Leaves the journal empty, so the next call returns just what was noted in between.
    std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }
    std::vector<std::string> Errors() { return host.log().Texts(LogType::Error); }
};

}  // namespace assettests
