#pragma once
// Registration of the render module: its component and asset types (with their field tables and
// enums) and its start-up. Idempotent; the launcher and tests call it before an engine starts.
//
// At every engine start-up (BeforeFirstScene) render settings and quality are reset and the
// pipeline is chosen: the null renderer when the engine is headless, the GLES3 renderer when a
// window is open (the null one, with a logged error, when that fails or no window is open). Two
// frame hooks follow: particles and trails are simulated after the after-update callbacks
// (AfterUpdateStreams), and the frame is drawn in the Render step. Shutdown drops the pipeline.
namespace platform {
void RegisterRenderTypes();
}
