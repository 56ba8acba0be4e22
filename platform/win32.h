// The platform's system and graphics half, as program code includes it.
#pragma once

#include "platform/system/WinTypes.h"
#include "platform/system/LastError.h"
#include "platform/system/CodePage.h"
#include "platform/system/Text.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Sound.h"
#include "platform/system/Help.h"
#include "platform/system/Registry.h"
#include "platform/system/Profile.h"
#include "platform/system/Startup.h"
#include "platform/graphics/Gdi.h"
