// glTF models: hierarchy, materials, the change of handedness and broken files.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetsTypes.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/render/Model.h"
#include "tests/platform/render/SceneBuilders.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TempAssets.h"

namespace platform::testing {
namespace {

using nlohmann::json;

// Takes the input three bytes at a time, packs them into 24 bits and emits four characters of 6
// bits. A short last group is filled with zero bits and marked with '='. The single byte 255 gives
// v = 0xFF0000, so the digits are 63 and 48 and the result is "/w==".
std::string Base64(const std::vector<unsigned char>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t v =
            bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += table[v >> 18 & 63];
        out += table[v >> 12 & 63];
        out += i + 1 < bytes.size() ? table[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? table[v & 63] : '=';
    }
    return out;
}

// One triangle facing +z in the file's right-handed space, under a placed parent node.
json TriangleModel(bool withNormals = true) {
    // Seen from +z the corners (0,0,0), (1,0,0), (0,1,0) run counter-clockwise, the front side in
    // glTF. The handedness test depends on this order.
    std::vector<float> positions{0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::vector<float> normals{0, 0, 1, 0, 0, 1, 0, 0, 1};
    std::vector<uint16_t> indices{0, 1, 2};
    // The buffer holds the positions at 0 to 35, the normals at 36 to 71 and the indices at 72 to
    // 77. The buffer views below repeat these offsets and lengths, so a change of layout must be
    // made in both places.
    std::vector<unsigned char> bytes(36 + 36 + 6);
    std::memcpy(bytes.data(), positions.data(), 36);
    std::memcpy(bytes.data() + 36, normals.data(), 36);
    std::memcpy(bytes.data() + 72, indices.data(), 6);
    // The numbers are accessor indices. Without normals just the attribute is left out; accessor 1
    // and its bytes stay, so the indices are still accessor 2.
    json attributes = {{"POSITION", 0}};
    if (withNormals) attributes["NORMAL"] = 1;
    // nlohmann turns a brace list into an object when all its elements are pairs that start with a
    // string, and into an array otherwise. The extra braces around nodes, meshes and the like
    // therefore decide the shape of the JSON; removing a pair can turn an array into an object.
    return {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes",
         {{{"name", "Root"},
           {"translation", {1, 2, 3}},
           {"rotation", {0, 0.70710678, 0, 0.70710678}},
           {"children", {1}}},
          {{"name", "Child"}, {"mesh", 0}}}},
        {"meshes",
         {{{"name", "Tri"}, {"primitives", {{{"attributes", attributes}, {"indices", 2}, {"material", 0}}}}}}},
        {"materials", {{{"name", "Skin"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.25, 1, 1}}}}}}},
        {"buffers", {{{"byteLength", bytes.size()}, {"uri", "data:application/octet-stream;base64," + Base64(bytes)}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 6}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"},
           {"min", {0, 0, 0}},
           {"max", {1, 1, 0}}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
    };
}

class ModelTest : public HeadlessRenderTest {
protected:
    // Replaces a file of the same name. The stream is a temporary that closes at the end of its
    // statement, so the text is fully on disk before the path is handed to a loader.
    std::filesystem::path Write(const json& model, const std::string& name = "model.gltf") {
        std::filesystem::path p = host.dataDir() / name;
        std::ofstream(p) << model.dump();
        return p;
    }
};

TEST_F(ModelTest, NodesBecomeObjectsInTheEnginesHandedness) {
    std::string error;
    // The loader puts the file's nodes under one extra object named after the file without its
    // extension, so the expected chain is model, Root, Child.
    Ref<SceneObject> root = ModelLoader::Instantiate(Write(TriangleModel()), error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->name(), "model");
    ASSERT_EQ(root->transform().childCount(), 1);
    Transform& node = root->transform().GetChild(0);
    EXPECT_EQ(node.ownerOrNull()->name(), "Root");
    // The change of handedness negates x and keeps y and z, so the file's translation (1, 2, 3)
    // arrives as (-1, 2, 3).
    EXPECT_EQ(node.localPosition(), Vector3(-1, 2, 3)) << "x mirrored";
    // A quarter turn about y in the file is a quarter turn the other way here.
    EXPECT_EQ(node.localRotation() * Vector3::forward(), Vector3(-1, 0, 0));
    ASSERT_EQ(node.childCount(), 1);
    SceneObject& child = *node.GetChild(0).ownerOrNull();
    EXPECT_EQ(child.name(), "Child");
    auto* renderer = child.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    Mesh* mesh = renderer->mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "Tri");
    // The vertices keep their order, so vertex 1 is still the file's (1, 0, 0), now with x
    // negated. The winding has to be corrected in the indices.
    EXPECT_EQ(mesh->vertices()[1], Vector3(-1, 0, 0));
    // The triangle still faces +z: its winding agrees with its normal.
    const auto& v = mesh->vertices();
    const auto& i = mesh->indices();
    // Mirroring alone would turn the face round: with indices 0, 1, 2 the cross product of (-1, 0,
    // 0) and (0, 1, 0) has z = -1. Swapping two corners gives z = 1, which is what this checks.
    Vector3 face = Vector3::Cross(v[i[1]] - v[i[0]], v[i[2]] - v[i[0]]);
    EXPECT_GT(face.z, 0);
    EXPECT_EQ(mesh->normals()[0], Vector3(0, 0, 1));
    Ref<Material> skin = renderer->sharedMaterial();
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->name(), "Skin");
    EXPECT_EQ(skin->shader().name(), "Lit");
    EXPECT_EQ(skin->color(), Color(0.5f, 0.25f, 1, 1));
}

