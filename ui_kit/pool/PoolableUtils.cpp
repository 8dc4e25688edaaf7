/*
 * Passes both calls straight to the engine's functions of the same names, adding nothing.
 */
#include "ui_kit/pool/PoolableUtils.h"

#include "ui_kit/pool/IPoolable.h"

void PoolableUtils::NotifySpawn(platform::SceneObject& root) {
    platform::NotifySpawn(root);
}

void PoolableUtils::NotifyUnspawn(platform::SceneObject& root) {
    platform::NotifyUnspawn(root);
}
