#pragma once
// CheatFoldouts: the data asset listing the cheat folders shown unfolded; one made with defaults lists
// "root". Nothing in the running game reads it.
#include <string>
#include <vector>

#include "utilities/AssetSingleton.h"

class CheatFoldouts : public AssetSingleton<CheatFoldouts> {
public:
    std::vector<std::string> unfolded;

protected:
    void OnCreate() override { unfolded = {"root"}; }
};
