#pragma once
// Layout runs by itself every frame (in the UI event step and before drawing): for every
// enabled layout group and size fitter, its layout root (the topmost rectangle reached through
// parents that have an enabled layout group, or its own rectangle) is laid out, outer roots
// first. A root's tree is measured children first and placed parents first (descending through
// layout groups), widths before heights, so a wrapped text's height follows the width it was
// given; within one object, size fitters set their own rectangle before layout groups place the
// children. Nothing needs marking: changes of children, texts and sizes show in the next pass.
// ForceRebuildLayoutImmediate runs the same now for the layout root of a rectangle, for code that
// reads sizes in the same frame it changed them.

namespace platform::ui {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The passes over one subtree.
    static void Rebuild(RectTransform& root);
};

}  // namespace platform::ui
