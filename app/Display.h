#pragma once

#include <functional>

// Whether the window system the toolkit is about to start can have a
// display, judged from the environment alone (variable looks one up; null
// when it is not set). An X or Wayland display named in DISPLAY or
// WAYLAND_DISPLAY is one. Without either, only a platform chosen in
// QT_QPA_PLATFORM that draws without a display server (offscreen, minimal,
// a framebuffer, a VNC server...) can still start; the default choice and
// the X and Wayland platforms cannot, and the toolkit would abort.
bool DisplayReachable(const std::function<const char*(const char*)>& variable);
