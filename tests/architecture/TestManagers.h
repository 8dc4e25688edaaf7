#pragma once
// Managers for the tests: one that initialises at once, a subclass of it (which registers under its
// base's class), and two whose initialisation waits for a gate and can abort or fail.
#include <stdexcept>

#include "architecture/Manager.h"
#include "architecture/Singleton.h"
#include "platform/async/TaskObservable.h"
#include "platform/rx/ReactiveProperty.h"

namespace architecturetests {

class MAlpha : public Manager<MAlpha> {};
class MAlphaChild : public MAlpha {};

template <class Self>
class GatedManager : public Manager<Self> {
public:
    platform::rx::ReactiveProperty<bool> open{true};
    bool abortInside = false;
    bool failInside = false;
    int initializations = 0;

protected:
    platform::Task<> ManagerInitialization() override {
        ++initializations;
        co_await Manager<Self>::ManagerInitialization();
        if (abortInside) this->AbortRegistration();
        co_await platform::FirstValue(open.Where([](bool value) { return value; }));
        if (failInside) throw std::runtime_error("the gate broke");
    }
};
class MGated : public GatedManager<MGated> {};
class MLate : public GatedManager<MLate> {};

class TestSingleton : public Singleton<TestSingleton> {};

}  // namespace architecturetests
