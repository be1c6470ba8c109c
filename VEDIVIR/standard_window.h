#pragma once
// The standard window frame every program window follows: load, presets, open, restore
// placement, post-open settings, event loop with the standard handlers, and the return
// step that saves the placement and closes.
//
// A new window, in three files (see windows/list.h):
//  1. windows/<window>.h, its definition: `inline constexpr` rows built by windows/controls.h,
//     passed through rt::resolveNames. Give named() to every control the code refers to and
//     to every menu, tab sheet and tab that holds others.
//  2. windows/<window>.cpp, its procedure: `final : public TableWindow<defs::kTheWindow,
//     "Section">`, its bound fields as members, the constructor naming the focus control;
//     below the class its row, kTheWindowWindow = programWindow<TheClass>().
//     bindings(): one row per bound field, in the order the window fills them after
//     opening: input<"Control">(field[, value after opening]) and
//     result<"Control">(field, {inputs...}, computation). The frame binds the rows in control
//     order, fills them as the window opens, and recomputes the results of an input when its
//     change arrives (new selection, or accepted where the window says so), then
//     redisplays. A tab sheet's page events run the refresh step by themselves.
//     Only what the table cannot say stays code: command() for buttons and menu items,
//     calls() for those that call a window (a coroutine, see Command), beforeStandard() for
//     corrections ahead of the standard handling. A handler that runs the return step
//     returns its result at once: `return returnStep();`.
//  3. Its line in windows/list.h, which gives its make function and its item on the main
//     menu; the menu and the tests that walk every window read it from there.
// Names are checked when the program compiles: a misspelt control does not build.

#include <algorithm>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/definition.h"
#include "runtime/fixed_text.h"
#include "runtime/packed.h"
#include "runtime/window.h"

namespace vedivir {

/// What a window's code returns to the frame. `Left` means the return step has run: the
/// window is closed and the frame runs nothing more of it. The compiler refuses to let a
/// caller drop it, so the return step cannot be followed by more code by mistake.
enum class [[nodiscard]] Step : std::uint8_t{Continue, Left};

/// One bound field of a window (see TableWindow for the builders).
struct Binding {
    int control = 0;             // the control that shows it; 0: shown nowhere
    rt::FieldRef field{};        // monostate: a computation that stores nothing shown
    std::function<void()> fill;  // the value after opening: an input's, or the computation
    std::vector<int> inputs;     // a result's inputs: a change of any recomputes it
};

/// What a command that calls a window returns: a coroutine that waits for the called
/// window with `co_await callWindow(...)` and ends with `co_return` of its Step. The frame
/// holds the window's own events meanwhile and resumes the command when the called window
/// has closed, from the event loop: there is no nested loop, so every other window goes on
/// working, and two windows that each called one may see them close in either order. A
/// command that calls nothing returns its Step as it is, without a coroutine.
class [[nodiscard]] Command {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Step result = Step::Continue;
        std::function<void()> done;  // the frame's going on, once the command has ended

        Command get_return_object() { return Command(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Ended {
                bool await_ready() noexcept { return false; }
                // The frame may destroy the command here: it is suspended for good.
                void await_suspend(Handle h) noexcept {
                    if (const auto done = std::move(h.promise().done)) done();
                }
                void await_resume() noexcept {}
            };
            return Ended{};
        }
        void return_value(Step step) noexcept { result = step; }
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Command(Step ready) noexcept : ready_(ready) {}  // NOLINT: a plain Step is a command
    Command(Command&& other) noexcept
        : handle_(std::exchange(other.handle_, {})), ready_(other.ready_) {}
    Command& operator=(Command&&) = delete;
    ~Command() {
        if (handle_) handle_.destroy();
    }

    /// Whether the command has ended (it called nothing, or its called window has closed).
    bool ended() const noexcept { return !handle_ || handle_.done(); }
    Step result() const noexcept { return handle_ ? handle_.promise().result : ready_; }
    /// What runs once a command still waiting has ended.
    void whenEnded(std::function<void()> then) { handle_.promise().done = std::move(then); }

  private:
    explicit Command(Handle handle) noexcept : handle_(handle) {}
    Handle handle_{};
    Step ready_ = Step::Continue;
};

class StandardWindow {
  public:
    virtual ~StandardWindow();
    StandardWindow(const StandardWindow&) = delete;
    StandardWindow& operator=(const StandardWindow&) = delete;

