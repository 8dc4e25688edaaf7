/*
 * Gives each navigation test its own host with a floor already in place, and resets the layer
 * settings before and after so that no test inherits another's. Nothing is baked here: a test adds
 * its boxes and then bakes with Settings(), which treats the layer used by Obstacle() as
 * obstacles.
 */
#pragma once
// Shared set-up of the navigation tests: a 40 x 40 floor (top at y = 0, centred on the origin)
// and helpers for obstacles and bakes.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"

namespace platform::testing {

struct NavigationFixture : ::testing::Test {
    static constexpr int kObstacleLayer = 8;

    NavigationFixture() {
        RegisterNavigationTypes();
        LayerMask::ResetToDefaults();
        // Solid() takes the centre, so a box 1 high at y = -0.5 has its top at 0.
        Solid("floor", {0, -0.5f, 0}, {40, 1, 40});
    }
    ~NavigationFixture() override { LayerMask::ResetToDefaults(); }

    static BoxCollider* Solid(const std::string& name, Vector3 center, Vector3 size, int layer = 0) {
        auto o = SceneObject::Create(name);
        o->transform().SetPosition(center);
        o->SetLayer(layer);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    static BoxCollider* Obstacle(const std::string& name, Vector3 center, Vector3 size) {
        return Solid(name, center, size, kObstacleLayer);
    }
    static NavMeshBuildSettings Settings() {
        NavMeshBuildSettings s;
        s.obstacleLayers = 1u << kObstacleLayer;
        return s;
    }
    static float Length(const NavMeshPath& path) {
        float total = 0;
        // Starting at 1 gives 0 for a path with no corners or just one.
        for (size_t i = 1; i < path.corners.size(); ++i)
            total += Vector3::Distance(path.corners[i - 1], path.corners[i]);
        return total;
    }

    // Members are built before the constructor's body runs, so the host already exists when the
    // floor is created.
    TestHost host;
};

}  // namespace platform::testing
