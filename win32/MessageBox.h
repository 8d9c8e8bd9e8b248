#pragma once

#include <functional>

#include "win32/Win32Types.h"

constexpr UINT MB_OK = 0x00;
constexpr UINT MB_ICONERROR = 0x10;
constexpr int IDOK = 1;

// Shows a box with text and caption, modal to the whole application, and
// returns the button that closed it. The flags choose the icon: the stop
// icon for MB_ICONERROR, none for MB_OK alone; there is always one OK button.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Replaces the box with a function of the same shape (tests record the call
// instead of blocking on a modal box); an empty function restores the box.
void SetMessageBoxForTesting(std::function<int(HWND, LPCSTR, LPCSTR, UINT)> replacement);
