#pragma once
// IEnumerableExtension: the entity library's sequence operations (platform/core/Sequence.h): an
// action on each item, containment tests and a uniform random pick with the engine's generator.
#include "platform/core/Sequence.h"

namespace Tessaly::Core {

using IEnumerableExtension = platform::sequence::Operations;

}  // namespace Tessaly::Core
