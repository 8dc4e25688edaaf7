/*
 * Reads a glTF file into a Model and builds scene objects from it. Model::LoadFromFile has the
 * file parsed, then ModelReader fills the Model: materials first, then meshes that refer to them,
 * then the node tree and its roots. Everything is mirrored in x on the way, so positions, normals,
 * triangle winding and node transforms must change together. Reading checks the indices that
 * instantiation later uses unchecked. Failures are thrown inside the reader and become an error
 * text in LoadFromFile, while Instantiate walks the finished tree and hands out the Model's shared
 * meshes and materials.
 */
#include "platform/render/Model.h"

#include <tiny_gltf.h>

#include <functional>
#include <stdexcept>

#include "platform/assets/GltfFile.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

// Thrown at any depth of the reader; the message says what is wrong, and LoadFromFile puts the
// model's path in front.
struct ModelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a tinygltf model into a Model, checking every index on the way.
struct ModelReader {
    // Both are references to objects owned by LoadFromFile. `out` is filled while reading goes on,
    // so after a throw it is incomplete and must be dropped.
    const tinygltf::Model& g;
    Model& out;

    template <class T>
    static const T& At(const std::vector<T>& list, int index, const char* what) {
        // tinygltf marks an absent reference with -1, so callers for which absence is allowed test
        // for that first. With three nodes, index 5 gives "node 5 does not exist (there are 3)".
        if (index < 0 || static_cast<size_t>(index) >= list.size())
            throw ModelError(std::string(what) + " " + std::to_string(index) + " does not exist (there are " +
                             std::to_string(list.size()) + ")");
        return list[static_cast<size_t>(index)];
    }

