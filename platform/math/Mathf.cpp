#include "platform/math/Mathf.h"
