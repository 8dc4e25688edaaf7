/*
 * Models the cheat menu as a tree of plain values, in which the constructor chosen decides what an
 * entry does. Each constructor fills the title and one other member, and CheatItemView tests which
 * one is set when the row is clicked.
 */
#pragma once
// CheatItem: one entry of the cheat menu: its label and one kind of action, or its children (a
// non-empty list makes the entry a folder).
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CheatItem {
public:
    // The overloads differ only in the callable's signature. A generic lambda could fit several of
    // them, so wrap the callable in the intended std::function type, as CheatLogic does.
    CheatItem(std::string title, std::function<void()> action) : Title(std::move(title)), Action(std::move(action)) {}
    CheatItem(std::string title, std::function<void(CheatItem&)> action)
        : Title(std::move(title)), ActionItemModify(std::move(action)) {}
    CheatItem(std::string title, std::function<void(const std::string&)> action)
        : Title(std::move(title)), ActionInput(std::move(action)) {}
    CheatItem(std::string title, std::function<void(int)> action)
        : Title(std::move(title)), ActionIntInput(std::move(action)) {}
    CheatItem(std::string title, std::function<void(const std::string&, const std::string&)> action)
        : Title(std::move(title)), ActionInput2(std::move(action)) {}
    CheatItem(std::string title, std::vector<CheatItem> items) : Title(std::move(title)), Items(std::move(items)) {}

    std::string Title;
    std::function<void()> Action;
    // Receives the entry itself, so the action can change, for example, its own Title.
    std::function<void(CheatItem&)> ActionItemModify;
    std::function<void(const std::string&)> ActionInput;
    std::function<void(int)> ActionIntInput;
    std::function<void(const std::string&, const std::string&)> ActionInput2;
    std::string ActionInputValue;
    std::string ActionInputValue2;
    // Children are held by value, so adding to or replacing this list can invalidate pointers to
    // them, such as those the rows keep.
    std::vector<CheatItem> Items;
};
