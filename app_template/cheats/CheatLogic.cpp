#include "app_template/cheats/CheatLogic.h"

#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "architecture/Managers.h"

CheatLogic& CheatLogic::Instance() {
    static CheatLogic instance;
    return instance;
}

void CheatLogic::Reset() {
    RootItem = Placeholder();
    _game = platform::none;
    _data = platform::none;
    _config = platform::none;
    _initialized = false;
}

platform::Task<> CheatLogic::Init() {
    _game = co_await Managers::ResolveAsync<MGame>();
    _data = co_await Managers::ResolveAsync<MData>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    _initialized = true;
}
