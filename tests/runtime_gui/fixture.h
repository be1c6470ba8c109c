/*
 * Supplies the windows, bound variables and event log that GUI tests share. A constant table
 * describes the controls, and a control's number, its position counted from 1, ties together the
 * table, the parent links, the bound variables and the recorded events. A test creates the
 * variables, passes their addresses to a window built from a definition, and opens it with a
 * recorder attached. From then on the window reads and writes those variables directly, and its
 * events are logged as short texts that tests search or compare.
 */
#pragma once
// A small window definition with one control of every kind the runtime builds, the fields
// bound to it, and an event recorder.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QApplication>
#include <QStringList>
#include <QTest>

#include "runtime/definition.h"
#include "runtime/packed.h"
#include "runtime/window.h"

namespace fixture {

using rt::ControlDef;
using rt::ControlKind;

// Control numbers, in definition order.
enum : int {
    // Numbering starts at 1 because 0 is taken: a recorded event with control 0 belongs to the
    // window itself. Keep this list and kControls in the same order, as nothing checks that they
    // match.
    kFileMenu = 1,
    kOpenItem,
    kMoreMenu,
    kDeepItem,
    kSeparator,
    kExitItem,
    kAboutItem,
    kLowDate,
    kNumber,
    kPrompt,
    kSheet,
    kPage1,
    kMonth,
    kDayName,
    kPage2,
    kWeekday,
    kDateIn,
    kRegion,
    kCloseButton,
    kImage,
    kMissingImage,
    kDosShort,
    kName,
    kBig,
    kTime,
    kStdDate,
    kBox,
    kPrintItem,
    // Follows the last control and sizes both kControls and the list of bound fields. Move it
    // along when a control is appended.
    kCount = kPrintItem
};

// A parent is given by control number, not by nesting, so kPrintItem can stand last and still
// belong to the File menu; appending there leaves existing numbers alone. The two smaller windows
// below reuse slices of this array starting at index kLowDate - 1 = 7. Such a slice must hold only
// controls without a parent, since parent numbers count from the start of the whole array.
inline constexpr std::array<ControlDef, kCount> kControls = {{
    {.kind = ControlKind::Menu, .text = "&File"},
    {.kind = ControlKind::Item, .parent = kFileMenu, .text = "&Open"},
    {.kind = ControlKind::Menu, .parent = kFileMenu, .text = "&More"},
    {.kind = ControlKind::Item, .parent = kMoreMenu, .text = "Deep"},
    {.kind = ControlKind::Separator, .parent = kFileMenu},
    {.kind = ControlKind::Item,
     .parent = kFileMenu,
     .text = "E&xit",
     .action = rt::StdAction::Close},
    {.kind = ControlKind::Item, .text = "&About"},
    {.kind = ControlKind::Spin, .x = 10, .y = 12, .picture = "D2", .tip = "Start date"},
    {.kind = ControlKind::Spin, .x = 80, .y = 12, .picture = "N-6"},
    {.kind = ControlKind::Prompt,
     .x = 10,
     .y = 2,
     .text = "(LowDate)",
     .font = {.bold = true},
     .color = rt::kNavy},
    {.kind = ControlKind::TabSheet, .x = 5, .y = 30, .w = 200, .h = 100},
    {.kind = ControlKind::Tab, .parent = kSheet, .text = "Page 1"},
    {.kind = ControlKind::Spin,
     .parent = kPage1,
     .x = 20,
     .y = 60,
     .picture = "N2",
     .rangeLow = 1,
     .rangeHigh = 12},
    {.kind = ControlKind::Entry,
     .parent = kPage1,
     .x = 60,
     .y = 60,
     .picture = "S5",
     .readOnly = true},
    {.kind = ControlKind::Tab, .parent = kSheet, .text = "Page 2"},
    {.kind = ControlKind::Entry,
     .parent = kPage2,
     .x = 20,
     .y = 70,
     .picture = "N6",
     .readOnly = true},
    {.kind = ControlKind::Spin, .x = 150, .y = 12, .picture = "D1"},
    {.kind = ControlKind::Region, .x = 0, .y = 140, .w = 50, .h = 10},
    {.kind = ControlKind::Button,
     .x = 100,
     .y = 140,
     .w = 40,
     .h = 14,
     .text = "Close",
     .action = rt::StdAction::Close},
    {.kind = ControlKind::Image, .x = 150, .y = 140, .w = 12, .h = 8, .text = "DOT.PNG"},
    {.kind = ControlKind::Image, .x = 170, .y = 140, .text = "NOWHERE.BMP"},
    {.kind = ControlKind::Spin, .x = 210, .y = 12, .picture = "N6"},
    {.kind = ControlKind::Entry, .x = 210, .y = 30, .picture = "S8"},
    {.kind = ControlKind::Entry, .x = 210, .y = 45, .picture = "N-13"},
    {.kind = ControlKind::Entry, .x = 210, .y = 60, .picture = "T6"},
    {.kind = ControlKind::Entry, .x = 210, .y = 75, .picture = "D2"},
    {.kind = ControlKind::Box, .x = 205, .y = 8, .w = 60, .h = 90},
    {.kind = ControlKind::Item,
     .parent = kFileMenu,
     .text = "Print &Setup",
     .action = rt::StdAction::PrintSetup},
}};

inline constexpr rt::WindowDef kWindow{
    .module = "tests",
    .name = "FIXTURE$WINDOW",
    .title = "Fixture",
    .w = 280,
    .h = 160,
    .statusBar = true,
    .menuWindow = true,
    .controls = kControls,
};

// The same window without menus, fixed in size.
inline constexpr rt::WindowDef kFixedWindow{
    .module = "tests",
    .name = "FIXED$WINDOW",
    .title = "Fixed",
    .w = 120,
    .h = 80,
    .resizable = false,
    .controls = std::span(kControls).subspan(kLowDate - 1, 2),
};

// A window that opens maximised.
inline constexpr rt::WindowDef kMaximizedWindow{
    .module = "tests",
    .name = "BIG$WINDOW",
    .title = "Big",
    .w = 100,
    .h = 60,
    .maximized = true,
    .controls = std::span(kControls).subspan(kLowDate - 1, 1),
};

// The variables behind the controls. A window holds pointers to them, so an instance has to stay
// in place and outlive its window; a copy is not connected to it. Tests may change a member at any
// time and call display() to show it.
struct Fields {
    rt::PackedDate lowDate{};
    std::int16_t number = 0;
    // Starts inside the 1 to 12 range of its spin box, which 0 would not.
    std::uint8_t month = 6;
    // The length agrees with the control's picture S5, as the eight of the name below does with
    // S8.
    rt::FixedText<5> dayName;
    std::int16_t weekday = 0;
    std::int32_t dateIn = 0;
    std::uint16_t dosShort = 0;
    rt::FixedText<8> name;
    std::int32_t big = 0;
    rt::PackedTime time{};
    rt::PackedDate stdDate{};

