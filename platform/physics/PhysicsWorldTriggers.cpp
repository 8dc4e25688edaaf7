#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <iterator>

#include "platform/physics/BulletBridge.h"

namespace platform {

using namespace detail;

void PhysicsWorld::Purge(ColliderEntry* entry) {
    auto involves = [entry](const Pair& p) { return p.a == entry || p.b == entry; };
    std::erase_if(_overlaps, involves);
    std::erase_if(_current, involves);
}

void PhysicsWorld::FreeRemoved() {
    _removed.clear();
}

void PhysicsWorld::CollectOverlaps() {
    _current.clear();
    // Room for a round's worth of overlaps from the start, so that a new high a minute into a round
    // does not allocate (beyond it the list grows by doubling, and the report lists follow it).
    constexpr size_t kPairsReserved = 1024;
    if (_current.capacity() < kPairsReserved) _current.reserve(kPairsReserved);
    for (int i = 0; i < _dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        ColliderEntry* a = ColliderOf(manifold->getBody0());
        ColliderEntry* b = ColliderOf(manifold->getBody1());
        if (!a || !b || !a->collider || !b->collider || (!a->trigger && !b->trigger)) continue;
        bool overlap = false;
        for (int j = 0; j < manifold->getNumContacts() && !overlap; ++j)
            overlap = manifold->getContactPoint(j).getDistance() < -kOverlapTolerance;
        if (!overlap) continue;
        if (b->order < a->order) std::swap(a, b);
        _current.push_back({a, b});
    }
    std::sort(_current.begin(), _current.end());
    _current.erase(std::unique(_current.begin(), _current.end()), _current.end());
    _stepped = true;
}

void PhysicsWorld::ReportTriggers() {
    if (!_stepped) return;
    _stepped = false;
    // The lists keep their storage from one report to the next; a report started from inside
    // another's callbacks finds them taken and makes its own.
    ReportLists lists = std::move(_reportLists);
    lists.enters.clear();
    lists.exits.clear();
    // Room for every pair, grown by doubling as _current is: no report allocates once the number
    // of overlaps has stopped reaching new highs.
    for (auto* list : {&lists.enters, &lists.exits, &lists.stays, &_overlaps})
        list->reserve(std::max(_current.capacity(), _overlaps.size()));
    std::set_difference(_current.begin(), _current.end(), _overlaps.begin(), _overlaps.end(),
                        std::back_inserter(lists.enters));
    std::set_difference(_overlaps.begin(), _overlaps.end(), _current.begin(), _current.end(),
                        std::back_inserter(lists.exits));
    lists.stays.assign(_current.begin(), _current.end());
    _overlaps.assign(_current.begin(), _current.end());
    ++_reporting;
    auto deliver = [&lists](const std::vector<Pair>& pairs, TriggerPhase phase) {
        for (const Pair& pair : pairs) {
            if (!pair.a->collider || !pair.b->collider) continue;
            Ref<Collider> a(pair.a->collider), b(pair.b->collider);
            a->Deliver(phase, *b, lists.scratch);
            if (!pair.a->collider || !pair.b->collider) continue;
            b->Deliver(phase, *a, lists.scratch);
        }
    };
    deliver(lists.enters, TriggerPhase::Enter);
    deliver(lists.stays, TriggerPhase::Stay);
    deliver(lists.exits, TriggerPhase::Exit);
    _reportLists = std::move(lists);
    if (--_reporting == 0) FreeRemoved();
}

}  // namespace platform
