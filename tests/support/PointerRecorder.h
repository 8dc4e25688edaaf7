/*
 * Turns each pointer callback into one journal line. The handlers build their text with Show and
 * pass it to Write, which puts the object's name in front and appends the result. Recorders given
 * the same journal therefore leave their lines in the order in which the callbacks ran, across
 * objects.
 */
#pragma once
// A behaviour that writes every pointer event it receives into a shared journal, as
// "<object> <event>" with the position (and, for drags, the delta) in whole pixels.
#include <cmath>
#include <string>

#include "platform/ui/EventSystem.h"
#include "tests/support/Recorder.h"

namespace platform::testing {

class PointerRecorder final : public Behaviour,
                              public ui::IPointerEnterHandler,
                              public ui::IPointerExitHandler,
                              public ui::IPointerDownHandler,
                              public ui::IPointerUpHandler,
                              public ui::IPointerClickHandler,
                              public ui::IBeginDragHandler,
                              public ui::IDragHandler,
                              public ui::IEndDragHandler {
public:
    // The journal is borrowed, not owned: it must be non-null and outlive the last callback.
    explicit PointerRecorder(Journal* into) : _journal(into) {}
    void OnPointerEnter(ui::PointerEventData&) override { Write("enter"); }
    void OnPointerExit(ui::PointerEventData&) override { Write("exit"); }
    void OnPointerDown(ui::PointerEventData& e) override { Write("down " + Show(e.position)); }
    void OnPointerUp(ui::PointerEventData& e) override { Write("up " + Show(e.position)); }
    void OnPointerClick(ui::PointerEventData& e) override { Write("click " + Show(e.position)); }
    void OnBeginDrag(ui::PointerEventData& e) override {
        Write("begin drag " + Show(e.position) + " " + Show(e.delta));
    }
    void OnDrag(ui::PointerEventData& e) override { Write("drag " + Show(e.position) + " " + Show(e.delta)); }
    void OnEndDrag(ui::PointerEventData& e) override { Write("end drag " + Show(e.position)); }

private:
    // Rounds to the nearest whole number with halves going away from zero, so (10.5, -0.5) gives
    // "(11,-1)". Tests compare these strings whole, so even a space after the comma would change
    // their results.
    static std::string Show(Vector2 v) {
        return "(" + std::to_string(std::lround(v.x)) + "," + std::to_string(std::lround(v.y)) + ")";
    }
    void Write(const std::string& what) { _journal->push_back(objectName() + " " + what); }
    Journal* _journal;
};

}  // namespace platform::testing
