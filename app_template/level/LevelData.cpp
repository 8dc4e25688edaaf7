#include "app_template/level/LevelData.h"

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MGame.h"
#include "architecture/Managers.h"
#include "platform/text/Format.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

Task<> LevelData::Initialize(DateTime levelStartLoadTime) {
    VxLog::Log(text::Format("[Level] Start Initialize: {0}", DateTime::Now() - levelStartLoadTime), DebugColor::Red);
    _mTools = co_await Managers::ResolveAsync<MTools>();
    _mInput = co_await Managers::ResolveAsync<MInput>();
    _quillmoreStepCounter = 0;
    _mTools->PlayerWasBorn.SetValue(false);
    _mTools->shakeSessionEnd = true;
    M::Game->PlayerDinoLvlInGame.SetValue(static_cast<int>(_playerFormForStartLevel));
    VxLog::Log(text::Format("[Level] Egg Finish Initialize: {0}", DateTime::Now() - levelStartLoadTime),
               DebugColor::Red);
}

void LevelData::ChangePlayerSpeed(int index) {
    _player->Speed = config_tables::Entry(M::Config->Core()->PlayerSpeed(), index, "CoreConfig._playerSpeed");
}

void LevelData::OnDisable() {
    if (M::Game) M::Game->allFoodInLevel.clear();
    if (_mTools) _mTools->ResetTools();
    _levelDisposable.Clear();
}
