#pragma once
// DataManager<T>: the base of a manager that keeps data in the engine's persisted key-value store
// (`class MData : public DataManager<MData>`). DataManager<> holds the typed reads and writes, usable
// on their own; DataManager<T> adds the bindings of observable values to keys.
//
// Storage forms: int, float and string as themselves; bool as the integer 1 or 0 (any non-zero integer
// reads as true); a date-time as the decimal text of its 64-bit binary form (ticks in the low 62 bits,
// the kind in the top two; "-1" stands for none); a record as JSON text through nlohmann-json (any
// type with to_json / from_json).
//
// Decisions: a read never fails. An absent key, or one holding another type, yields the caller's
// default. A stored record that is empty, null, not valid JSON or not of the asked shape, and a stored
// date-time text that is not a valid binary form, yield the default with an error line naming the key:
// "[DataManager]: couldn't get correct data for serializable from key \"<key>\"" for records and
// "[DataManager]: couldn't get correct data for date-time from key \"<key>\"" for date-times. Writes
// do not save; SaveData asks the store to write itself to disk now. ResetData deletes every key of the
// store; observable values keep their contents until they change again.
//
// A binding sets the observable value from the store (or the default), then writes every value it
// delivers, the current one at once (so an absent key now holds the default), saving after each write
// when saveOnChange is set. The subscription belongs to LifetimeDisposables, so the binding ends when
// the manager is disabled.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "architecture/Manager.h"
#include "platform/core/Log.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/store/PersistentStore.h"
#include "platform/text/DateTime.h"

template <class T = void>
class DataManager;

template <>
class DataManager<void> {
public:
    static int GetIntFromStore(std::string_view key, int defaultValue);
    static float GetFloatFromStore(std::string_view key, float defaultValue);
    static bool GetBoolFromStore(std::string_view key, bool defaultValue);
    static std::string GetStringFromStore(std::string_view key, std::string_view defaultValue);
    static platform::DateTime GetDateTimeFromStore(std::string_view key, platform::DateTime defaultValue);
    template <class V>
    static V GetSerializedFromStore(std::string_view key, V defaultValue) {
        if (!platform::PersistentStore::HasKey(key)) return defaultValue;
        std::string text = platform::PersistentStore::GetString(key, "");
        if (!text.empty()) {
            try {
                nlohmann::json json = nlohmann::json::parse(text);
                if (!json.is_null()) return json.get<V>();
            } catch (const nlohmann::json::exception&) {
            }
        }
        platform::Log::Error("[DataManager]: couldn't get correct data for serializable from key \"" +
                             std::string(key) + "\"");
        return defaultValue;
    }

    static void SetIntToStore(std::string_view key, int value);
    static void SetFloatToStore(std::string_view key, float value);
    static void SetBoolToStore(std::string_view key, bool value);
    static void SetStringToStore(std::string_view key, std::string_view value);
    static void SetDateTimeToStore(std::string_view key, platform::DateTime value);
    template <class V>
    static void SetSerializableToStore(std::string_view key, const V& value) {
        platform::PersistentStore::SetString(key, nlohmann::json(value).dump());
    }

    // Deletes every key of the store, not only this manager's.
    static void ResetData();
    static void SaveData();
};

template <class T>
class DataManager : public Manager<T>, public DataManager<void> {
public:
    void BindIntRP(platform::rx::ReactiveProperty<int>& property, std::string key, int defaultValue,
                   bool saveOnChange) {
        Bind(property, std::move(key), defaultValue, saveOnChange, &GetIntFromStore, &SetIntToStore);
    }
    void BindFloatRP(platform::rx::ReactiveProperty<float>& property, std::string key, float defaultValue,
                     bool saveOnChange) {
        Bind(property, std::move(key), defaultValue, saveOnChange, &GetFloatFromStore, &SetFloatToStore);
    }
    void BindBoolRP(platform::rx::ReactiveProperty<bool>& property, std::string key, bool defaultValue,
                    bool saveOnChange) {
        Bind(property, std::move(key), defaultValue, saveOnChange, &GetBoolFromStore, &SetBoolToStore);
    }
    void BindStringRP(platform::rx::ReactiveProperty<std::string>& property, std::string key, std::string defaultValue,
                      bool saveOnChange) {
        property.SetValue(GetStringFromStore(key, defaultValue));
        Watch(property, std::move(key), saveOnChange,
              [](std::string_view k, const std::string& v) { SetStringToStore(k, v); });
    }
    void BindDateTimeRP(platform::rx::ReactiveProperty<platform::DateTime>& property, std::string key,
                        platform::DateTime defaultValue, bool saveOnChange) {
        Bind(property, std::move(key), defaultValue, saveOnChange, &GetDateTimeFromStore, &SetDateTimeToStore);
    }

protected:
    DataManager() = default;

private:
    template <class V>
    void Bind(platform::rx::ReactiveProperty<V>& property, std::string key, V defaultValue, bool saveOnChange,
              V (*read)(std::string_view, V), void (*write)(std::string_view, V)) {
        property.SetValue(read(key, defaultValue));
        Watch(property, std::move(key), saveOnChange, [write](std::string_view k, const V& v) { write(k, v); });
    }
    template <class V, class Write>
    void Watch(platform::rx::ReactiveProperty<V>& property, std::string key, bool saveOnChange, Write write) {
        property
            .Subscribe([key = std::move(key), saveOnChange, write](const V& value) {
                write(key, value);
                if (saveOnChange) SaveData();
            })
            .AddTo(this->LifetimeDisposables);
    }
};
