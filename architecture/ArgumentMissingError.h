#pragma once
// ArgumentMissingError: the contract violation raised when a registry or helper of the architecture
// module is handed none (a null or destroyed object, an empty subscription) for an argument it needs.
// It names the parameter, so the caller sees which argument was missing.
#include <stdexcept>
#include <string>

class ArgumentMissingError : public std::invalid_argument {
public:
    explicit ArgumentMissingError(std::string parameterName)
        : std::invalid_argument("Argument '" + parameterName + "' is missing."),
          _parameterName(std::move(parameterName)) {}
    const std::string& parameterName() const { return _parameterName; }

private:
    std::string _parameterName;
};