    /// Runs the window on the caller's thread: returns when it has closed. For the main
    /// procedure and other code outside a window's commands, which call with callWindow.
    void call();
    /// Runs the window as its own thread: returns once it is open; the frame owns it until
    /// it closes.
    static void start(std::unique_ptr<StandardWindow> window);

    /// Waits in a Command for a called window (see Command).
    class [[nodiscard]] Call {
      public:
        bool await_ready() const noexcept { return !window_; }
        bool await_suspend(std::coroutine_handle<> resume);
        void await_resume() const noexcept {}

      private:
        friend class StandardWindow;
        Call(StandardWindow& caller, std::unique_ptr<StandardWindow> window)
            : caller_(caller), window_(std::move(window)) {}
        StandardWindow& caller_;
        std::unique_ptr<StandardWindow> window_;
    };

  protected:
    /// `recomputeOn`: the event of an input that recomputes its results.
    StandardWindow(const rt::WindowDef& def, std::string_view section, int focusControl,
                   rt::EventKind recomputeOn = rt::EventKind::NewSelection);

    /// The bound fields (step 2). Called once, before loading.
    virtual std::vector<Binding> bindings() { return {}; }
    virtual void initLocals() {}                       // step 1: the window's text locals
    virtual Step presets() { return Step::Continue; }  // step 5
    /// Step 8, after the bindings have been filled and before the window is redisplayed.
    virtual Step postOpen() { return Step::Continue; }
    /// Runs before the standard handling of the event kind.
    virtual Step beforeStandard(const rt::Event&) { return Step::Continue; }
    /// The window's commands, after the standard handling and the bindings.
    virtual Step command(const rt::Event&) { return Step::Continue; }
    /// The commands that call windows, after command(): `co_await callWindow(...)`.
    virtual Command calls(const rt::Event&) { return Step::Continue; }
    /// Calls `window` from a command of this one: modal to this window alone.
    Call callWindow(std::unique_ptr<StandardWindow> window) { return {*this, std::move(window)}; }
    /// Whether the resized event runs the refresh step (only the splash windows do).
    virtual bool refreshOnResize() const { return false; }

    void setup();
    void refresh();  // (the sync step does nothing in this program, so nothing runs it)
    /// Saves the placement and closes the window; the caller returns the result at once.
    Step returnStep();

    rt::Window& window();
    const rt::Window& window() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The width of a text picture ("S30"), 0 for any other picture.
constexpr std::size_t textPictureWidth(std::string_view picture) noexcept {
    while (!picture.empty() && picture.front() == ' ') picture.remove_prefix(1);
    while (!picture.empty() && picture.back() == ' ') picture.remove_suffix(1);
    if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
    if (picture.size() < 2 || (picture.front() != 'S' && picture.front() != 's')) return 0;
    std::size_t width = 0;
    for (const char c : picture.substr(1)) {
        if (c < '0' || c > '9') return 0;
        width = width * 10 + static_cast<std::size_t>(c - '0');
    }
    return width;
}

/// A name (a placement section, a control) as a template argument.
template <std::size_t N>
struct SectionName {
    char text[N]{};
    consteval SectionName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

/// A standard window whose definition is known when the program compiles, so that its
/// code names controls and the compiler checks every name. `Section` is its placement
/// section in VEDIVIR.INI.
template <const rt::WindowDef& Def, SectionName Section>
class TableWindow : public StandardWindow {
  public:
    static constexpr const rt::WindowDef& kDefinition = Def;
    static constexpr std::string_view kSection = Section.view();