    // An accessor's elements as floats (`components` per element); integer components are
    // normalised when the accessor says so or `normalise` asks for it.
    std::vector<float> Floats(int index, int components, bool normalise, const char* what) const {
        const tinygltf::Accessor& a = At(g.accessors, index, "accessor");
        // A sparse accessor keeps replacement values outside its buffer view; reading the view
        // alone would give wrong data, so it is refused.
        if (a.sparse.isSparse) throw ModelError(std::string("sparse accessors are not supported (") + what + ")");
        int n = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        // Visit passes as many components as the accessor's type has, while `values` is sized by
        // `components`. Only when the two agree does the write at element * components + component
        // stay inside.
        if (n != components)
            throw ModelError(std::string(what) + " accessor " + std::to_string(index) + " has " + std::to_string(n) +
                             " components, expected " + std::to_string(components));
        std::vector<float> values;
        Visit(a, index, values, static_cast<size_t>(components),
              [&](const unsigned char* p, size_t element, int component) {
                  float v;
                  switch (a.componentType) {
                      case TINYGLTF_COMPONENT_TYPE_FLOAT:
                          // Copied byte by byte because the address in the buffer need not be
                          // aligned for a float.
                          std::memcpy(&v, p, 4);
                          break;
                      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                          // Normalised, byte 255 gives 1.0 and 51 gives 0.2; otherwise 51 stays
                          // 51.0.
                          v = *p / ((a.normalized || normalise) ? 255.0f : 1.0f);
                          break;
                      case TINYGLTF_COMPONENT_TYPE_BYTE: {
                          auto s = static_cast<signed char>(*p);
                          // Signed bytes reach -128, and -128 / 127 is about -1.008, so the result
                          // is clamped to -1. The signed 16-bit case does the same.
                          v = (a.normalized || normalise) ? std::max(s / 127.0f, -1.0f) : s;
                          break;
                      }
                      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                          uint16_t s;
                          std::memcpy(&s, p, 2);
                          v = s / ((a.normalized || normalise) ? 65535.0f : 1.0f);
                          break;
                      }
                      case TINYGLTF_COMPONENT_TYPE_SHORT: {
                          int16_t s;
                          std::memcpy(&s, p, 2);
                          v = (a.normalized || normalise) ? std::max(s / 32767.0f, -1.0f) : s;
                          break;
                      }
                      default:
                          throw ModelError(std::string(what) + " accessor " + std::to_string(index) +
                                           " has an unsupported component type " + std::to_string(a.componentType));
                  }
                  values[element * static_cast<size_t>(components) + static_cast<size_t>(component)] = v;
              });
        return values;
    }

    // Widens 8-bit, 16-bit and 32-bit indices to uint32_t. The values are not compared with a
    // vertex count here; ReadMesh does that once it knows the count.
    std::vector<uint32_t> Indices(int index) const {
        const tinygltf::Accessor& a = At(g.accessors, index, "accessor");
        if (a.sparse.isSparse) throw ModelError("sparse accessors are not supported (indices)");
        if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != 1)
            throw ModelError("index accessor " + std::to_string(index) + " is not scalar");
        std::vector<uint32_t> values;
        Visit(a, index, values, 1, [&](const unsigned char* p, size_t element, int) {
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    values[element] = *p;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    values[element] = s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                    std::memcpy(&values[element], p, 4);
                    break;
                default:
                    throw ModelError("index accessor " + std::to_string(index) + " has component type " +
                                     std::to_string(a.componentType) + ", not an unsigned integer");
            }
        });
        return values;
    }

    // Sizes `values` to `per` entries an element and calls f(pointer, element, component) for every
    // component, once the bytes are known to exist.
    template <class V, class F>
    void Visit(const tinygltf::Accessor& a, int index, std::vector<V>& values, size_t per, F&& f) const {
        int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        int n = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        if (size <= 0 || n <= 0) throw ModelError("accessor " + std::to_string(index) + " has a bad type");
        // Must come before the range check, where a.count - 1 would wrap around for zero. `values`
        // stays empty, which ReadMesh treats like a missing attribute.
        if (a.count == 0) return;
        const tinygltf::BufferView& view = At(g.bufferViews, a.bufferView, "buffer view");
        const tinygltf::Buffer& buffer = At(g.buffers, view.buffer, "buffer");
        size_t element = static_cast<size_t>(size) * static_cast<size_t>(n);
        // A zero stride means tightly packed elements: three floats take 12 bytes and follow each
        // other every 12. Interleaved data gives a larger stride.
        size_t stride = view.byteStride ? view.byteStride : element;
        // Written with subtractions so that huge numbers from the file cannot overflow, and
        // ordered so that each subtraction is known not to go below zero. The last element needs
        // only its own bytes, not a full stride: with 36 bytes, offset 0, element 12 and stride
        // 12, (36 - 12) / 12 = 2 allows a count of 3.
        if (stride < element || a.byteOffset > view.byteLength || element > view.byteLength - a.byteOffset ||
            a.count - 1 > (view.byteLength - a.byteOffset - element) / stride || view.byteOffset > buffer.data.size() ||
            view.byteLength > buffer.data.size() - view.byteOffset)
            throw ModelError("accessor " + std::to_string(index) + " reads past the end of its buffer");
        const unsigned char* base = buffer.data.data() + view.byteOffset + a.byteOffset;
        values.resize(a.count * per);
        for (size_t e = 0; e < a.count; ++e)
            for (int c = 0; c < n; ++c) f(base + e * stride + static_cast<size_t>(c * size), e, c);
    }

    // Each call makes a new Texture2D, so two materials that name the same texture index get one
    // each, and both are listed in out._textures.
    Ref<Texture2D> Texture(int index) {
        const tinygltf::Texture& t = At(g.textures, index, "texture");
        const tinygltf::Image& image = At(g.images, t.source, "image");
        int channels = image.component, bits = image.bits;
        // The size test covers every offset the pixel loops compute below, for 8-bit and 16-bit
        // data alike, so they read without further checks.
        if (image.width <= 0 || image.height <= 0 || channels < 1 || channels > 4 || (bits != 8 && bits != 16) ||
            image.image.size() < static_cast<size_t>(image.width) * image.height * channels * (bits / 8))
            throw ModelError("image " + std::to_string(t.source) + " has no usable pixels");
        auto texture = New<Texture2D>(image.width, image.height);
        texture->SetName(image.name.empty() ? "Texture " + std::to_string(index) : image.name);
        std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
        auto channel = [&](size_t offset) -> uint8_t {
            return bits == 8 ? image.image[offset] : image.image[offset + 1];  // 16-bit little end: high byte
        };
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                size_t src = (static_cast<size_t>(y) * image.width + x) * channels * (bits / 8);
                uint8_t c[4] = {0, 0, 0, 255};
                for (int k = 0; k < channels; ++k) c[k] = channel(src + static_cast<size_t>(k * (bits / 8)));
                // One channel is grey and two are grey with alpha. The alpha in c[1] has to move
                // to c[3] before c[1] is overwritten: (200, 64) becomes (200, 200, 200, 64).
                if (channels <= 2) c[3] = channels == 2 ? c[1] : 255, c[1] = c[2] = c[0];
                // glTF images run top to bottom; textures bottom to top.
                pixels[static_cast<size_t>(image.height - 1 - y) * image.width + x] = Color32(c[0], c[1], c[2], c[3]);
            }
        texture->SetPixels(std::move(pixels));
        out._textures.push_back(texture);
        return texture;
    }

    // Picks one of three shaders, and the later test wins: an unlit material with alpha mode BLEND
    // becomes "Transparent". Other alpha modes do not affect the choice.
    Ref<Material> MaterialAt(int index) {
        const tinygltf::Material& m = At(g.materials, index, "material");
        const char* shader = "Lit";
        if (m.extensions.count("KHR_materials_unlit")) shader = "Unlit";
        if (m.alphaMode == "BLEND") shader = "Transparent";
        // If the shader cannot be found, the Material constructor throws std::invalid_argument,
        // which LoadFromFile reports like a ModelError.
        auto material = New<Material>(Shader::Find(shader));
        material->SetName(m.name.empty() ? "Material " + std::to_string(index) : m.name);
        const auto& f = m.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4)
            material->SetColor(Color(static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                                     static_cast<float>(f[3])));
        if (m.pbrMetallicRoughness.baseColorTexture.index >= 0)
            material->SetMainTexture(Texture(m.pbrMetallicRoughness.baseColorTexture.index));
        return material;
    }

    // Joins all primitives of a glTF mesh into one Mesh. Each primitive adds exactly one submesh
    // and one entry to `materials`, so slot i belongs to submesh i. The vertex lists grow in step,
    // so an attribute missing from one primitive is filled in, not left out.
    void ReadMesh(int index, std::vector<Ref<Material>>& materials, const std::vector<Ref<Material>>& byIndex) {
        const tinygltf::Mesh& m = At(g.meshes, index, "mesh");
        std::vector<Vector3> positions, normals;
        std::vector<Vector2> uv;
        std::vector<Color32> colors;
        std::vector<std::vector<uint32_t>> submeshes;
        // White is stored for vertices without colours so the list keeps its length, but it goes
        // to the mesh only if some primitive really had colours.
        bool anyColors = false;
        for (size_t p = 0; p < m.primitives.size(); ++p) {
            const tinygltf::Primitive& prim = m.primitives[p];
            std::string where = "mesh " + std::to_string(index) + " primitive " + std::to_string(p);
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
                throw ModelError(where + " has mode " + std::to_string(prim.mode) + "; only triangles are supported");
            auto attribute = [&](const char* name) {
                auto it = prim.attributes.find(name);
                return it == prim.attributes.end() ? -1 : it->second;
            };
            int pos = attribute("POSITION");
            if (pos < 0) throw ModelError(where + " has no POSITION");
            std::vector<float> pf = Floats(pos, 3, false, "POSITION");
            size_t count = pf.size() / 3;
            std::vector<float> nf, tf, cf;
            if (int a = attribute("NORMAL"); a >= 0) nf = Floats(a, 3, false, "NORMAL");
            // Integer texture coordinates are always scaled to 0..1 here, even when the accessor
            // does not ask for it; float ones are taken as they are.
            if (int a = attribute("TEXCOORD_0"); a >= 0) tf = Floats(a, 2, true, "TEXCOORD_0");
            int colorComponents = 4;
            if (int a = attribute("COLOR_0"); a >= 0) {
                colorComponents =
                    tinygltf::GetNumComponentsInType(static_cast<uint32_t>(At(g.accessors, a, "accessor").type));
                if (colorComponents != 3 && colorComponents != 4)
                    throw ModelError(where + " has COLOR_0 with " + std::to_string(colorComponents) + " components");
                cf = Floats(a, colorComponents, true, "COLOR_0");
            }
            // Lets an empty list through, since that stands for an absent attribute. Any other
            // length would make addVertex read the wrong vertex or run past the end.
            auto checkCount = [&](const std::vector<float>& v, size_t per, const char* what) {
                if (!v.empty() && v.size() / per != count)
                    throw ModelError(where + " has " + std::to_string(v.size() / per) + " " + what + " for " +
                                     std::to_string(count) + " positions");
            };
            checkCount(nf, 3, "normals");
            checkCount(tf, 2, "uvs");
            checkCount(cf, static_cast<size_t>(colorComponents), "colours");
            std::vector<uint32_t> indices;
            if (prim.indices >= 0) {
                indices = Indices(prim.indices);
            } else {
                // Without an index list the vertices are used in order, three to a triangle: 0, 1,
                // 2, then 3, 4, 5.
                indices.resize(count);
                for (size_t i = 0; i < count; ++i) indices[i] = static_cast<uint32_t>(i);
            }
            if (indices.size() % 3 != 0)
                throw ModelError(where + " has " + std::to_string(indices.size()) + " indices, not whole triangles");
            // Has to run before addVertex, which uses these numbers directly as offsets into the
            // attribute lists; Mesh checks its indices only at the end.
            for (uint32_t i : indices)
                if (i >= count)
                    throw ModelError(where + " uses vertex " + std::to_string(i) + " of " + std::to_string(count));
            // Without normals: one vertex per corner, flat normals.
            std::vector<uint32_t> corners = indices;
            bool flat = nf.empty();
            // Where this primitive's vertices start in the joined lists. If earlier primitives
            // added 24 vertices, file index 5 becomes 29.
            uint32_t base = static_cast<uint32_t>(positions.size());
            // Appends vertex v of the file to the joined lists. Negating x changes the handedness,
            // and 1 - v matches the rows flipped in Texture: 0.25 becomes 0.75. A flat primitive
            // adds no normal here, because its normals come from the finished triangles.
            auto addVertex = [&](uint32_t v) {
                positions.emplace_back(-pf[v * 3], pf[v * 3 + 1], pf[v * 3 + 2]);
                if (!flat) normals.emplace_back(-nf[v * 3], nf[v * 3 + 1], nf[v * 3 + 2]);
                uv.emplace_back(tf.empty() ? 0.0f : tf[v * 2], tf.empty() ? 0.0f : 1.0f - tf[v * 2 + 1]);
                if (!cf.empty()) {
                    size_t c = v * static_cast<size_t>(colorComponents);
                    colors.push_back(Color(cf[c], cf[c + 1], cf[c + 2], colorComponents == 4 ? cf[c + 3] : 1.0f));
                    anyColors = true;
                } else {
                    colors.push_back(Color32(255, 255, 255, 255));
                }
            };
            std::vector<uint32_t> triangles;
            if (flat) {
                // Corners are not shared, so each face can have its own normal: a quad with 4
                // vertices and 6 indices becomes 6 vertices, and its triangles simply count up
                // from base.
                for (uint32_t i : corners) addVertex(i);
                for (size_t i = 0; i < corners.size(); ++i) triangles.push_back(base + static_cast<uint32_t>(i));
            } else {
                for (uint32_t v = 0; v < count; ++v) addVertex(v);
                for (uint32_t i : corners) triangles.push_back(base + i);
            }
            // Mirroring x turns the file's counter-clockwise fronts clockwise: swap two corners back.
            for (size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t + 1], triangles[t + 2]);
            if (flat) {
                // Makes room for this primitive's normals before they are written by index.
                // Earlier primitives' normals stay in front, at the same positions as their
                // vertices.
                normals.resize(positions.size(), Vector3::up());
                for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
                    Vector3 a = positions[triangles[t]], b = positions[triangles[t + 1]],
                            c = positions[triangles[t + 2]];
                    // Relies on the swap above. The file triangle (0,0,0), (1,0,0), (0,1,0) faces
                    // +z; mirrored and swapped it is (0,0,0), (0,1,0), (-1,0,0), and the cross
                    // product is again (0,0,1). With the old order it would point to -z.
                    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
                    normals[triangles[t]] = normals[triangles[t + 1]] = normals[triangles[t + 2]] = n;
                }
            }
            if (normals.size() < positions.size()) normals.resize(positions.size(), Vector3::up());
            submeshes.push_back(std::move(triangles));
            if (prim.material >= 0) {
                // Called only for its check. byIndex has one entry for each of the file's
                // materials, so the access on the next line is then in range.
                At(g.materials, prim.material, "material");
                materials.push_back(byIndex[static_cast<size_t>(prim.material)]);
            } else {
                // Created on first use and kept for the rest of the program, so primitives without
                // a material share it across all loaded models. It is not listed in
                // out._materials.
                static Ref<Material> fallback = [] {
                    auto white = New<Material>(Shader::Find("Lit"));
                    white->SetName("Default");
                    return white;
                }();
                materials.push_back(fallback);
            }
        }
        auto mesh = New<Mesh>();
        mesh->SetName(m.name.empty() ? "Mesh " + std::to_string(index) : m.name);
        // Positions go first: normals, uv and colours must have one entry per vertex, and triangle
        // indices are checked against the vertex count.
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uv));
        if (anyColors) mesh->SetColors(std::move(colors));
        mesh->SetSubMeshes(submeshes);
        out._meshes.push_back(mesh);
    }

    // The order matters: ReadMesh needs the finished materials, and the cycle and root checks need
    // the parent of every node.
    void Read() {
        std::vector<Ref<Material>> byIndex;
        for (size_t i = 0; i < g.materials.size(); ++i) byIndex.push_back(MaterialAt(static_cast<int>(i)));
        out._materials = byIndex;
        for (size_t i = 0; i < g.meshes.size(); ++i) {
            // The slot list is added before ReadMesh fills it, and ReadMesh adds one mesh at its
            // end, so _meshMaterials[i] belongs to _meshes[i].
            out._meshMaterials.emplace_back();
            ReadMesh(static_cast<int>(i), out._meshMaterials.back(), byIndex);
        }
        std::vector<int> parent(g.nodes.size(), -1);
        for (size_t i = 0; i < g.nodes.size(); ++i) {
            const tinygltf::Node& n = g.nodes[i];
            Model::Node node;
            node.name = n.name.empty() ? "Node " + std::to_string(i) : n.name;
            // Checked here because InstantiateNode indexes _meshes without a test. A negative
            // value is kept and means a node without a mesh.
            if (n.mesh >= 0) At(g.meshes, n.mesh, "mesh");
            node.mesh = n.mesh;
            for (int c : n.children) {
                At(g.nodes, c, "node");
                // Also catches a child listed twice by the same node. With at most one parent
                // each, no node can be instantiated twice through different parents.
                if (parent[static_cast<size_t>(c)] != -1 || c == static_cast<int>(i))
                    throw ModelError("node " + std::to_string(c) + " has more than one parent");
                parent[static_cast<size_t>(c)] = static_cast<int>(i);
            }
            // The indices can be copied unchanged because nodes are stored in file order.
            node.children = n.children;
            // A full matrix takes precedence over separate translation, rotation and scale, which
            // are then not read.
            if (n.matrix.size() == 16) {
                Matrix4x4 m;
                for (int k = 0; k < 16; ++k) m.m[k] = static_cast<float>(n.matrix[static_cast<size_t>(k)]);
                Matrix4x4 mirror = Matrix4x4::Scale({-1, 1, 1});
                // The right-hand mirror takes a mirrored point back to the file's space, the
                // matrix acts there, and the left-hand mirror brings the result over. A
                // translation of (5, 1, 2) becomes (-5, 1, 2), while a pure scale stays as it was.
                m = mirror * m * mirror;
                node.position = m.GetPosition();
                node.rotation = m.rotation();
                node.scale = m.lossyScale();
            } else {
                if (n.translation.size() == 3)
                    node.position = Vector3(-static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                            static_cast<float>(n.translation[2]));
                // Mirroring x keeps turns about x and reverses those about y and z. A 90 degree
                // turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707), which is -90
                // degrees. Scale needs no change.
                if (n.rotation.size() == 4)
                    node.rotation = Quaternion(static_cast<float>(n.rotation[0]), -static_cast<float>(n.rotation[1]),
                                               -static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3]));
                if (n.scale.size() == 3)
                    node.scale = Vector3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                                         static_cast<float>(n.scale[2]));
            }
            out._nodes.push_back(std::move(node));
        }
        // Every node must reach a root: a cycle has none.
        for (size_t i = 0; i < parent.size(); ++i) {
            // Without a cycle, a walk up visits each node at most once. With 3 nodes where 1 and 2
            // are each other's parent, the fourth step exceeds 3 and throws. The recursion in
            // InstantiateNode depends on this to end.
            size_t steps = 0;
            for (int p = static_cast<int>(i); p != -1; p = parent[static_cast<size_t>(p)])
                if (++steps > parent.size())
                    throw ModelError("the node tree has a cycle through node " + std::to_string(i));
        }
        if (!g.scenes.empty()) {
            // Only one scene is used: the default one, or the first if none is named. Nodes
            // outside it stay in _nodes but are not reached from _roots.
            int scene = g.defaultScene >= 0 ? g.defaultScene : 0;
            for (int r : At(g.scenes, scene, "scene").nodes) {
                At(g.nodes, r, "node");
                // Such a node would be built twice, once as a root and once under its parent.
                if (parent[static_cast<size_t>(r)] != -1)
                    throw ModelError("scene root node " + std::to_string(r) + " has a parent");
                out._roots.push_back(r);
            }
        } else {
            // A file without scenes shows every node that has no parent.
            for (size_t i = 0; i < parent.size(); ++i)
                if (parent[i] == -1) out._roots.push_back(static_cast<int>(i));
        }
    }
};

