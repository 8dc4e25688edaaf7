/*
 * Registers the canvas and safe-area components, naming the fields a visitor can reach, and adds
 * one shutdown hook. All of it runs in a static local's initializer, so the hook too is added
 * once, however often the function is called.
 */
#include "ui_kit/canvas/CanvasTypes.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "ui_kit/canvas/DynamicCanvas.h"
#include "ui_kit/canvas/SafeArea.h"
#include "ui_kit/canvas/SafeAreaFitter.h"
#include "ui_kit/canvas/StaticCanvas.h"

using namespace platform;

void RegisterUiKitCanvasTypes() {
    static const bool done = [] {
        RegisterUiTypes();

        RegisterType<CanvasBase, Behaviour>("CanvasBase");
        RegisterType<StaticCanvas, CanvasBase>("StaticCanvas").Fields([](StaticCanvas& c, FieldVisitor& v) {
            v("fadeCanvasGroup", c.fadeCanvasGroup);
        });
        RegisterType<DynamicCanvas, CanvasBase>("DynamicCanvas").Fields([](DynamicCanvas& c, FieldVisitor& v) {
            v("_persistentContainer", c._persistentContainer);
            v("_temporaryContainer", c._temporaryContainer);
        });
        RegisterType<SafeArea, Behaviour>("SafeArea");
        RegisterEnum<SafeAreaFitter::TargetPlatforms>("SafeAreaFitter.TargetPlatforms",
                                                      {{SafeAreaFitter::TargetPlatforms::All, "All"},
                                                       {SafeAreaFitter::TargetPlatforms::Android, "Android"},
                                                       {SafeAreaFitter::TargetPlatforms::IOS, "IOS"}});
        RegisterType<SafeAreaFitter, Behaviour>("SafeAreaFitter").Fields([](SafeAreaFitter& f, FieldVisitor& v) {
            // Each field is visited under exactly this string, so respelling "fitHorizontaly" here
            // would change the name the field goes by, even with the member left alone.
            v("platforms", f.platforms);
            v("fitHorizontaly", f.fitHorizontaly);
            v("fitVerticaly", f.fitVerticaly);
        });

        // Both instances are static and so not tied to one engine. Forgetting them at shutdown
        // keeps an engine started later in the same process from beginning with the canvases of
        // the one before.
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) {
            StaticCanvas::ForgetInstance();
            DynamicCanvas::ForgetInstance();
        });
        return true;
    }();
    (void)done;
}
