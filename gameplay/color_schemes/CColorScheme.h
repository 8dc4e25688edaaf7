#pragma once
// CColorScheme: tags an object for the colour schemes: its id (matched against the ids of a scheme's
// entries), which target is coloured (SchemeType) and the targets (a UI text, a UI image, a renderer
// whose materials are replaced). All editor-set.
#include <string>

#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "gameplay/color_schemes/SchemeType.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Vornek::Tuv_Tamplate::Components {

class CColorScheme : public Tessaly::Core::EntityComponent<CColorScheme> {
public:
    const std::string& ID() const { return _id; }
    Vornek::Tuv_Tamplate::SchemeType SchemeType() const { return _schemeType; }
    const platform::Ref<platform::ui::Text>& TargetText() const { return _targetText; }
    const platform::Ref<platform::ui::Image>& TargetImage() const { return _targetImage; }
    const platform::Ref<platform::Renderer>& TargetRenderer() const { return _targetRenderer; }
    bool isImage() const { return _schemeType == Vornek::Tuv_Tamplate::SchemeType::Image; }
    bool isText() const { return _schemeType == Vornek::Tuv_Tamplate::SchemeType::Text; }
    bool isRenderer() const { return _schemeType == Vornek::Tuv_Tamplate::SchemeType::Renderer; }

    std::string _id;
    Vornek::Tuv_Tamplate::SchemeType _schemeType = Vornek::Tuv_Tamplate::SchemeType::Renderer;
    platform::Ref<platform::ui::Text> _targetText;
    platform::Ref<platform::ui::Image> _targetImage;
    platform::Ref<platform::Renderer> _targetRenderer;
};

}  // namespace Vornek::Tuv_Tamplate::Components
