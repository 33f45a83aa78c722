#pragma once

#include <cstddef>

// The program's windows, each known to the navigator by its key, so that a
// window nobody made cannot be asked for.
enum class WindowKey {
    MainWindow,
    ResultsTable,
    ExpectedDoses,
    Converters,
    LargeGraphs,
    HowTo,
    References,
    Quiz,
    ClosingNotice,
    Dedication,
    CompareStrains,
    DiagnosticTests,
};

// Each window's key with its object name (its class's name), by which tests
// and screen readers find it.
struct WindowName {
    WindowKey key;
    const char* objectName;
};

inline constexpr WindowName kWindowNames[] = {
    {WindowKey::MainWindow, "Form1"},
    {WindowKey::ResultsTable, "dataform"},
    {WindowKey::ExpectedDoses, "Expected"},
    {WindowKey::Converters, "frmTransform"},
    {WindowKey::LargeGraphs, "larggraf"},
    {WindowKey::HowTo, "Howto"},
    {WindowKey::References, "Referenc"},
    {WindowKey::Quiz, "Quiz"},
    {WindowKey::ClosingNotice, "copyrigh"},
    {WindowKey::Dedication, "Vater"},
    {WindowKey::CompareStrains, "CompareStrainsWindow"},
    {WindowKey::DiagnosticTests, "DiagnosticTestsWindow"},
};

constexpr bool EveryWindowInKeyOrder() {
    for (std::size_t i = 0; i < std::size(kWindowNames); ++i) {
        if (static_cast<std::size_t>(kWindowNames[i].key) != i) return false;
    }
    return std::size(kWindowNames) == static_cast<std::size_t>(WindowKey::DiagnosticTests) + 1;
}
static_assert(EveryWindowInKeyOrder(), "kWindowNames holds each key once, in the enum's order");

constexpr const char* ObjectNameOf(WindowKey key) {
    return kWindowNames[static_cast<std::size_t>(key)].objectName;
}
