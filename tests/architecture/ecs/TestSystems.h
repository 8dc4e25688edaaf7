#pragma once
// Systems and entity components for the entity library's tests. Systems note what they are told in
// the shared journal as "<system> <what> <entity>"; each served entity gets a subscription to
// Pulse(), tied to the entity within the system, that notes "<system> pulse <entity>".
#include <stdexcept>
#include <string>
#include <vector>

#include "architecture/ecs/BaseSystem.h"
#include "architecture/ecs/EntityComponent.h"
#include "architecture/ecs/OnComponentSystem.h"
#include "architecture/ecs/OnEntitySystem.h"
#include "architecture/ecs/SystemsEntityDisposableExtension.h"
#include "platform/async/TaskObservable.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace architecturetests {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
inline std::vector<std::string> TakeJournal() {
    return std::exchange(Journal(), {});
}
inline platform::rx::Subject<int>& Pulse() {
    static platform::rx::Subject<int> pulse;
    return pulse;
}
template <class T>
std::string ShortName() {
    return platform::TypeRegistry::Find(typeid(T))->shortName;
}

class CA : public Tessaly::Core::EntityComponent<CA> {};
class CB : public Tessaly::Core::EntityComponent<CB> {};
class CX : public Tessaly::Core::EntityComponent<CX> {};

// Counts its hooks; its start waits for `open` and can fail.
template <class Self>
class CountingSystem : public Tessaly::Core::BaseSystem {
public:
    platform::rx::ReactiveProperty<bool> open{true};
    bool failInside = false;
    int updates = 0, physicsSteps = 0, afterUpdates = 0, disables = 0;

protected:
    platform::Task<> OnSystemEnable() override {
        co_await platform::FirstValue(open.Where([](bool value) { return value; }));
        if (failInside) throw std::runtime_error(ShortName<Self>() + " could not start");
    }
    void OnSystemDisable() override { ++disables; }
    void OnSystemUpdate() override { ++updates; }
    void OnSystemPhysicsStep() override { ++physicsSteps; }
    void OnSystemAfterUpdate() override { ++afterUpdates; }
};
class BSPlain : public CountingSystem<BSPlain> {};              // tags Alpha, Beta, Gamma
class BSGated : public CountingSystem<BSGated> {};              // tag Beta; requires BSMissing
class BSMissing : public CountingSystem<BSMissing> {};          // never placed in the tests that require it
class BSNeedsOthers : public CountingSystem<BSNeedsOthers> {};  // requires BSPlain, BSGated (twice)

// Automatic registration: two marked classes, an abstract marked base and a class inheriting its mark.
class BSAutoFirst : public CountingSystem<BSAutoFirst> {};
class BSAutoSecond : public CountingSystem<BSAutoSecond> {};
class BSAutoBase : public Tessaly::Core::BaseSystem {
protected:
    virtual void Abstract() = 0;
};
class BSAutoInherited : public BSAutoBase {
protected:
    void Abstract() override {}
};

template <class Self>
class JournalSystem : public Tessaly::Core::OnEntitySystem {
public:
    platform::rx::ReactiveProperty<bool> open{true};

protected:
    platform::Task<> OnSystemEnable() override {
        co_await platform::FirstValue(open.Where([](bool value) { return value; }));
    }
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override {
        const std::string entityName = entity.objectName();
        Journal().push_back(ShortName<Self>() + " registered " + entityName);
        Tessaly::Core::SystemsEntityDisposableExtension::AddToEntityDisposable(
            Pulse().Subscribe([entityName](int) { Journal().push_back(ShortName<Self>() + " pulse " + entityName); }),
            this, &entity);
    }
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override {
        Journal().push_back(ShortName<Self>() + " unregistered " + entity.objectName());
    }
};
class ESNeedsA : public JournalSystem<ESNeedsA> {};          // requires CA
class ESAExceptX : public JournalSystem<ESAExceptX> {};      // requires CA, excludes CX
class ESEverything : public JournalSystem<ESEverything> {};  // requires nothing

// Notes whether AffectedComponents holds the component during each hook.
class CSOnA : public Tessaly::Core::OnComponentSystem<CA> {
public:
    platform::Ref<CA> lastUnregistered;

protected:
    void OnComponentRegistered(CA& component) override {
        Journal().push_back("CSOnA registered " + component.objectName() +
                            (AffectedComponents().Contains(&component) ? " (listed)" : " (not listed)"));
    }
    void OnComponentUnregistered(CA& component) override {
        lastUnregistered = &component;
        Journal().push_back("CSOnA unregistered " + component.objectName() +
                            (AffectedComponents().Contains(&component) ? " (listed)" : " (not listed)"));
    }
};

}  // namespace architecturetests
