#pragma once
// What the window system is told of a top-level window, where Qt's X11 platform does not
// tell it.

class QWidget;

namespace rt::detail {

/// Makes the window system's title of `top` empty. Qt's X11 platform shows the
/// application's name in place of an empty title; a window whose title is meant to be
/// empty gets an empty one here. Elsewhere Qt's empty title stands as it is.
void showEmptyTitle(QWidget& top);

/// Tells the window system that the shown window `top` stands over `owner`, so that it is
/// kept above it and is not hidden when the owner is raised. Qt tells it only for dialogs.
void standOver(QWidget& top, QWidget& owner);

}  // namespace rt::detail
