/*
 * Forwards static calls to one process-wide KeyValueStore kept in a function-local slot. An empty
 * slot is a normal state: the next call that goes through Current fills it with an in-memory
 * store, while Open replaces whatever the slot holds with the file's store and Close empties it.
 */
#include "platform/store/PersistentStore.h"

#include <memory>

#include "platform/store/KeyValueStore.h"

namespace platform {
namespace {

std::unique_ptr<KeyValueStore>& Slot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

KeyValueStore& PersistentStore::Current() {
    std::unique_ptr<KeyValueStore>& store = Slot();
    // Creation waits for first use, so a read after Close starts an empty store rather than
    // dereferencing null. The returned reference dies with the next Open or Close and must not be
    // kept.
    if (!store) store = KeyValueStore::OpenInMemory();
    return *store;
}

bool PersistentStore::Open(const std::filesystem::path& dataDir) {
    std::unique_ptr<KeyValueStore>& store = Slot();
    // The old store closes first so a reopen of the same file sees everything it wrote.
    store.reset();
    store = KeyValueStore::Open(dataDir / FileName);
    // KeyValueStore::Open never returns null, so the store can be asked directly whether it fell
    // back to memory.
    return !store->IsInMemory();
}

void PersistentStore::Close() {
    Slot().reset();
}

bool PersistentStore::Checkpoint() {
    return Current().Checkpoint();
}
bool PersistentStore::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
int PersistentStore::GetInt(std::string_view key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}
bool PersistentStore::SetInt(std::string_view key, int value) {
    return Current().SetInt(key, value);
}
float PersistentStore::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}
bool PersistentStore::SetFloat(std::string_view key, float value) {
    return Current().SetFloat(key, value);
}
std::string PersistentStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
bool PersistentStore::SetString(std::string_view key, std::string_view value) {
    return Current().SetString(key, value);
}
bool PersistentStore::DeleteKey(std::string_view key) {
    return Current().DeleteKey(key);
}
bool PersistentStore::DeleteAll() {
    return Current().DeleteAll();
}
bool PersistentStore::Save() {
    return Current().Save();
}

}  // namespace platform
