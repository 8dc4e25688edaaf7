/*
 * Gives the tween enums Ease and LoopType their text names, each under a full type name such as
 * "Platform.Ease". The work sits in the initialiser of a function-local static, so the first call
 * does it and later calls find it done. The pairs tie each value to its text, so the order of the
 * enumerators plays no part in the naming.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/core/FieldVisitor.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"

namespace platform {

void RegisterTweenTypes() {
    // C++ runs this initialiser once even when several threads arrive together, and the others
    // wait until it ends. If a registration throws, the static stays uninitialised and the next
    // call runs the lambda again from the top, Ease first.
    static const bool done = [] {
        // The strings are spelled exactly like the enumerators. Text that names an ease depends on
        // that spelling, so renaming an enumerator is harmless to it while changing a string is
        // not. A new Ease value needs its own pair here to have a name.
        RegisterEnum<Ease>("Platform.Ease", {{Ease::Linear, "Linear"},
                                             {Ease::InSine, "InSine"},
                                             {Ease::OutSine, "OutSine"},
                                             {Ease::InOutSine, "InOutSine"},
                                             {Ease::InQuad, "InQuad"},
                                             {Ease::OutQuad, "OutQuad"},
                                             {Ease::InOutQuad, "InOutQuad"},
                                             {Ease::InCubic, "InCubic"},
                                             {Ease::OutCubic, "OutCubic"},
                                             {Ease::InOutCubic, "InOutCubic"},
                                             {Ease::InQuart, "InQuart"},
                                             {Ease::OutQuart, "OutQuart"},
                                             {Ease::InOutQuart, "InOutQuart"},
                                             {Ease::InQuint, "InQuint"},
                                             {Ease::OutQuint, "OutQuint"},
                                             {Ease::InOutQuint, "InOutQuint"},
                                             {Ease::InExpo, "InExpo"},
                                             {Ease::OutExpo, "OutExpo"},
                                             {Ease::InOutExpo, "InOutExpo"},
                                             {Ease::InCirc, "InCirc"},
                                             {Ease::OutCirc, "OutCirc"},
                                             {Ease::InOutCirc, "InOutCirc"},
                                             {Ease::InElastic, "InElastic"},
                                             {Ease::OutElastic, "OutElastic"},
                                             {Ease::InOutElastic, "InOutElastic"},
                                             {Ease::InBack, "InBack"},
                                             {Ease::OutBack, "OutBack"},
                                             {Ease::InOutBack, "InOutBack"},
                                             {Ease::InBounce, "InBounce"},
                                             {Ease::OutBounce, "OutBounce"},
                                             {Ease::InOutBounce, "InOutBounce"},
                                             {Ease::Flash, "Flash"},
                                             {Ease::InFlash, "InFlash"},
                                             {Ease::OutFlash, "OutFlash"},
                                             {Ease::InOutFlash, "InOutFlash"}});
        // The same holds for these three names.
        RegisterEnum<LoopType>(
            "Platform.LoopType",
            {{LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}, {LoopType::Incremental, "Incremental"}});
        // The value carries no result; it just gives the static something to be initialised with.
        return true;
    }();
    (void)done;
}

}  // namespace platform
