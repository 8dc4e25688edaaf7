#pragma once
// The kinds of the template's room-furnishing items: ItemType of CCollector and CItem (not the
// pick-up items' ItemType), CollectorType and PaintingType.
#include <cstdint>

namespace Furnishing {

enum class ItemType : uint8_t {
    None = 0,
    Furniture = 2,
    Parquet = 4,
    Window = 6,
    Door = 8,
    Wallpaper = 10,
    Mop = 12,
    Hover = 14,
    SprayGun = 16,
};

enum class CollectorType : uint8_t {
    None = 0,
    Sofa = 2,
    Bed = 4,
    Table = 6,
    Chair = 8,
    TV = 10,
    Chest = 12,
    Bookcase = 14,
    Flower = 16,
    Armchair = 18,
    Dresser = 20,
    Picture = 22,
    CornerSofa = 24,
    Desktop = 26,
    HighRack = 28,
    MiniTable = 30,
    KitchenBarTable = 32,
    KitchenBarChair = 34,
    KitchenCabinet = 36,
    KitchenStove = 38,
    KitchenMicrowave = 40,
    KitchenSink = 42,
    DeskChair = 44,
    BookShelf = 46,
};

enum class PaintingType : uint8_t { None = 0, Floor = 1, Wall = 2 };

}  // namespace Furnishing
