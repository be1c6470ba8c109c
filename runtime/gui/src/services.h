#pragma once
// Process-wide state of the GUI runtime shared by every window (all on the GUI thread).

namespace rt {
class Window;
}

namespace rt::detail {

/// Makes `window` the current one (opened, activated, or its handler about to run).
void makeCurrent(Window* window);
/// Forgets a window that closed; the one current before it becomes current again.
void forgetWindow(Window* window);
bool isOpenWindow(const Window* window);

/// Installs, once per application, the filter that records key codes and right clicks.
void recordKeys();

}  // namespace rt::detail