  protected:
    /// A control of this window, by the name its definition gives it.
    struct Name {
        int number;
        consteval Name(const char* name) : number(rt::controlNumber(Def, name)) {}
    };
    static consteval int id(const char* name) { return rt::controlNumber(Def, name); }

    explicit TableWindow(Name focus, rt::EventKind recomputeOn = rt::EventKind::NewSelection)
        : StandardWindow(Def, kSection, focus.number, recomputeOn) {}

    /// input() and result() checked when the program compiles: `input<"DateIn">(dateIn_)`.
    /// A text field and its control's text picture hold the same number of characters, and
    /// a number field has no text picture.
    template <SectionName Control, class F, class... V>
    static Binding input(F& field, V... value) {
        static_assert(sizedAlike<Control, F>(), "the field and its control's picture differ");
        return input(Name(Control.text), field, value...);
    }
    template <SectionName Control, class F, std::invocable Fn>
    static Binding result(F& field, std::initializer_list<Name> inputs, Fn compute) {
        static_assert(sizedAlike<Control, F>(), "the field and its control's picture differ");
        return result(Name(Control.text), field, inputs, std::move(compute));
    }

    /// An input: shown and edited in `control`, its value after opening as it stands.
    template <class F>
    static Binding input(Name control, F& field) {
        return {control.number, refOf(field), {}, {}};
    }
    /// An input given `value` after opening: a value, or a callable that returns one.
    template <class F, class V>
    static Binding input(Name control, F& field, V value) {
        return {
            control.number, refOf(field), [&field, value] { store(field, evaluate(value)); }, {}};
    }
    /// A result: `compute()`'s value, after opening and whenever one of `inputs` changes.
    template <class F, std::invocable Fn>
    static Binding result(Name control, F& field, std::initializer_list<Name> inputs, Fn compute) {
        return {control.number, refOf(field), [&field, compute] { store(field, compute()); },
                numbers(inputs)};
    }
    /// A computation shown nowhere, run in its place among the rows.
    template <std::invocable Fn>
    static Binding run(std::initializer_list<Name> inputs, Fn action) {
        return {0, {}, std::move(action), numbers(inputs)};
    }

  private:
    template <SectionName Control, class F>
    static consteval bool sizedAlike() {
        const rt::ControlDef& row =
            Def.controls[static_cast<std::size_t>(rt::controlNumber(Def, Control.view()) - 1)];
        const std::size_t width = textPictureWidth(row.picture);
        if constexpr (requires { F::size(); })
            return row.picture.empty() || width == F::size();
        else
            return width == 0;
    }
    static std::vector<int> numbers(std::initializer_list<Name> names) {
        std::vector<int> out;
        out.reserve(names.size());
        for (const Name& n : names) out.push_back(n.number);
        return out;
    }
    template <class V>
    static auto evaluate(const V& value) {
        if constexpr (std::invocable<const V&>)
            return value();
        else
            return value;
    }
    template <class F>
    static rt::FieldRef refOf(F& field) {
        if constexpr (std::derived_from<F, rt::TextField>)
            return static_cast<rt::TextField*>(&field);
        else
            return &field;
    }
    // A field takes a routine's value as its own type does: a text is cut or padded, a
    // date or time field holds its number in the runtime's packed form, a number keeps its
    // type.
    template <class F, class V>
    static void store(F& field, V&& value) {
        using Value = std::remove_cvref_t<V>;
        if constexpr (std::is_same_v<F, rt::PackedDate> && !std::is_same_v<Value, F>)
            field = rt::packDate(static_cast<std::int32_t>(value));
        else if constexpr (std::is_same_v<F, rt::PackedTime> && !std::is_same_v<Value, F>)
            field = rt::packTime(static_cast<std::int32_t>(value));
        else if constexpr (std::is_arithmetic_v<F>)
            field = static_cast<F>(value);
        else
            field = std::forward<V>(value);
    }
};

}  // namespace vedivir
