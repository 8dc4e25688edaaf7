// Links against the distribution's shared tinygltf library, so no translation unit of the engine
// defines TINYGLTF_IMPLEMENTATION.
#include "platform/assets/GltfFile.h"

#include <tiny_gltf.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct GltfProblem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Assembles the value lowest byte first, whatever the machine's byte order. The cast to unsigned
// char keeps bytes of 128 and above from being sign-extended. The caller must make sure that at +
// 3 lies inside the string; the 64-bit result lets callers add offsets to it without wrapping.
uint64_t U32(const std::string& bytes, uint64_t at) {
    auto byte = [&](uint64_t k) { return uint64_t(static_cast<unsigned char>(bytes[at + k])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// The JSON chunk of a binary file, with the container checked as tinygltf reads it.
std::string_view JsonOfGlb(const std::string& bytes) {
    if (bytes.size() < 20 || bytes.compare(0, 4, "glTF") != 0) throw GltfProblem("not a binary glTF file");
    if (U32(bytes, 4) != 2) throw GltfProblem("binary glTF version " + std::to_string(U32(bytes, 4)) + " is not 2");
    const uint64_t length = U32(bytes, 8);
    if (length > bytes.size()) throw GltfProblem("the file is shorter than its header says");
    if (U32(bytes, 16) != 0x4E4F534A) throw GltfProblem("its first chunk is not JSON");
    const uint64_t json = U32(bytes, 12);
    if (20 + json > length) throw GltfProblem("its JSON chunk runs past the end of the file");
    // The second chunk is checked only if its 8-byte header fits. With json = 100 and length = 140
    // the header starts at 120 and the data at 128, so the chunk may hold up to 12 bytes.
    if (20 + json + 8 <= length && 20 + json + 8 + U32(bytes, 20 + json) > length)
        throw GltfProblem("its second chunk runs past the end of the file");
    return std::string_view(bytes).substr(20, json);
}

// Stops the parse at the first array or object nested deeper than the limit.
class NestingCheck : public nlohmann::json_sax<Json> {
public:
    // A handler that returns false ends the parse, so this flag is what tells a nesting stop from
    // a syntax error, which arrives through parse_error.
    bool tooDeep = false;
    std::string parseError;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        parseError = e.what();
        return false;
    }

private:
    bool Enter() {
        tooDeep = ++_depth > kMaxGltfNesting;
        return !tooDeep;
    }
    bool Leave() {
        --_depth;
        return true;
    }
    int _depth = 0;
};

// Parses twice: the first pass only receives events and builds nothing, so text that nests too
// deeply is refused before a document tree is made from it.
Json ParseChecked(std::string_view text) {
    NestingCheck check;
    if (!Json::sax_parse(text.begin(), text.end(), &check)) {
        if (check.tooDeep)
            throw GltfProblem("its JSON nests deeper than " + std::to_string(kMaxGltfNesting) + " levels");
        throw GltfProblem("its JSON is not valid: " + check.parseError);
    }
    return Json::parse(text.begin(), text.end());
}

// The entries of a top-level list ("buffers", ...); none when absent.
const Json& List(const Json& root, const char* name) {
    // Static so that the reference returned for an absent list stays valid. Otherwise the result
    // points into `root`, which must outlive it. Entries are checked to be objects because the
    // callers go on to look up fields in them.
    static const Json empty = Json::array();
    auto it = root.find(name);
    if (it == root.end()) return empty;
    if (!it->is_array()) throw GltfProblem(std::string("'") + name + "' is not a list");
    for (const Json& entry : *it)
        if (!entry.is_object()) throw GltfProblem(std::string("an entry of '") + name + "' is not an object");
    return *it;
}

// A whole number of 0 or more; `fallback` when the field is absent.
uint64_t Whole(const Json& object, const char* field, const std::string& what, uint64_t fallback = 0) {
    auto it = object.find(field);
    if (it == object.end()) return fallback;
    if (it->is_number_unsigned()) return it->get<uint64_t>();
    // A number written as 12.0 arrives as a float and is accepted because it is whole; 1.5 is not.
    // The upper bound is the first value uint64_t cannot hold, for which the cast would be
    // undefined. Negative integers are neither unsigned nor float and reach the error.
    if (it->is_number_float()) {
        const double d = it->get<double>();
        if (d >= 0 && d < 18446744073709551616.0 && std::floor(d) == d) return uint64_t(d);
    }
    throw GltfProblem(what + " has a '" + field + "' that is not a whole number of 0 or more");
}

// An absent field reads as 0, so where a reference is optional the caller tests contains() first.
size_t Index(const Json& object, const char* field, size_t count, const std::string& what, const char* target) {
    const uint64_t index = Whole(object, field, what);
    if (index >= count) throw GltfProblem(what + ": " + target + " " + std::to_string(index) + " does not exist");
    return size_t(index);
}

// As tinygltf decodes a URI before it opens the file.
std::string DecodeUri(const std::string& uri) {
    auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : 0;
    };
    // "%2e%2e" becomes "..". A '%' with fewer than two characters after it stays as it is, and a
    // character that is not a hex digit counts as 0.
    std::string out;
    for (size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] == '+') {
            out += ' ';
        } else if (uri[i] == '%' && i + 2 < uri.size()) {
            out += char(hex(uri[i + 1]) << 4 | hex(uri[i + 2]));
            i += 2;
        } else {
            out += uri[i];
        }
    }
    return out;
}

