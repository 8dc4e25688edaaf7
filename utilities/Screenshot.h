#pragma once
// Screenshot: a development aid. Each frame, the space key going down pauses the game (time scale
// 0) or resumes it (time scale 1), the first press pausing; the return key going down raises the
// counter and saves the last drawn frame as "Screen<counter>_<width>x<height>_<seconds now>.png"
// in the persistent data folder. The counter starts at 1 and is raised before each capture, so a
// run's first file carries the number 2.
//
// A capture that cannot be saved (no renderer with pixels, a folder that cannot be written) logs
// the error "Screenshot <file> could not be saved: <why>" instead of the line "Screenshot <file>
// saved.", which is written only when the file was written.
#include "platform/core/Component.h"

class Screenshot : public platform::Behaviour {
public:
    void OnUpdate() override;

    int counter = 1;
    bool paused = false;
};
