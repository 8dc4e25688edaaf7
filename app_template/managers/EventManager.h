#pragma once
// EventManager: the template's string-keyed event bus at the top level (see StringEventManager).
#include "app_template/managers/StringEventManager.h"

class EventManager : public StringEventManager<EventManager> {};

namespace Vornek::Corvale::_Scripts::_Managers {

// The same bus in the template's managers namespace.
class EventManager : public StringEventManager<EventManager> {};

}  // namespace Vornek::Corvale::_Scripts::_Managers
