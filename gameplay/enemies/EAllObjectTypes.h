#pragma once
// EAllObjectTypes: the kinds of creatures and food. A creature's kind is its form index (0 to 8), so
// the value indexes the per-form configuration tables directly; the food kinds follow.
#include <cstdint>

namespace Vornek::Corvale {

enum class EAllObjectTypes : int32_t {
    Parasaurolophus0 = 0,
    Dilophosaurus1 = 1,
    Stegosaurus2 = 2,
    Velociraptor3 = 3,
    Triceratops4 = 4,
    Dimetrodon5 = 5,
    Brachiosaurus6 = 6,
    Carnotaurus7 = 7,
    Tyrannosaurus8 = 8,
    Berries = 9,
    Pineapples = 10,
    Bushes = 11,
    Pines = 12,
    Palms = 13,
    Eggs = 14,
    Caterpillars = 15,
};

// The highest creature form.
inline constexpr int kLastForm = 8;
// The number of creature forms (the length every per-form table needs).
inline constexpr int kFormCount = kLastForm + 1;

}  // namespace Vornek::Corvale
