// The shipped game started on a copy of its assets folder with one file damaged: every configuration
// asset, level file, GUI template of the game and both of its scenes, each truncated, with a field of
// the wrong type and with a reference to an asset that does not exist. The real executable runs
// headless with a frame limit; each case expects an error line naming the file and the field, the
// start-up stopped and a non-zero exit status, within a time limit (a hang fails the case).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/KeyValueStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

enum class Damage { Truncated, WrongType, MissingReference };

const char* DamageName(Damage damage) {
    switch (damage) {
        case Damage::Truncated:
            return "Truncated";
        case Damage::WrongType:
            return "WrongType";
        case Damage::MissingReference:
            return "MissingReference";
    }
    return "";
}

struct Case {
    std::string file;  // relative to the assets folder
    Damage damage;
};

// What the damage did: the new text and the words the error line must hold besides the file.
struct Damaged {
    std::string text;
    std::string expected;
};

const fs::path kAssets = EVO_TEST_ASSETS_DIR;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The first field of a component (file order of objects and components, keys in order) or of a
// configuration asset that holds a number or a list of numbers.
json* FirstNumberField(json& doc, std::string& key) {
    auto numeric = [](const json& v) { return v.is_number() || (v.is_array() && !v.empty() && v.front().is_number()); };
    auto scan = [&](json& fields) -> json* {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (it.key() == "type" || it.key() == "enabled" || !numeric(*it)) continue;
            key = it.key();
            return &*it;
        }
        return nullptr;
    };
    if (!doc.contains("objects")) return scan(doc);
    for (json& object : doc["objects"]) {
        if (!object.contains("components")) continue;
        for (json& component : object["components"])
            if (json* found = scan(component)) return found;
    }
    return nullptr;
}

// The first {"asset": path} reference, depth first.
json* FirstAssetReference(json& doc) {
    if (doc.is_object() && doc.contains("asset") && doc["asset"].is_string()) return &doc;
    if (doc.is_structured())
        for (json& child : doc)
            if (json* found = FirstAssetReference(child)) return found;
    return nullptr;
}

std::optional<Damaged> Apply(const std::string& original, Damage damage) {
    if (damage == Damage::Truncated) return Damaged{original.substr(0, original.size() / 2), "not valid JSON"};
    json doc = json::parse(original);
    if (damage == Damage::WrongType) {
        std::string key;
        json* field = FirstNumberField(doc, key);
        if (!field) return std::nullopt;
        *field = "wrong";
        return Damaged{doc.dump(1), "field '" + key + "'"};
    }
    json* reference = FirstAssetReference(doc);
    if (!reference) return std::nullopt;
    const std::string missing = (*reference)["asset"].get<std::string>() + "_Missing";
    (*reference)["asset"] = missing;
    return Damaged{doc.dump(1), "no asset '" + missing + "'"};
}

std::vector<Case> Cases() {
    std::vector<std::string> files = {"Scenes/Loader.scene.json", "Scenes/GameProd.scene.json"};
    std::vector<std::string> found;
    for (const char* folder : {"Resources/Configs", "Resources/Levels", "Resources/Gui"}) {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder, ec)) {
            const std::string name = entry.path().filename().string();
            const bool config = name.ends_with(".asset.json");
            const bool prefab = name.ends_with(".prefab.json");
            // The kit's demo templates belong to the demo scene and the stress level to the benchmarks,
            // not to the game.
            if ((!config && !prefab) || name.starts_with("KitDemo") || name.starts_with("Bench_")) continue;
            found.push_back(fs::relative(entry.path(), kAssets).generic_string());
        }
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    std::vector<Case> cases;
    for (const std::string& file : files) {
        const std::string text = ReadAll(kAssets / file);
        for (Damage damage : {Damage::Truncated, Damage::WrongType, Damage::MissingReference})
            if (Apply(text, damage)) cases.push_back({file, damage});
    }
    return cases;
}

// A copy of the assets folder (hard links where the file system allows) with `file` replaced.
void CopyAssets(const fs::path& to, const std::string& file, const std::string& text) {
    fs::remove_all(to);
    fs::create_directories(to.parent_path());
    std::error_code ec;
    fs::copy(kAssets, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
    if (ec) {
        fs::remove_all(to);
        fs::copy(kAssets, to, fs::copy_options::recursive);
    }
    fs::remove(to / file);
    std::ofstream(to / file, std::ios::binary) << text;
}

// The stored progress that makes start-up load the level of `file` (Levels/<Region>_<n>).
void StoreProgressFor(const fs::path& dataDir, const std::string& file) {
    const std::string name = fs::path(file).filename().string();
    const size_t underscore = name.find('_');
    if (!file.starts_with("Resources/Levels/") || underscore == std::string::npos) return;
    const int region = name.starts_with("Sahara") ? 1 : 0;
    const int level = std::stoi(name.substr(underscore + 1)) - 1;
    auto store = platform::KeyValueStore::Open(dataDir / "prefs.sqlite");
    store->SetInt("\xD0\xA1urrentRegionKey", region);
    store->SetInt("\xD0\xA1urrentRegionLevelKey", level);
}

struct GameRun {
    int status = -1;
    bool hung = false;
};

// Runs the game with `args`, its output into `output`; kills it after `limit`.
GameRun RunGame(const std::vector<std::string>& args, const fs::path& output, std::chrono::seconds limit) {
    std::vector<char*> argv;
    std::vector<std::string> all = {EVO_TEST_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    GameRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int wstatus = 0;
    while (waitpid(pid, &wstatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            run.hung = true;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return run;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = fs::path(info.param.file).filename().string();
    name = name.substr(0, name.find('.')) + "_" + DamageName(info.param.damage);
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
}

// Prints a case by its file and damage.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.file << " " << DamageName(c.damage);
}

class DamagedAssets : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedAssets, StopTheStartUpWithALineNamingTheFileAndTheField) {
    const Case& c = GetParam();
    const std::optional<Damaged> damaged = Apply(ReadAll(kAssets / c.file), c.damage);
    ASSERT_TRUE(damaged);
    const fs::path work = fs::path(EVO_TEST_WORK_DIR) / CaseName({c, 0});
    CopyAssets(work / "assets", c.file, damaged->text);
    fs::remove_all(work / "data");
    fs::create_directories(work / "data");
    StoreProgressFor(work / "data", c.file);

    const GameRun run =
        RunGame({"--headless", "--frames", "400", "--fixed-dt", "0.1", "--assets", (work / "assets").string(),
                 "--data-dir", (work / "data").string(), "--log", (work / "log.txt").string()},
                work / "output.txt", std::chrono::seconds(120));
    ASSERT_FALSE(run.hung) << "the game did not end within its time limit";
    EXPECT_EQ(run.status, 1);

    // Scenes are named by their path under the assets folder, everything else under Resources.
    const std::string label = c.file;
    const std::vector<std::string> log = Lines(work / "log.txt");
    const bool named = std::any_of(log.begin(), log.end(), [&](const std::string& line) {
        return line.starts_with("Error: ") && line.find(label) != std::string::npos &&
               line.find(damaged->expected) != std::string::npos;
    });
    EXPECT_TRUE(named) << "no error line names " << label << " and " << damaged->expected;
    const bool stopped = std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("Start-up stopped") != std::string::npos;
    });
    const std::vector<std::string> output = Lines(work / "output.txt");
    const bool noFirstScene = std::any_of(output.begin(), output.end(), [](const std::string& line) {
        return line.find("could not be loaded") != std::string::npos;
    });
    EXPECT_TRUE(stopped || noFirstScene) << "the start-up did not say that it stopped";
    if (!HasFailure()) fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedAssets, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
