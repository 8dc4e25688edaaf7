// What a frame of the UI does when little or nothing changed: no layout where nothing changed, at
// most one layout pass a frame where something did, and no heap allocation in a steady frame.
// Every operator new of this executable is counted (bench/support/AllocationCounter.cpp).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Screen.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"

using namespace platform;
using namespace platform::ui;
using namespace platform::testing;

namespace {

// A row's layout element that counts how often layout measures it.
class CountingElement final : public Behaviour, public ILayoutElement {
public:
    void CalculateLayoutInputHorizontal() override { ++measured; }
    float preferredHeight() const override { return height; }
    int measured = 0;
    float height = 20;
};

class SteadyFrameTest : public ::testing::Test {
public:
    void SetUp() override {
        list = MakeRect(*canvas, "List", {0, 0, 200, 300});
        auto* group = list->AddComponent<VerticalLayoutGroup>();
        group->SetChildForceExpandHeight(false);
        for (const char* name : {"A", "B", "C"}) {
            Ref<SceneObject> row = MakeRect(*list, name, {0, 0, 10, 10});
            rows.push_back(row->AddComponent<CountingElement>());
            row->AddComponent<Image>();
            auto* label = MakeRect(*row, "Label", {0, 0, 100, 20})->AddComponent<Text>();
            label->SetText(std::string("Row ") + name);
        }
        MakeImage(*canvas, "Backdrop", {300, 0, 100, 100}, Color::red());
        free = MakeRect(*canvas, "Free", {300, 200, 200, 40})->AddComponent<Text>();
        free->SetText("0");
        host.StepFrames(3);
        Measured();
    }

    // How often each row was measured since the last call.
    std::vector<int> Measured() {
        std::vector<int> out;
        for (CountingElement* row : rows) out.push_back(std::exchange(row->measured, 0));
        return out;
    }
    // The rows' top edges, from the top of the list.
    std::vector<float> Tops() {
        std::vector<float> out;
        for (CountingElement* row : rows) out.push_back(300 - RectOf(*row->sceneObject()).GetWorldCorners()[1].y);
        return out;
    }

    bool registered = (RegisterUiTypes(), true);
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas();
    Ref<SceneObject> list;
    std::vector<CountingElement*> rows;
    Text* free = nullptr;
};

TEST_F(SteadyFrameTest, ASteadyFrameLaysOutNothingAndAllocatesNothing) {
    const long long before = bench::AllocationCount();
    host.StepFrames(5);
    EXPECT_EQ(bench::AllocationCount() - before, 0);
    EXPECT_EQ(Measured(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Tops(), (std::vector<float>{0, 20, 40}));
}

// Each change is made before one frame; the rows' tree lays out once in that frame when the
// change is one its layout reads, not at all otherwise, and the rows end where they belong.
TEST_F(SteadyFrameTest, AChangeLaysOutItsTreeOnceInTheNextFrame) {
    struct Case {
        const char* change;
        std::function<void(SteadyFrameTest&)> act;
        int measured;  // per row in the frame after the change
        std::vector<float> tops;
    };
    const std::vector<Case> cases = {
        {"a label outside the list", [](SteadyFrameTest& t) { t.free->SetText("1"); }, 0, {0, 20, 40}},
        {"a label inside a row (no group measures it)",
         [](SteadyFrameTest& t) { t.rows[0]->GetComponentInChildren<Text>()->SetText("longer"); },
         0,
         {0, 20, 40}},
        {"a row's image recoloured",
         [](SteadyFrameTest& t) { t.rows[1]->GetComponent<Image>()->SetColor(Color::blue()); },
         0,
         {0, 20, 40}},
        {"the group's spacing",
         [](SteadyFrameTest& t) { t.list->GetComponent<VerticalLayoutGroup>()->SetSpacing(5); },
         1,
         {0, 25, 50}},
        {"a row moved by code",
         [](SteadyFrameTest& t) {
             t.rows[2]->transform().SetLocalPosition({7, 7, 0});
         },
         1,
         {0, 25, 50}},
        {"a row put first", [](SteadyFrameTest& t) { t.rows[2]->transform().SetAsFirstSibling(); }, 1, {25, 50, 0}},
        {"a row hidden", [](SteadyFrameTest& t) { t.rows[0]->sceneObject()->SetActive(false); }, 1, {25, 25, 0}},
        {"the screen resized", [](SteadyFrameTest&) { Screen::SetSize(800, 600); }, 0, {25, 25, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.act(*this);
        host.Step();
        std::vector<int> measured = Measured();
        // A hidden row is not measured.
        std::vector<float> tops = Tops();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i]->sceneObject()->activeInHierarchy()) continue;
            EXPECT_EQ(measured[i], c.measured) << i;
            EXPECT_EQ(tops[i], c.tops[i]) << i;
        }
        host.Step();
        EXPECT_EQ(Measured(), (std::vector<int>{0, 0, 0})) << "the frame after";
    }
}

}  // namespace
