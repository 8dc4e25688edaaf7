#pragma once
// Registration of the cameras folder: the level's camera-point set CCameraPoints. Idempotent.
void RegisterCamerasTypes();
