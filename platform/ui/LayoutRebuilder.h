#pragma once
// Layout runs by itself every frame (in the UI event step and before drawing): each root
// canvas's tree is measured children first and placed parents first, widths before heights,
// so a wrapped text's height follows the width it was given. Within one object, size fitters
// set their own rectangle before layout groups place the children. ForceRebuildLayoutImmediate
// runs the same now for the layout root of a rectangle (the topmost enclosing layout group, or
// the rectangle itself), for code that reads sizes in the same frame it changed them.

namespace platform::ui {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The passes over one subtree.
    static void Rebuild(RectTransform& root);
};

}  // namespace platform::ui
