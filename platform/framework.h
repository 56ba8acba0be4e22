// The application-framework half of the platform, as program code includes it.
#pragma once

#include "platform/win32.h"