TEST_F(ModelTest, InstancesShareMeshesAndMaterialsAndMissingNormalsAreFlat) {
    std::string error;
    // The file has no NORMAL attribute here, so the normals checked at the end must be computed
    // from the triangle itself, after the mirroring, and still point to +z.
    Ref<Model> model = Model::LoadFromFile(Write(TriangleModel(false)), error);
    ASSERT_TRUE(model) << error;
    Ref<SceneObject> a = model->Instantiate(), b = model->Instantiate();
    auto* ra = a->GetComponentInChildren<MeshRenderer>();
    auto* rb = b->GetComponentInChildren<MeshRenderer>();
    // Compares pointers, not contents: two instances of one model must refer to the very same
    // mesh.
    EXPECT_EQ(ra->mesh(), rb->mesh());
    EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
    for (const Vector3& n : ra->mesh()->normals()) EXPECT_EQ(n, Vector3(0, 0, 1));
}

// "Models/X#name" names a mesh or a material of the model, so object templates can rebuild a model's
// nodes with the model's own meshes and materials.
TEST(ModelSubAssets, MeshesAndMaterialsLoadByNameAndTemplatesReferToThem) {
    // Both modules register their types before the host is created, the same order the headless
    // fixture uses.
    RegisterRenderTypes();
    RegisterAssetsTypes();
    // Declared before the host, so it is destroyed after it and the asset folder outlives the
    // engine that reads it.
    TempAssets assets;
    std::filesystem::create_directories(assets.root() / "Resources/Models");
    std::ofstream(assets.root() / "Resources/Models/Tri.gltf") << TriangleModel().dump();
    EngineOptions options;
    options.assetsDir = assets.root();
    TestHost host(options);

    // The sub-assets are asked for before the model itself has been loaded, so loading by
    // "path#name" has to bring in the model on its own.
    Ref<Mesh> mesh = Resources::Load<Mesh>("Models/Tri#Tri");
    Ref<Material> material = Resources::Load<Material>("Models/Tri#Skin");
    ASSERT_TRUE(mesh);
    ASSERT_TRUE(material);
    Ref<Model> model = Resources::Load<Model>("Models/Tri");
    // The model loaded afterwards must hold the same objects, not second copies; otherwise a
    // template and an instance of the model would not share meshes.
    EXPECT_TRUE(mesh == model->meshes()[0]);
    EXPECT_TRUE(material == model->materials()[0]);
    EXPECT_TRUE(Resources::Load<Mesh>("Models/Tri#Tri") == mesh);
    EXPECT_EQ(Resources::PathOf(*mesh), "Models/Tri#Tri");

    // A name the model does not hold, one of another kind, and malformed paths are absent.
    std::string error;
    // The lookups that follow reuse one error string, and each message is compared right after its
    // call, before the next lookup can overwrite it.
    EXPECT_EQ(Resources::Find("Models/Tri#Nope", TargetOf<Mesh>(), error), none);
    EXPECT_EQ(error, "no asset 'Models/Tri#Nope'");
    EXPECT_EQ(Resources::Find("Models/Tri#Skin", TargetOf<Mesh>(), error), none);
    EXPECT_EQ(error, "the asset 'Models/Tri#Skin' is not a Platform.Mesh");
    EXPECT_EQ(Resources::Find("Models/Tri#", TargetOf<Mesh>(), error), none);
    EXPECT_EQ(error, "'Models/Tri#' is not a sub-asset path (\"path#name\")");
    // When the model itself is absent the message names the path before the '#', not the whole
    // sub-asset path.
    EXPECT_EQ(Resources::Find("Models/Nope#Tri", TargetOf<Mesh>(), error), none);
    EXPECT_EQ(error, "no asset 'Models/Nope'");

    std::string parseError;
    // The template names its mesh and material by sub-asset path. The checks below compare
    // identity, so resolving these references must return the objects loaded above.
    Ref<Prefab> prefab = Prefab::Parse(R"({"objects": [{"id": 1, "name": "Thing", "components": [
        {"type": "Platform.MeshFilter", "mesh": {"asset": "Models/Tri#Tri"}},
        {"type": "Platform.MeshRenderer", "materials": [{"asset": "Models/Tri#Skin"}]}]}]})",
                                       "Thing.prefab.json", parseError);
    ASSERT_TRUE(prefab) << parseError;
    Ref<SceneObject> thing = Instantiate(*prefab);
    auto* renderer = thing->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->mesh() == mesh.get());
    EXPECT_TRUE(renderer->sharedMaterial() == material);
}

