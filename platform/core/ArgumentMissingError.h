#pragma once
// ArgumentMissingError: the contract violation raised when an operation is handed none (a null or
// destroyed object, an empty subscription or callable) for an argument it needs. It names the
// parameter, so the caller sees which argument was missing. Every layer raises this one type.
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

class ArgumentMissingError : public std::invalid_argument {
public:
    explicit ArgumentMissingError(std::string parameterName)
        : std::invalid_argument("Argument '" + parameterName + "' is missing."),
          _parameterName(std::move(parameterName)) {}
    const std::string& parameterName() const { return _parameterName; }

private:
    std::string _parameterName;
};

}  // namespace platform
