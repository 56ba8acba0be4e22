// The font and hatch dialogs of the drafting layer, which the swatch buttons of this layer open.
#pragma once

#include <cstdint>

#include "platform/framework.h"

// The dialogs live in the drafting layer above; it installs them when the program starts (tests install them too).
// Until one is installed the buttons open nothing and keep their values.

// Runs the font settings dialog modally over `parent` on a copy of `font`; on OK copies the chosen font into `font`
// and returns true.
using FontDialogRunner = bool (*)(CWnd* parent, LOGFONT& font);
// Runs the hatch options dialog modally over `parent`: the pattern bitmap and the two palette colours go in and, on
// OK, come back chosen (true). With `showColours` off the colours cannot be changed.
using HatchDialogRunner = bool (*)(CWnd* parent, bool showColours, int32_t& bitmapId, int32_t& colour,
                                   int32_t& background);

// Null removes the dialog.
void SetFontDialogRunner(FontDialogRunner runner);
FontDialogRunner GetFontDialogRunner();
void SetHatchDialogRunner(HatchDialogRunner runner);
HatchDialogRunner GetHatchDialogRunner();
