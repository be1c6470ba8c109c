#pragma once
// Every window of the program with its definition, for the tests and benchmarks that walk
// them all (bad input in every field, the soak). A new window adds its line to
// windows/list.h and is covered without new test code.

#include <memory>
#include <span>
#include <string_view>

#include "runtime/definition.h"
#include "standard_window.h"

namespace vedivir {

struct ProgramWindow {
    std::string_view section;  // its placement section in VEDIVIR.INI
    std::unique_ptr<StandardWindow> (*make)();
    const rt::WindowDef* definition;
};

/// The row of window `W` (a TableWindow), made by `make`.
template <class W>
constexpr ProgramWindow programWindow(std::unique_ptr<StandardWindow> (*make)()) {
    return {W::kSection, make, &W::kDefinition};
}

std::span<const ProgramWindow> programWindows();

}  // namespace vedivir
