/*
 * Pairs an id with a list of materials and passes both to a field visitor; the getters return
 * references into the scheme, so they must not outlive it.
 */
#pragma once
// RendererColorScheme: the materials of the renderers tagged with its id.
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/render/Material.h"

struct RendererColorScheme {
    std::string _id = "New renderer id";
    std::vector<platform::Ref<platform::Material>> _materials;

    const std::string& ID() const { return _id; }
    const std::vector<platform::Ref<platform::Material>>& Materials() const { return _materials; }

    void VisitFields(platform::FieldVisitor& v) {
        v("_id", _id);
        v("_materials", _materials);
    }
};
