// Cost of the store's commit-per-set policy: 1,000 SetInt calls, each its own committed transaction
// in WAL mode, on a file in the temporary directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class TempFile {
public:
    TempFile() {
        std::string pattern = (fs::temp_directory_path() / "evo-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _folder = pattern;
    }
    ~TempFile() {
        std::error_code error;
        if (!_folder.empty()) fs::remove_all(_folder, error);
    }
    fs::path Path() const { return _folder / "prefs.sqlite"; }

private:
    fs::path _folder;
};

void BM_SetInt1000(benchmark::State& state) {
    TempFile file;
    auto store = platform::KeyValueStore::Open(file.Path());
    if (store->IsInMemory()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    // The game rewrites a handful of keys over and over; a spread of 16 keys models that.
    std::vector<std::string> keys;
    for (int i = 0; i < 16; ++i) keys.push_back("Key" + std::to_string(i));
    int value = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            if (!store->SetInt(keys[static_cast<size_t>(i) % keys.size()], ++value)) {
                state.SkipWithError("a set failed");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SetInt1000)->Unit(benchmark::kMillisecond);

}  // namespace
