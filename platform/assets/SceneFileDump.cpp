// DumpObject: a live subtree written back in the scene file format.
#include "platform/assets/SceneFile.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/core/Layers.h"

namespace platform {

namespace {

void CollectPreOrder(const SceneObject& object, std::vector<const SceneObject*>& out) {
    std::vector<const SceneObject*> stack{&object};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        const auto& children = o->transform().children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.push_back((*child)->ownerOrNull());
    }
}

// Describes references for a dump: inside the subtree by id, loaded assets by path.
class DumpDescriber : public ReferenceResolver {
public:
    explicit DumpDescriber(const std::unordered_map<const Object*, long long>& ids) : _ids(ids) {}
    JsonValue Describe(const Object& target) override {
        if (auto it = _ids.find(&target); it != _ids.end()) return {{"ref", it->second}};
        if (auto* component = dynamic_cast<const Component*>(&target)) {
            if (auto it = _ids.find(component->ownerOrNull()); it != _ids.end()) {
                JsonValue out = {{"ref", it->second}, {"component", TypeRegistry::NameOf(typeid(target))}};
                int index = 0;
                for (auto& c : component->ownerOrNull()->components()) {
                    const Component& other = *c;
                    if (&other == component) break;
                    if (TypeRegistry::IsAssignable(typeid(other), typeid(target))) ++index;
                }
                if (index > 0) out["index"] = index;
                return out;
            }
        }
        std::string path = Resources::PathOf(target);
        if (!path.empty()) return {{"asset", path}};
        return ReferenceResolver::Describe(target);
    }

private:
    const std::unordered_map<const Object*, long long>& _ids;
};

}  // namespace

std::string DumpObject(const SceneObject& object) {
    object.ThrowIfDestroyed();
    std::vector<const SceneObject*> order;
    CollectPreOrder(object, order);
    std::unordered_map<const Object*, long long> ids;
    for (size_t k = 0; k < order.size(); ++k) ids.emplace(order[k], static_cast<long long>(k + 1));
    DumpDescriber describer(ids);
    FieldContext context(describer);
    JsonValue list = JsonValue::array();
    for (const SceneObject* o : order) {
        JsonValue entry = JsonValue::object();
        entry["id"] = ids[o];
        entry["name"] = o->name();
        entry["active"] = o->activeSelf();
        const std::string& layer = LayerMask::LayerToName(o->layer());
        entry["layer"] = layer.empty() ? JsonValue(o->layer()) : JsonValue(layer);
        entry["tag"] = o->tag();
        if (o != &object) entry["parent"] = ids[o->transform().parent()->ownerOrNull()];
        const Transform& t = o->transform();
        entry["transform"] = {{"position", FieldCodec<Vector3>::Write(t.localPosition(), context)},
                              {"rotation", FieldCodec<Vector3>::Write(t.localEulerAngles(), context)},
                              {"scale", FieldCodec<Vector3>::Write(t.localScale(), context)}};
        JsonValue components = JsonValue::array();
        for (size_t k = 1; k < o->components().size(); ++k) {
            Component& c = *o->components()[k];
            JsonValue item = JsonValue::object();
            item["type"] = TypeRegistry::NameOf(typeid(c));
            if (auto* b = dynamic_cast<Behaviour*>(&c)) item["enabled"] = b->enabled();
            if (const TypeInfo* info = TypeRegistry::FindFor(c)) {
                FieldVisitor writer = FieldVisitor::Writer(item, context);
                info->VisitFields(c, writer);
            }
            components.push_back(std::move(item));
        }
        entry["components"] = std::move(components);
        list.push_back(std::move(entry));
    }
    JsonValue root = {{"objects", std::move(list)}};
    return root.dump(2, ' ', false, JsonValue::error_handler_t::replace);
}

}  // namespace platform