// Judges the decoded text, so "%2e%2e/a.bin" is treated as "../a.bin". An absent or non-string URI
// and a data: URI return early.
void CheckUri(const Json& object, const std::string& what) {
    auto it = object.find("uri");
    if (it == object.end() || !it->is_string()) return;
    const std::string& uri = it->get_ref<const std::string&>();
    if (uri.rfind("data:", 0) == 0) return;
    const std::string decoded = DecodeUri(uri);
    const std::string quoted = what + "'s URI '" + uri + "'";
    if (decoded.find('\0') != std::string::npos) throw GltfProblem(quoted + " holds a NUL character");
    const size_t colon = decoded.find(':');
    // Without a slash, find gives npos, the largest value, so a colon marks a scheme unless a
    // slash comes before it: "a:b" is refused, "dir/a:b" is not.
    if (colon != std::string::npos && decoded.find('/') > colon)
        throw GltfProblem(quoted + " names a scheme; only data: URIs and files in the model's folder are read");
    const fs::path path(decoded);
    if (path.has_root_path()) throw GltfProblem(quoted + " is an absolute path; only the model's folder is read");
    // Counts levels below the model's folder. "a/../b.bin" goes 1, 0, 1 and passes;
    // "a/../../b.bin" reaches -1 at its second ".." and is refused.
    int depth = 0;
    for (const fs::path& part : path) {
        if (part == "..") {
            if (--depth < 0) throw GltfProblem(quoted + " leads outside the model's folder");
        } else if (part != "." && !part.empty()) {
            ++depth;
        }
    }
}

int ComponentsOf(const std::string& type) {
    static const std::pair<const char*, int> kinds[] = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4},
                                                        {"MAT2", 4},   {"MAT3", 9}, {"MAT4", 16}};
    for (auto [name, n] : kinds)
        if (type == name) return n;
    return 0;
}

// Works upwards from buffers to the views inside them and then to the accessors that read the
// views, each stage using the lengths gathered by the one before. It compares the lengths the JSON
// declares; no buffer data has been loaded yet.
void CheckContent(const Json& root) {
    if (!root.is_object()) throw GltfProblem("its JSON is not an object");
    const Json& buffers = List(root, "buffers");
    const Json& views = List(root, "bufferViews");
    std::vector<uint64_t> bufferLength, viewLength, viewStride;
    uint64_t allBuffers = 0;
    for (size_t i = 0; i < buffers.size(); ++i) {
        const std::string what = "buffer " + std::to_string(i);
        CheckUri(buffers[i], what);
        bufferLength.push_back(Whole(buffers[i], "byteLength", what));
        // The cap keeps one huge declared length from wrapping the sum.
        allBuffers += std::min<uint64_t>(bufferLength.back(), uint64_t(1) << 53);
    }
    for (size_t i = 0; i < views.size(); ++i) {
        const std::string what = "buffer view " + std::to_string(i);
        const uint64_t size = bufferLength[Index(views[i], "buffer", buffers.size(), what, "buffer")];
        const uint64_t offset = Whole(views[i], "byteOffset", what), length = Whole(views[i], "byteLength", what);
        if (offset > size || length > size - offset) throw GltfProblem(what + " lies past the end of its buffer");
        viewLength.push_back(length);
        viewStride.push_back(Whole(views[i], "byteStride", what));
    }
    const Json& accessors = List(root, "accessors");
    for (size_t i = 0; i < accessors.size(); ++i) {
        const Json& a = accessors[i];
        const std::string what = "accessor " + std::to_string(i);
        const int componentSize =
            tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(Whole(a, "componentType", what)));
        auto type = a.find("type");
        const int components = type != a.end() && type->is_string() ? ComponentsOf(type->get<std::string>()) : 0;
        if (componentSize <= 0 || components == 0) throw GltfProblem(what + " has an unknown element type");
        const uint64_t element = uint64_t(componentSize) * uint64_t(components);
        const uint64_t count = Whole(a, "count", what), offset = Whole(a, "byteOffset", what);
        if (!a.contains("bufferView")) {
            // An accessor without a view takes no bytes from the file, so its count needs another
            // limit. With 1200 bytes of declared buffers and 12-byte elements, at most 100 are
            // accepted.
            if (!a.contains("sparse") && count > allBuffers / element)
                throw GltfProblem(what + " holds more zeros than the file's buffers hold bytes");
            continue;
        }
        const size_t view = Index(a, "bufferView", views.size(), what, "buffer view");
        // A byteStride that is absent or 0 means the elements are packed one after another.
        const uint64_t length = viewLength[view], stride = viewStride[view] ? viewStride[view] : element;
        // Has to come before the next test, where count - 1 would wrap for 0.
        if (count == 0) continue;
        // The last element must end inside the view. With length 100, offset 4, element 12 and
        // stride 16, (100 - 4 - 12) / 16 = 5, so 6 elements fit and the last covers bytes 84 to
        // 95.
        if (offset > length || element > length - offset || stride < element ||
            count - 1 > (length - offset - element) / stride)
            throw GltfProblem(what + " reads past the end of its buffer");
    }
    const Json& images = List(root, "images");
    for (size_t i = 0; i < images.size(); ++i) {
        const std::string what = "image " + std::to_string(i);
        CheckUri(images[i], what);
        if (images[i].contains("bufferView")) Index(images[i], "bufferView", views.size(), what, "buffer view");
    }
}