    // One entry per control, at its number minus 1. Menus, buttons and other controls without a
    // value keep an empty entry, so the list still lines up with kControls. The type of each
    // pointer tells the window what kind of variable it is dealing with.
    std::vector<rt::FieldRef> refs() {
        std::vector<rt::FieldRef> f(kCount);
        f[kLowDate - 1] = &lowDate;
        f[kNumber - 1] = &number;
        f[kMonth - 1] = &month;
        f[kDayName - 1] = &dayName;
        f[kWeekday - 1] = &weekday;
        f[kDateIn - 1] = &dateIn;
        f[kDosShort - 1] = &dosShort;
        f[kName - 1] = &name;
        f[kBig - 1] = &big;
        f[kTime - 1] = &time;
        f[kStdDate - 1] = &stdDate;
        return f;
    }
};

inline QString name(rt::EventKind kind) {
    using K = rt::EventKind;
    // There is no default case, so a compiler can warn when a new kind is left out; a value
    // without a case ends up as "?".
    switch (kind) {
        case K::None:
            return "None";
        case K::Accepted:
            return "Accepted";
        case K::NewSelection:
            return "NewSelection";
        case K::Selected:
            return "Selected";
        case K::Rejected:
            return "Rejected";
        case K::TabChanging:
            return "TabChanging";
        case K::RegionMouse:
            return "RegionMouse";
        case K::OpenWindow:
            return "OpenWindow";
        case K::GainFocus:
            return "GainFocus";
        case K::CloseWindow:
            return "CloseWindow";
        case K::Timer:
            return "Timer";
        case K::Resized:
            return "Resized";
    }
    return "?";
}

inline QString name(const rt::Event& e) {
    // For example "Accepted:8" for the start date. Tests match these texts exactly.
    return name(e.kind) + ':' + QString::number(e.control);
}

// Records what a window's handler receives, as "Kind:control" texts.
struct Recorder {
    QStringList events;
    std::function<void(const rt::Event&)> then;  // more to do inside the handler

    void attach(rt::Window& w) {
        // The handler captures this recorder's address, so do not copy or move the recorder once
        // it is attached.
        w.setHandler([this](const rt::Event& e) {
            // Logged before the extra step runs, so code in "then" already finds the current event
            // in the list.
            events << name(e);
            if (then) then(e);
        });
    }
    /// The events recorded, without the focus and activation noise of the platform, one
    /// text so that a failed comparison shows them.
    QString significant() const {
        // Leaves out the kinds whose number and timing depend on the platform's window handling,
        // which would make an exact comparison unreliable.
        QStringList out;
        for (const QString& e : events)
            if (!e.startsWith("GainFocus") && !e.startsWith("Selected") && !e.startsWith("Resized"))
                out << e;
        return out.join(' ');
    }
};

/// Opens `w` and waits until its open-window event has been handled.
inline bool openAndSettle(rt::Window& w, Recorder& r) {
    // Attached before opening, so that the open-window event cannot be missed.
    r.attach(w);
    w.open();
    // Runs the event loop until the event is in the log. If it does not come within the time limit
    // the result is false, which callers must check.
    return QTest::qWaitFor([&] { return r.events.contains("OpenWindow:0"); });
}

}  // namespace fixture
