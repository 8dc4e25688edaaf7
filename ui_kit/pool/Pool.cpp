/*
 * Moves copies of one template between a stack of free ones and a set of handed-out ones. Spawn
 * takes from the stack and calls Allocate when it is empty, SpawnInParent places what Spawn
 * returns, and Unspawn reverses the move. The set is updated before SetActive runs callbacks,
 * since those may call back into the pool.
 */
#include "ui_kit/pool/Pool.h"

#include <stdexcept>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/ui/RectTransform.h"
#include "utilities/logger/VxLog.h"

using platform::MissingObjectError;
using platform::Prefab;
using platform::Ref;
using platform::SceneObject;
using platform::Transform;
using platform::ui::RectTransform;

namespace {

// The static_casts to SceneObject below rely on this test: a template that is not a Prefab must be
// a SceneObject.
bool IsTemplate(const Ref<platform::Object>& object) {
    return object && (dynamic_cast<const Prefab*>(object.get()) || dynamic_cast<const SceneObject*>(object.get()));
}

}  // namespace

Pool::Pool(const Ref<platform::Object>& objectTemplate, const Ref<Transform>& parent)
    : _template(objectTemplate), _parent(parent) {
    if (!IsTemplate(_template))
        throw std::invalid_argument("Pool: the template must be a live object template or scene object");
    if (!_parent) throw std::invalid_argument("Pool: the parent of the free copies is missing");
}

void Pool::ResetPlacement(Transform& transform) {
    transform.SetLocalPosition(platform::Vector3::zero());
    transform.SetLocalEulerAngles(platform::Vector3::zero());
    transform.SetLocalScale(platform::Vector3::one());
}

// The checks repeat for each copy, so a throw midway leaves the copies already made on the free
// stack.
void Pool::Allocate(int count) {
    for (int i = 0; i < count; ++i) {
        if (!_template) throw MissingObjectError("Pool: the template was destroyed");
        if (!_parent) throw MissingObjectError("Pool: the parent of the free copies was destroyed");
        auto* prefab = dynamic_cast<const Prefab*>(_template.get());
        Ref<SceneObject> copy =
            prefab ? platform::Instantiate(*prefab, _parent.get(), false)
                   : platform::Instantiate(*static_cast<const SceneObject*>(_template.get()), _parent.get(), false);
        // Read before ResetPlacement, because moving the rectangle changes its offsets.
        if (prefab && !_storedOffsets)
            if (const RectTransform* rect = RectTransform::Of(*copy))
                _storedOffsets.emplace(rect->offsetMin(), rect->offsetMax());
        ResetPlacement(copy->transform());
        copy->SetActive(false);
        // A template that is itself a pooled copy brings a marker along: it is reused, not doubled.
        PoolComponent* marker = copy->GetComponent<PoolComponent>();
        if (!marker) marker = copy->AddComponent<PoolComponent>();
        marker->_pool = _self;
        _freeObjects.push_back(std::move(copy));
    }
}

// Dead copies are dropped from the top only; one deeper down still counts in freeCount until it
// surfaces. With [A, dead] the dead entry goes and A is handed out; with [dead] the stack empties
// and Allocate makes one.
Ref<SceneObject> Pool::Spawn() {
    while (!_freeObjects.empty() && !_freeObjects.back()) _freeObjects.pop_back();
    if (_freeObjects.empty()) Allocate(1);
    Ref<SceneObject> copy = std::move(_freeObjects.back());
    _freeObjects.pop_back();
    // Counted as handed out before its OnEnable callbacks run, so they may already return it.
    _spawnedObjects.insert(copy);
    copy->SetActive(true);
    return copy;
}

// A stored template has no offsets until its first copy is made, so SpawnInParent asks only after
// Spawn; a live template is read anew at each call.
std::optional<std::pair<platform::Vector2, platform::Vector2>> Pool::TemplateOffsets() const {
    if (dynamic_cast<const Prefab*>(_template.get())) return _storedOffsets;
    if (!_template) return std::nullopt;
    const RectTransform* rect = RectTransform::Of(*static_cast<const SceneObject*>(_template.get()));
    if (!rect) return std::nullopt;
    return std::make_pair(rect->offsetMin(), rect->offsetMax());
}

Ref<SceneObject> Pool::SpawnInParent(Transform* parent, bool saveOffests) {
    Ref<SceneObject> copy = Spawn();
    Transform& transform = copy->transform();
    transform.SetParent(parent, true);
    transform.SetLocalRotation(platform::Quaternion::identity());
    transform.SetLocalPosition(platform::Vector3::zero());
    transform.SetLocalScale(platform::Vector3::one());
    // Comes after the position is set, which would otherwise shift the offsets.
    if (saveOffests) {
        auto offsets = TemplateOffsets();
        RectTransform* rect = RectTransform::Of(*copy);
        if (offsets && rect) {
            rect->SetOffsetMin(offsets->first);
            rect->SetOffsetMax(offsets->second);
        }
    }
    return copy;
}

void Pool::Unspawn(const Ref<SceneObject>& object) {
    // Tests the pointer, not the reference: a destroyed copy can still be found here and erased
    // below, while null goes to the error line.
    auto it = object.get() ? _spawnedObjects.find(object) : _spawnedObjects.end();
    if (it == _spawnedObjects.end()) {
        VxLog::LogError("Trying to unspawn object from another pool", DebugColor::Gray);
        return;
    }
    if (!object) {
        _spawnedObjects.erase(it);
        return;
    }
    if (!_parent) throw MissingObjectError("Pool: the parent of the free copies was destroyed");
    // No longer counted as handed out before its OnDisable callbacks run: one that returns the
    // copy again is a second return, not a second entry on the free stack.
    _spawnedObjects.erase(it);
    Transform& transform = object->transform();
    transform.SetParent(_parent.get());
    ResetPlacement(transform);
    object->SetActive(false);
    // Pushed last, so a Spawn made from OnDisable cannot hand out this copy while it is being
    // switched off.
    _freeObjects.push_back(object);
}
