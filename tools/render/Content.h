#pragma once
// What the render tools draw: the creature forms by index (the game's kinds 0 to 8, whose model
// files are Models/Creatures/<form>_<variant>.glb) and where the assets folder is.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace evo::tools {

inline constexpr std::array<std::string_view, 9> kForms = {"Parasaurolophus0", "Dilophosaurus1", "Stegosaurus2",
                                                           "Velociraptor3",    "Triceratops4",   "Dimetrodon5",
                                                           "Brachiosaurus6",   "Carnotaurus7",   "Tyrannosaurus8"};

inline std::string CreatureModel(int form, std::string_view variant) {
    return "Models/Creatures/" + std::string(kForms.at(static_cast<size_t>(form))) + "_" + std::string(variant) +
           ".glb";
}

// The assets folder: `given` when set, else the first "assets" folder above the executable or the
// working folder; empty when there is none.
std::filesystem::path FindAssets(const std::filesystem::path& given, const char* argv0);

}  // namespace evo::tools
