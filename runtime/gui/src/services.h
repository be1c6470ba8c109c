#pragma once
// Process-wide state of the GUI runtime shared by every window (all on the GUI thread).

#include <vector>

namespace rt {
class Window;
}

namespace rt::detail {

/// Makes `window` the current one (opened, activated, or its handler about to run).
void makeCurrent(Window* window);
/// Forgets a window that closed; the one current before it becomes current again.
void forgetWindow(Window* window);
bool isOpenWindow(const Window* window);
/// The open windows, the current one last.
std::vector<Window*> openWindowList();

/// Installs, once per application, the filter that takes the window system's close command
/// for a window that has called another: Qt drops it, as the window takes no input then.
void takeBlockedCloses();

/// Installs, once per application, the filter that records key codes and right clicks.
void recordKeys();

}  // namespace rt::detail
