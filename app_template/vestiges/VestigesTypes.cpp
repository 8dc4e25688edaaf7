/*
 * Enters the vestige components and their enums in the type registry under string names, together
 * with the fields a visitor may reach. The work sits in the initialiser of a function-local
 * static, so it runs on the first call and later calls pass over it. The modules these types build
 * on are registered first, then the global Item types, then those of the Furnishing namespace.
 */
#include "app_template/vestiges/VestigesTypes.h"

#include "app_template/vestiges/CCollector.h"
#include "app_template/vestiges/CItem.h"
#include "app_template/vestiges/CTutorial.h"
#include "app_template/vestiges/Item.h"
#include "architecture/ArchitectureTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

using namespace platform;

void RegisterVestigesTypes() {
    static const bool done = [] {
        // These come first because the registrations below name EntityComponent as their base and
        // expose fields of render and UI types.
        RegisterArchitectureTypes();
        RegisterRenderTypes();
        RegisterUiTypes();
        using Tessaly::Core::EntityComponent;
        // Stands before the using-directive for Furnishing, so the plain name ItemType can only
        // mean the global enum of the pick-up items.
        RegisterEnum<ItemType>("ItemType", {{ItemType::None, "None"},
                                            {ItemType::Weapon, "Weapon"},
                                            {ItemType::Armor, "Armor"},
                                            {ItemType::Health, "Health"},
                                            {ItemType::Money, "Money"},
                                            {ItemType::Unknown, "Unknown"}});
        // No field list is given, so Item's members are not exposed here.
        RegisterType<Item, EntityComponent<>>("Item");
        using namespace Furnishing;
        // Full qualification is needed from here on: with the directive in force, plain ItemType
        // would be ambiguous between the global enum and this one. The prefix in the registered
        // name keeps the two apart in the registry as well.
        RegisterEnum<Furnishing::ItemType>("Furnishing.ItemType", {{Furnishing::ItemType::None, "None"},
                                                                   {Furnishing::ItemType::Furniture, "Furniture"},
                                                                   {Furnishing::ItemType::Parquet, "Parquet"},
                                                                   {Furnishing::ItemType::Window, "Window"},
                                                                   {Furnishing::ItemType::Door, "Door"},
                                                                   {Furnishing::ItemType::Wallpaper, "Wallpaper"},
                                                                   {Furnishing::ItemType::Mop, "Mop"},
                                                                   {Furnishing::ItemType::Hover, "Hover"},
                                                                   {Furnishing::ItemType::SprayGun, "SprayGun"}});
        RegisterEnum<PaintingType>(
            "Furnishing.PaintingType",
            {{PaintingType::None, "None"}, {PaintingType::Floor, "Floor"}, {PaintingType::Wall, "Wall"}});
        // Each entry pairs a string with a reference to the member. The string is separate from
        // the C++ name, so renaming a member does not by itself change the registered name.
        RegisterType<CItem, EntityComponent<>>("Furnishing.CItem").Fields([](CItem& c, FieldVisitor& v) {
            v("_renderer", c._renderer);
            v("_model", c._model);
            v("_itemType", c._itemType);
            v("_fx", c._fx);
            v("_collectorType", c._collectorType);
            v("_paintingType", c._paintingType);
        });
        // Covers the eight fields from _itemType to _collectorType; IsActivate and OnAction stay
        // outside.
        RegisterType<CCollector, EntityComponent<>>("Furnishing.CCollector").Fields([](CCollector& c, FieldVisitor& v) {
            v("_itemType", c._itemType);
            v("_dropPoint", c._dropPoint);
            v("_fx", c._fx);
            v("_count", c._count);
            v("_textGO", c._textGO);
            v("_index", c._index);
            v("_part", c._part);
            v("_collectorType", c._collectorType);
        });
        RegisterType<CTutorial, EntityComponent<>>("CTutorial").Fields([](CTutorial& c, FieldVisitor& v) {
            v("_canvasGroup", c._canvasGroup);
            v("_text", c._text);
        });
        // The value carries no result; it only gives the static something to be initialised with.
        return true;
    }();
    (void)done;
}
