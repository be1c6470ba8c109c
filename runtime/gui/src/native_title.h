#pragma once
// The title the window system shows for a top-level window, where Qt cannot give it.

class QWidget;

namespace rt::detail {

/// Makes the window system's title of `top` empty. Qt's X11 platform shows the
/// application's name in place of an empty title; a window whose title is meant to be
/// empty gets an empty one here. Elsewhere Qt's empty title stands as it is.
void showEmptyTitle(QWidget& top);

}  // namespace rt::detail
