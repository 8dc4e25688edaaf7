#pragma once
// AppParameters: a component without state or behaviour.
#include "platform/core/Component.h"

namespace Vornek::Quillmore::AppCore {

class AppParameters : public platform::Behaviour {};

}  // namespace Vornek::Quillmore::AppCore
