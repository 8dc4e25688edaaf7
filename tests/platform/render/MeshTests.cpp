// Meshes: checked writes and the primitive generators.
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "tests/support/MathPrinters.h"

namespace platform {
namespace {

TEST(MeshTest, PrimitivesHaveTheirSizesAndFaceOutwards) {
    struct Case {
        const char* name;
        Ref<Mesh> mesh;
        Vector3 size;
        Vector3 centre;
    };
    for (const Case& k : {
             Case{"cube", Mesh::CreateCube(), {1, 1, 1}, {0, 0, 0}},
             Case{"sphere", Mesh::CreateSphere(), {1, 1, 1}, {0, 0, 0}},
             Case{"cylinder", Mesh::CreateCylinder(), {1, 2, 1}, {0, 0, 0}},
             Case{"capsule", Mesh::CreateCapsule(), {1, 2, 1}, {0, 0, 0}},
             Case{"cone", Mesh::CreateCone(), {1, 1, 1}, {0, 0, 0}},
             Case{"plane", Mesh::CreatePlane(), {10, 0, 10}, {0, 0, 0}},
             Case{"quad", Mesh::CreateQuad(), {1, 1, 0}, {0, 0, 0}},
         }) {
        SCOPED_TRACE(k.name);
        const Mesh& m = *k.mesh;
        EXPECT_EQ(m.bounds().size(), k.size);
        EXPECT_EQ(m.bounds().center, k.centre);
        ASSERT_EQ(m.subMeshCount(), 1);
        ASSERT_GT(m.indices().size(), 0u);
        EXPECT_EQ(m.normals().size(), m.vertices().size());
        EXPECT_EQ(m.uv().size(), m.vertices().size());
        // Every triangle winds clockwise seen from outside: its cross product agrees with the
        // vertex normals (and so points away from the centre of these convex shapes).
        const auto& v = m.vertices();
        const auto& n = m.normals();
        const auto& idx = m.indices();
        for (size_t t = 0; t < idx.size(); t += 3) {
            Vector3 face = Vector3::Cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
            ASSERT_GT(face.sqrMagnitude(), 0) << "a degenerate triangle at " << t;
            EXPECT_GT(Vector3::Dot(face, n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]]), 0) << "triangle " << t;
        }
    }
}

TEST(MeshTest, WritesAreChecked) {
    auto m = New<Mesh>();
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_THROW(m->SetNormals({{0, 0, 1}}), std::invalid_argument);
    EXPECT_THROW(m->SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(m->SetTriangles({0, 1, 3}), std::out_of_range);
    m->SetSubMeshes({{0, 1, 2}, {2, 1, 0}});
    EXPECT_EQ(m->GetTriangles(1), (std::vector<uint32_t>{2, 1, 0}));
    EXPECT_THROW(m->GetTriangles(2), std::out_of_range);
    uint64_t version = m->version();
    m->RecalculateNormals();
    EXPECT_GT(m->version(), version);
    EXPECT_EQ(m->bounds().size(), Vector3(1, 1, 0));
    // Fewer vertices: triangles that no longer fit go, attributes of the old length go.
    m->SetVertices({{0, 0, 0}});
    EXPECT_EQ(m->subMeshCount(), 0);
    EXPECT_TRUE(m->normals().empty());
}

}  // namespace
}  // namespace platform
