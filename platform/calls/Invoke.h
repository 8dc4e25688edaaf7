#pragma once
// Delayed calls by name: Invoke runs a behaviour's registered parameterless method (the type's
// method table, TypeInfo::FindMethod) after a delay of scaled time; InvokeRepeating runs it
// after the delay and then every `repeatRate` seconds. They run in the update step's
// resumptions slot (FrameSlot::Resumptions), due ones in order of due time, then of scheduling.
//
// Decisions:
// - A delay of zero or less is due at the next resumptions step; a call scheduled from inside
//   that step waits for the next frame. A repeating call runs at most once per step.
// - A call is dropped when its behaviour is destroyed; calls on a disabled behaviour or an
//   inactive object still run.
// - An unknown method (or an unregistered type) logs an error and schedules nothing; so does a
//   repeat rate that is not above zero. An exception from the method is logged and ends only
//   that call (a repeating call keeps repeating).
// - Each engine has its own calls; they end with it. Invoke needs a running engine.
#include <string_view>

namespace platform {

class Behaviour;

void Invoke(Behaviour& behaviour, std::string_view method, float delaySeconds);
void InvokeRepeating(Behaviour& behaviour, std::string_view method, float delaySeconds, float repeatRate);
// Cancels every pending call of the behaviour, or those of one method.
void CancelInvoke(Behaviour& behaviour);
void CancelInvoke(Behaviour& behaviour, std::string_view method);
bool IsInvoking(const Behaviour& behaviour);
bool IsInvoking(const Behaviour& behaviour, std::string_view method);

}  // namespace platform
