// What the libraries the program draws and writes with keep for the life of the process (font caches, the software
// OpenGL's buffers, the X connection's tables), which a sanitized build's leak check at the end would report as
// leaks. The program's own allocations are never listed here. Every entry point of a sanitized build names these
// for the leak check (`__lsan_default_suppressions`), so that the program ended by a person ends as cleanly as the
// test programs do.
#pragma once

namespace orv::platform {

inline constexpr char kLibraryLeakSuppressions[] =
    "leak:libfontconfig\n"
    "leak:FcConfig\n"
    "leak:FcInit\n"
    "leak:libfreetype\n"
    "leak:libOSMesa\n"
    "leak:libGL\n"
    "leak:libglapi\n"
    "leak:libLLVM\n"
    "leak:libX11\n"
    "leak:_XlcDefaultLoader\n"
    "leak:XOpenDisplay\n";

}  // namespace orv::platform
