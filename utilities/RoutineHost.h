#pragma once
// RoutineHost: a persistent component that runs per-frame routines for code that has no
// component of its own, offered only through IRoutineHost; RoutineExtension is its static front.
//
// Decisions:
// - The start-up hook (RegisterUtilitiesTypes) creates the host after the first scene has loaded,
//   once per engine, on a persistent object named "RoutineHost [Created in runtime]".
// - Instance is the host of the running engine, or null before it exists and after it was
//   destroyed.
// - RoutineExtension takes the host at its first use and keeps it while it lives, but never
//   latches a missing one: while there is no live host it looks again at every call, so a use
//   before start-up does not break every later use (and a new engine's host is found). Run or
//   Stop with no host at all is a contract violation and raises std::logic_error; the routine
//   given to Run is then dropped unstarted.
// - At engine shutdown both let go of the host.
#include "platform/async/Routine.h"
#include "platform/core/Component.h"

class IRoutineHost {
public:
    virtual ~IRoutineHost() = default;
    virtual platform::RoutineHandle Run(platform::Routine routine) = 0;
    virtual void Stop(platform::RoutineHandle handle) = 0;
};

class RoutineHost final : public platform::Behaviour, public IRoutineHost {
public:
    static IRoutineHost* Instance();
    // Creates the host object; run by the start-up hook after the first scene has loaded.
    static void Init();
    // Lets go of the engine's host; run by the shutdown hook. (Not named Release: that would hide
    // the reference count's Release from the Refs that hold the host.)
    static void ForgetInstance();

private:
    platform::RoutineHandle Run(platform::Routine routine) override;
    void Stop(platform::RoutineHandle handle) override;
};

class RoutineExtension {
public:
    static platform::RoutineHandle Run(platform::Routine routine);
    static void Stop(platform::RoutineHandle handle);

private:
    static IRoutineHost& InsureRoutineHostExists();
};
