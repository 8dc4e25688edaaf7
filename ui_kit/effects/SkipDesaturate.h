#pragma once
// SkipDesaturate: a marker without fields. GuiEffect::Desaturate leaves its object and the whole
// subtree below it alone (greying and custom materials still reach them).
#include "platform/core/Component.h"

class SkipDesaturate : public platform::Behaviour {};
