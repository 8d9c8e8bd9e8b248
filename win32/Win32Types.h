#pragma once

#include <cstdint>

// The handful of system types the stand-in calls are declared with, so the
// window code reads as it would against the real calls.
using HWND = void*;
using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using BOOL = int;
using LPSTR = char*;
using LPCSTR = const char*;
using HINSTANCE = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
