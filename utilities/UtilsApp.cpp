/*
 * Builds a collision mask by asking about each layer in turn, compares versions, and keeps the
 * consent flag in the persistent store.
 */
#include "utilities/Utils.h"

#include "platform/core/Layers.h"
#include "platform/store/PersistentStore.h"

int Utils::GetPhysicsLayerMask(int currentLayer) {
    int mask = 0;
    // The shift is unsigned because layer 31 reaches the sign bit; layers 0 and 3 give 1 + 8 = 9.
    for (int i = 0; i < 32; ++i)
        if (platform::LayerMask::LayersCollide(currentLayer, i)) mask |= static_cast<int>(1u << i);
    return mask;
}

bool Utils::App::IsVersionPlayable(const VersionTriple& needed, const VersionTriple& app) {
    if (app.major != needed.major) return app.major > needed.major;
    if (app.minor != needed.minor) return app.minor > needed.minor;
    return app.patch >= needed.patch;
}

bool Utils::App::GdprConsent() {
    // An absent key reads as 0, hence no consent.
    return platform::PersistentStore::GetInt("GDPRConsent", 0) == 1;
}

void Utils::App::SetGdprConsent(bool value) {
    platform::PersistentStore::SetInt("GDPRConsent", value ? 1 : 0);
}
