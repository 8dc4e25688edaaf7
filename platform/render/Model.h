#pragma once
// Model: a glTF 2.0 file (.gltf or .glb) read through tinygltf into meshes, materials, textures
// and a node tree, instantiated as scene objects any number of times. Instances share the
// model's meshes and materials, so they batch together.
//
// Decisions:
// - glTF is right-handed; the engine is left-handed. x is mirrored on positions, normals, node
//   translations and rotations (q -> (x, -y, -z, w)) and triangles are rewound, so a model that
//   faces +z in its file faces +z here.
// - Each node becomes a scene object with the node's name (or "Node <index>") and placement;
//   a node with a mesh gets a MeshFilter and a MeshRenderer. Each primitive (triangles only) is a
//   submesh with its material in the matching slot. The instance's root is named after the file
//   and holds the default scene's root nodes (all parentless nodes when no scene is given).
// - Materials: "Lit" with the base colour factor and texture (and vertex colours); "Transparent"
//   for alpha mode BLEND; "Unlit" for KHR_materials_unlit. Primitives without a material get a
//   white "Lit" one. Normals are taken as given (flat-shaded meshes stay flat); a primitive
//   without normals is split into faces with flat normals.
// - Node animations are not read here.
// - The file is read through ReadGltfFile (platform/assets/GltfFile.h), which checks it before
//   tinygltf sees it. A broken file (bad JSON, an index that points nowhere, an accessor past its
//   buffer, a URI outside the model's folder, a node tree with a cycle, an unsupported primitive
//   mode or sparse accessor) is an error that names the file; nothing is returned then.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"

namespace platform {

class Model : public Object {
public:
    struct Node {
        std::string name;
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        Vector3 scale = Vector3::one();
        int mesh = -1;  // index into meshes()
        std::vector<int> children;
    };

    static Ref<Model> LoadFromFile(const std::filesystem::path& path, std::string& error);

    // A new object tree in the active scene.
    Ref<SceneObject> Instantiate() const;

    const std::vector<Ref<Mesh>>& meshes() const { return _meshes; }
    // Per mesh, the material of each submesh.
    const std::vector<std::vector<Ref<Material>>>& meshMaterials() const { return _meshMaterials; }
    const std::vector<Ref<Material>>& materials() const { return _materials; }
    const std::vector<Node>& nodes() const { return _nodes; }
    const std::vector<int>& roots() const { return _roots; }

private:
    friend struct ModelReader;
    SceneObject* InstantiateNode(int index, Transform* parent) const;
    std::vector<Ref<Mesh>> _meshes;
    std::vector<std::vector<Ref<Material>>> _meshMaterials;
    std::vector<Ref<Material>> _materials;
    std::vector<Ref<Texture2D>> _textures;
    std::vector<Node> _nodes;
    std::vector<int> _roots;
};

class ModelLoader {
public:
    // Loads the file and instantiates it once; none (and why) for a broken file.
    static Ref<SceneObject> Instantiate(const std::filesystem::path& path, std::string& error);
};

}  // namespace platform
