#pragma once

#include <cstddef>

// A control of a window by its role: the object name it keeps (tests and
// screen readers find it by that), its caption, the name a screen reader
// gives it and, for a label that a screen reader reads out by what it shows,
// what the label is for. Each window with many controls keeps one table of
// these, in the order of its enum of roles; the window builds its controls
// from the table and its tests find them through it.
template <class Role>
struct ControlName {
    Role role;
    const char* objectName;
    const char* caption = "";                // the text it shows when made; "" for none
    const char* accessibleName = "";         // "" where its caption names it
    const char* accessibleDescription = "";  // "" for none
};

// A place in a window, in twips: 1440 to the inch, 15 to a pixel at 96
// logical pixels per inch.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Where a control of a window with fixed places stands. Such a window keeps
// one table of these beside its table of names, in the same order.
template <class Role>
struct ControlPlace {
    Role role;
    TwipsRect place;
};

template <class Role, std::size_t N>
constexpr bool InRoleOrder(const ControlPlace<Role> (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(table[i].role) != i) return false;
    }
    return true;
}

// The table holds every role once, each at its own index.
template <class Role, std::size_t N>
constexpr bool InRoleOrder(const ControlName<Role> (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(table[i].role) != i) return false;
    }
    return true;
}