// tinygltf reads the files a model names only through these, which refuse anything outside its folder.
struct Folder {
    fs::path root;
    // weakly_canonical resolves symbolic links in the part of the path that exists, so a link is
    // judged by its target. Paths are compared component by component, so /models/ab does not
    // count as inside /models/a. `root` has to be canonical as well for the two to match.
    bool Holds(const std::string& file) const {
        std::error_code ec;
        const fs::path path = fs::weakly_canonical(fs::absolute(file, ec), ec);
        if (ec) return false;
        auto [end, _] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
        return end == root.end();
    }
};

bool FileExists(const std::string& file, void* folder) {
    std::error_code ec;
    return static_cast<Folder*>(folder)->Holds(file) && fs::is_regular_file(file, ec);
}

// Expands neither ~ nor variables, so the name that is tested is the name that is opened.
std::string ExpandFilePath(const std::string& file, void*) {
    return file;
}

bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* folder) {
    std::ifstream in;
    if (static_cast<Folder*>(folder)->Holds(file)) in.open(file, std::ios::binary);
    if (!in) {
        if (err) *err += "cannot read '" + file + "' in the model's folder\n";
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteWholeFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// Reports success and leaves the image without pixels; returning false would make tinygltf fail
// the load.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

}  // namespace

bool ReadGltfFile(const fs::path& path, tinygltf::Model& model, bool images, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the file cannot be opened";
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // tinygltf takes the length as an unsigned int, so the casts below would cut a larger size
    // short.
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        error = "the file is larger than 4 GB";
        return false;
    }
    // The comparison is exact: a file with any other extension is parsed as JSON text.
    const bool binary = path.extension() == ".glb";
    try {
        // Comes before the loader is created, so a model that fails these checks never reaches
        // tinygltf.
        CheckContent(ParseChecked(binary ? JsonOfGlb(bytes) : std::string_view(bytes)));
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }

    std::error_code ec;
    Folder folder{fs::weakly_canonical(fs::absolute(path, ec).parent_path(), ec)};
    tinygltf::TinyGLTF loader;
    // The callbacks receive a pointer to `folder`, which is declared before the loader and
    // therefore outlives it.
    loader.SetFsCallbacks({FileExists, ExpandFilePath, ReadWholeFile, WriteWholeFile, &folder});
    if (!images) loader.SetImageLoader(SkipImage, nullptr);
    std::string err, warn;
    // With the canonical folder as the base, the names tinygltf builds for the callbacks start
    // with the same path that Holds compares against.
    const std::string base = folder.root.string();
    const bool ok =
        binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(bytes.size()), base)
               : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()),
                                            base);
    // Warnings are not passed on. After a failure the text in err is, without its trailing line
    // breaks.
    if (ok) return true;
    while (!err.empty() && (err.back() == '\n' || err.back() == '\r' || err.back() == ' ')) err.pop_back();
    error = err.empty() ? "the file is not valid glTF" : err;
    return false;
}

}  // namespace platform
