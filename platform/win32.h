// The platform's system and graphics half, as program code includes it.
#pragma once

#include "platform/system/WinTypes.h"
#include "platform/system/LastError.h"
#include "platform/system/CodePage.h"
#include "platform/system/Text.h"
#include "platform/system/Resources.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GlyphOutline.h"
#include "platform/graphics/MulDiv.h"
#include "platform/graphics/TextDraw.h"
#include "platform/graphics/TextOut.h"
