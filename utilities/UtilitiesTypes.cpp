/*
 * Runs the logger's registration, then the root's, once per process through a static initialiser.
 */
#include "utilities/UtilitiesTypes.h"

#include "utilities/UtilitiesRootTypes.h"
#include "utilities/logger/LoggerTypes.h"

void RegisterUtilitiesTypes() {
    static const bool done = [] {
        RegisterUtilitiesLoggerTypes();
        RegisterUtilitiesRootTypes();
        return true;
    }();
    (void)done;
}
