// The platform's system and graphics half, as program code includes it.
#pragma once

#include "platform/system/WinTypes.h"
#include "platform/system/LastError.h"
#include "platform/system/CodePage.h"
#include "platform/system/Text.h"
#include "platform/graphics/Gdi.h"
