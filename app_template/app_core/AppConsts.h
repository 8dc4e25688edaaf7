#pragma once
// AppConsts: the name of the game scene and the loader's label.

class AppConsts {
public:
    AppConsts() = delete;

    static constexpr const char* GameProd = "GameProd";
    static constexpr const char* Loading = "Loading";
};
