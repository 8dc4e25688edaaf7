/*
 * Maps typed values onto the integer, float and string entries of the persistent store and back. A
 * getter and its setter must agree on the form: bool travels as an integer, a date-time as decimal
 * text. Setters only hand the value to the store; SaveData is the separate step that asks for it
 * to be saved.
 */
#include "architecture/DataManager.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

using namespace platform;

int DataManager<>::GetIntFromStore(std::string_view key, int defaultValue) {
    return PersistentStore::GetInt(key, defaultValue);
}

float DataManager<>::GetFloatFromStore(std::string_view key, float defaultValue) {
    return PersistentStore::GetFloat(key, defaultValue);
}

bool DataManager<>::GetBoolFromStore(std::string_view key, bool defaultValue) {
    // The default makes the same trip as a stored value: true becomes 1, and 1 != 0 gives true
    // again.
    return PersistentStore::GetInt(key, defaultValue ? 1 : 0) != 0;
}

std::string DataManager<>::GetStringFromStore(std::string_view key, std::string_view defaultValue) {
    return PersistentStore::GetString(key, defaultValue);
}

DateTime DataManager<>::GetDateTimeFromStore(std::string_view key, DateTime defaultValue) {
    // Passing "-1" as the store's default sends an absent key and a stored "-1" down the same
    // path, without an error line.
    const std::string text = PersistentStore::GetString(key, "-1");
    if (text == "-1") return defaultValue;
    std::int64_t binary = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // from_chars stops at the first character it can't use, so the end must be checked too: "12x"
    // parses as 12 but is rejected because the x remains.
    if (error == std::errc() && end == text.data() + text.size()) {
        try {
            return DateTime::FromBinary(binary);
        } catch (const std::exception&) {
        }
    }
    Log::Error("[DataManager]: couldn't get correct data for date-time from key \"" + std::string(key) + "\"");
    return defaultValue;
}

void DataManager<>::SetIntToStore(std::string_view key, int value) {
    PersistentStore::SetInt(key, value);
}

void DataManager<>::SetFloatToStore(std::string_view key, float value) {
    PersistentStore::SetFloat(key, value);
}

void DataManager<>::SetBoolToStore(std::string_view key, bool value) {
    PersistentStore::SetInt(key, value ? 1 : 0);
}

void DataManager<>::SetStringToStore(std::string_view key, std::string_view value) {
    PersistentStore::SetString(key, value);
}

void DataManager<>::SetDateTimeToStore(std::string_view key, DateTime value) {
    PersistentStore::SetString(key, std::to_string(value.ToBinary()));
}

void DataManager<>::ResetData() {
    PersistentStore::DeleteAll();
}

void DataManager<>::SaveData() {
    PersistentStore::Save();
}