TEST_F(ModelTest, BrokenFilesAreErrorsNotCrashes) {
    struct Case {
        const char* what;
        // Edits a valid model in place. One thing is broken per row, so the expected message can
        // be traced to that edit.
        std::function<void(json&)> breakIt;
        std::string error;
    };
    for (const Case& k : std::vector<Case>{
             // tinygltf checks primitive indices itself, in its own words.
             {"missing index accessor", [](json& m) { m["meshes"][0]["primitives"][0]["indices"] = 5; },
              "primitive indices accessor out of bounds"},
             {"missing attribute accessor",
              [](json& m) { m["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 7; },
              "accessor 7 does not exist (there are 3)"},
             {"accessor past its buffer", [](json& m) { m["accessors"][1]["count"] = 4; },
              "accessor 1 reads past the end of its buffer"},
             {"index past the vertices",
              [](json& m) {
                  // Both attribute counts drop to 2 so that they still agree with each other. The
                  // index list remains 0, 1, 2, and vertex 2 is then the first one past the end.
                  m["accessors"][0]["count"] = 2;
                  m["accessors"][1]["count"] = 2;
              },
              "mesh 0 primitive 0 uses vertex 2 of 2"},
             {"lines", [](json& m) { m["meshes"][0]["primitives"][0]["mode"] = 1; },
              "mesh 0 primitive 0 has mode 1; only triangles are supported"},
             {"missing material", [](json& m) { m["meshes"][0]["primitives"][0]["material"] = 3; },
              "material 3 does not exist (there are 1)"},
             {"node cycle", [](json& m) { m["nodes"][1]["children"] = {0}; },
              "the node tree has a cycle through node 0"},
             {"two parents",
              [](json& m) {
                  // The new node has index 2 and also claims node 1, which is already a child of
                  // node 0. The tree has no cycle, just a shared child.
                  m["nodes"].push_back({{"name", "Third"}, {"children", {1}}});
              },
              "node 1 has more than one parent"},
             {"missing child", [](json& m) { m["nodes"][0]["children"] = {9}; }, "node 9 does not exist (there are 2)"},
         }) {
        SCOPED_TRACE(k.what);
        // Built anew for each row, since the edit changes it and would otherwise carry over into
        // the next case.
        json m = TriangleModel();
        k.breakIt(m);
        std::filesystem::path file = Write(m, "broken.gltf");
        std::string error;
        EXPECT_EQ(ModelLoader::Instantiate(file, error), none);
        // The full text is compared: the loader must put the file's path in front of the reason,
        // so that a message on its own tells which model failed.
        EXPECT_EQ(error, "Model '" + file.string() + "': " + k.error);
    }
    std::string error;
    std::filesystem::path garbage = host.dataDir() / "garbage.gltf";
    std::ofstream(garbage) << "{ not json";
    EXPECT_EQ(Model::LoadFromFile(garbage, error), none);
    // rfind with position 0 can match just at the start, so this is a test for the prefix. What
    // follows is the JSON parser's own wording and is left unchecked.
    EXPECT_EQ(error.rfind("Model '" + garbage.string() + "': ", 0), 0u) << error;
    EXPECT_EQ(Model::LoadFromFile(host.dataDir() / "absent.glb", error), none);
    EXPECT_EQ(error, "Model '" + (host.dataDir() / "absent.glb").string() + "': the file cannot be opened");
}

// A binary glTF file holding `text` as its JSON chunk (and no BIN chunk).
std::string Glb(std::string text) {
    while (text.size() % 4) text += ' ';
    // Writes the lowest byte first, as the binary format requires. The braces select the string's
    // initializer-list constructor, so zero bytes are kept: 2 becomes the bytes 2, 0, 0, 0.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // The total length counts the 12-byte file header and the 8-byte chunk header, hence 20. A
    // text of 10 bytes is padded to 12, giving a chunk length of 12 and a total of 32.
    return "glTF" + u32(2) + u32(uint32_t(20 + text.size())) + u32(uint32_t(text.size())) + "JSON" + text;
}

// A model names files and counts that a replaced file can set to anything: each of these was read,
// allocated or recursed on before; now each is refused before tinygltf reads the file.
TEST_F(ModelTest, HostileFilesAreRefusedBeforeTheLoaderReadsThem) {
    // The models lie one folder below the image written next, so "../secret.png" names a file that
    // really exists. A refusal then comes from the path rule and not from a missing file.
    const std::filesystem::path folder = host.dataDir() / "model";
    std::filesystem::create_directories(folder);
    const unsigned char red[4] = {255, 0, 0, 255};
    ASSERT_TRUE(stbi_write_png((host.dataDir() / "secret.png").c_str(), 1, 1, 4, red, 4));
    // Returns an edit that links the material to texture 0 and that to image 0. The URI is
    // captured by value because the edit outlives this call. Whole arrays are assigned, so
    // applying a second edit to the same model replaces the first URI.
    auto textured = [](const std::string& uri) {
        return [uri](json& m) {
            m["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
            m["textures"] = {{{"source", 0}}};
            m["images"] = {{{"uri", uri}}};
        };
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        std::string error;
        bool binary = false;
    };
    // The escaped URI decodes to sub/../../secret.png, one folder down and two up, so it must be
    // decoded before it is judged. The view offset 4294967296 is 2 to the power 32, which would
    // become a harmless-looking 0 if cut to 32 bits.
    for (const Case& k : std::vector<Case>{
             {"a glb whose JSON nests 100000 deep", [](json&) {}, "its JSON nests deeper than 64 levels", true},
             {"a billion elements", [](json& m) { m["accessors"][0]["count"] = 1000000000; },
              "accessor 0 reads past the end of its buffer"},
             {"a billion zeros",
              [](json& m) { m["accessors"][0].erase("bufferView"), m["accessors"][0]["count"] = 1e9; },
              "accessor 0 holds more zeros than the file's buffers hold bytes"},
             {"a view past its buffer", [](json& m) { m["bufferViews"][2]["byteOffset"] = 4294967296; },
              "buffer view 2 lies past the end of its buffer"},
             {"an image above the folder", textured("../secret.png"),
              "image 0's URI '../secret.png' leads outside the model's folder"},
             {"the same, escaped", textured("sub/%2E%2E/%2e%2e/secret.png"),
              "image 0's URI 'sub/%2E%2E/%2e%2e/secret.png' leads outside the model's folder"},
             {"an absolute image path", textured((host.dataDir() / "secret.png").string()),
              "image 0's URI '" + (host.dataDir() / "secret.png").string() +
                  "' is an absolute path; only the model's folder is read"},
             {"a file URI", textured("file:///etc/passwd"),
              "image 0's URI 'file:///etc/passwd' names a scheme; only data: URIs and files in the model's folder are "
              "read"},
             {"a buffer above the folder", [](json& m) { m["buffers"][0]["uri"] = "../../data.bin"; },
              "buffer 0's URI '../../data.bin' leads outside the model's folder"},
         }) {
        SCOPED_TRACE(k.what);
        json m = TriangleModel();
        k.breakIt(m);
        std::string text = m.dump();
        // Puts the nested arrays in front of the closing brace of the finished text, which keeps
        // it valid JSON. No json value of that depth has to be built or dumped by the test.
        if (k.binary) text.insert(text.size() - 1, ",\"extras\":" + deep);
        const std::filesystem::path file = folder / (k.binary ? "hostile.glb" : "hostile.gltf");
        // Binary mode keeps the length fields and chunk bytes of the glb exactly as built on
        // platforms that translate line ends.
        std::ofstream(file, std::ios::binary) << (k.binary ? Glb(text) : text);
        std::string error;
        EXPECT_EQ(Model::LoadFromFile(file, error), none);
        EXPECT_EQ(error, "Model '" + file.string() + "': " + k.error);
    }

    // Inside the folder a relative path loads; a file found only in the working folder does not.
    std::filesystem::create_directories(folder / "skins");
    std::filesystem::copy_file(host.dataDir() / "secret.png", folder / "skins" / "red.png");
    json m = TriangleModel();
    // The path contains ".." but ends inside the model's folder, so what counts is where it leads
    // and not whether it has a parent step.
    textured("skins/../skins/red.png")(m);
    std::ofstream(folder / "inside.gltf") << m.dump();
    std::string error;
    Ref<Model> model = Model::LoadFromFile(folder / "inside.gltf", error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->materials()[0]->mainTexture()->GetPixel(0, 0), Color32(255, 0, 0, 255));

    // The working folder belongs to the whole process, so it is saved here and put back below. The
    // check in between is an EXPECT, which goes on after a failure and so still reaches the line
    // that restores it.
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(host.dataDir());
    // The image exists in the working folder but not beside the model. Loading must fail, which
    // shows that a relative URI is not looked up from the working folder.
    textured("secret.png")(m);
    std::ofstream(folder / "elsewhere.gltf") << m.dump();
    EXPECT_EQ(Model::LoadFromFile(folder / "elsewhere.gltf", error), none);
    std::filesystem::current_path(cwd);
    EXPECT_EQ(error, "Model '" + (folder / "elsewhere.gltf").string() + "': image 0 has no usable pixels");
}

}  // namespace
}  // namespace platform::testing
