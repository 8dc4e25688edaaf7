#include "platform/assets/ProjectSettings.h"

#include <array>

#include "platform/core/Application.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/FileText.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"

namespace platform {

bool ProjectSettings::Apply(std::string_view text, const std::string& label, std::string& error) {
    auto fail = [&](const std::string& message) {
        error = label + ": " + message;
        return false;
    };
    JsonValue json;
    std::string parseError;
    if (!fields::ParseJson(text, json, parseError)) return fail(parseError);
    if (!json.is_object()) return fail("expected an object with 'layers' and 'collisionMatrix'");
    // Comes before the checks for missing fields, so a misspelt 'layer' is reported as unknown
    // instead of as a missing 'layers'.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "layers" && it.key() != "collisionMatrix") return fail("unknown field '" + it.key() + "'");
    auto layers = json.find("layers");
    auto matrix = json.find("collisionMatrix");
    if (layers == json.end()) return fail("missing field 'layers'");
    if (matrix == json.end()) return fail("missing field 'collisionMatrix'");

    if (!layers->is_array() || layers->size() != 32)
        return fail("field 'layers': expected a list of 32 layer names, got " + fields::Show(*layers));
    std::array<std::string, 32> names;
    for (size_t i = 0; i < 32; ++i) {
        const JsonValue& name = (*layers)[i];
        std::string field = "field 'layers[" + std::to_string(i) + "]': ";
        if (!name.is_string()) return fail(field + "expected a string, got " + fields::Show(name));
        names[i] = name.get<std::string>();
        // Compares with the earlier names only, which is enough to find each pair once. Empty
        // names are exempt, as many layers may be unnamed.
        for (size_t k = 0; k < i; ++k)
            if (!names[i].empty() && names[k] == names[i])
                return fail(field + "the name '" + names[i] + "' is used twice");
    }

    if (!matrix->is_array() || matrix->size() != 32)
        return fail("field 'collisionMatrix': expected a list of 32 rows, got " + fields::Show(*matrix));
    std::array<std::string, 32> rows;
    for (size_t i = 0; i < 32; ++i) {
        const JsonValue& row = (*matrix)[i];
        // The order matters: get_ref throws when the value is not a string, so is_string has to be
        // tested first.
        bool ok = row.is_string() && row.get_ref<const std::string&>().size() == 32 &&
                  row.get_ref<const std::string&>().find_first_not_of("01") == std::string::npos;
        if (!ok)
            return fail("field 'collisionMatrix[" + std::to_string(i) + "]': expected 32 characters '0' or '1', got " +
                        fields::Show(row));
        rows[i] = row.get<std::string>();
    }
    // Compares each cell above the diagonal with its mirror image, 496 pairs in all. If row 3 has
    // '1' in column 5 but row 5 has '0' in column 3, the error names layers 3 and 5.
    for (size_t i = 0; i < 32; ++i)
        for (size_t j = i + 1; j < 32; ++j)
            if (rows[i][j] != rows[j][i])
                return fail("field 'collisionMatrix': the matrix is not symmetric at layers " + std::to_string(i) +
                            " and " + std::to_string(j));

    // Clears what an earlier Apply may have set, so the result depends on this text alone.
    LayerMask::ResetToDefaults();
    for (int i = 0; i < 32; ++i) LayerMask::SetLayerName(i, names[i]);
    for (int i = 0; i < 32; ++i)
        for (int j = i; j < 32; ++j) LayerMask::SetLayersCollide(i, j, rows[i][j] == '1');
    return true;
}

bool ProjectSettings::Load(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadFileText(file);
    if (!text) {
        error = file.filename().string() + ": the file cannot be read";
        return false;
    }
    return Apply(*text, file.filename().string(), error);
}

void ProjectSettings::LoadForStartUp() {
    // Done before looking for the file, so the defaults hold when it is missing or broken.
    LayerMask::ResetToDefaults();
    std::filesystem::path file = Application::assetsPath() / "ProjectSettings.json";
    std::error_code ec;
    // With no assets path set, `file` would be a bare name looked up in the working directory, so
    // that case stops here. An error from exists() counts as no file.
    if (Application::assetsPath().empty() || !std::filesystem::exists(file, ec)) return;
    std::string error;
    if (!Load(file, error)) Log::Error("The project settings were not applied: " + error);
}

}  // namespace platform
