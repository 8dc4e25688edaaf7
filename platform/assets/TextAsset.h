#pragma once
// TextAsset: the contents of a ".txt" or ".json" file under assets/Resources, as bytes (UTF-8
// as written; nothing is decoded or checked).
#include <string>

#include "platform/core/Object.h"

namespace platform {

class TextAsset : public Object {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : _text(std::move(text)) {}
    const std::string& text() const { return _text; }

private:
    std::string _text;
};

}  // namespace platform