Ref<Model> Model::LoadFromFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // The overload with an error_code reports a missing path as false and does not throw.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "Model '" + path.string() + "': the file cannot be opened";
        return nullptr;
    }
    tinygltf::Model g;
    std::string why;
    if (!ReadGltfFile(path, g, true, why)) {
        error = "Model '" + path.string() + "': " + why;
        return nullptr;
    }
    auto model = New<Model>();
    model->SetName(path.stem().string());
    try {
        // Catching std::exception also covers what Material and Mesh throw, such as
        // std::invalid_argument and std::out_of_range, not only ModelError.
        ModelReader{g, *model}.Read();
    } catch (const std::exception& e) {
        error = "Model '" + path.string() + "': " + e.what();
        return nullptr;
    }
    return model;
}

// Builds one node and then, recursively, its children. The indices are used unchecked because Read
// has already verified them and ruled out cycles.
SceneObject* Model::InstantiateNode(int index, Transform* parent) const {
    const Node& node = _nodes[static_cast<size_t>(index)];
    Ref<SceneObject> object = SceneObject::Create(node.name);
    Transform& t = object->transform();
    t.SetParent(parent, false);
    // Node values are relative to the parent, so they are set as local ones once the parent is in
    // place.
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    if (node.mesh >= 0) {
        // The component receives the Model's own mesh and materials, not copies, so a change to
        // one of them shows on every instance.
        object->AddComponent<MeshFilter>(_meshes[static_cast<size_t>(node.mesh)]);
        object->AddComponent<MeshRenderer>()->SetSharedMaterials(_meshMaterials[static_cast<size_t>(node.mesh)]);
    }
    for (int child : node.children) InstantiateNode(child, &t);
    return object.get();
}

// Adds an object named after the model above the file's roots, so the caller gets one object to
// move or destroy even when there are several roots or none.
Ref<SceneObject> Model::Instantiate() const {
    Ref<SceneObject> root = SceneObject::Create(name());
    for (int r : _roots) InstantiateNode(r, &root->transform());
    return root;
}

// Reads the file again on each call, so two calls give separate meshes. To place many copies that
// share them, keep the Model and call its Instantiate.
Ref<SceneObject> ModelLoader::Instantiate(const std::filesystem::path& path, std::string& error) {
    Ref<Model> model = Model::LoadFromFile(path, error);
    if (!model) return nullptr;
    return model->Instantiate();
}

}  // namespace platform
