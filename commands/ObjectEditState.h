// What the object edit command shares with the objects whose defaults it carries over.
#pragma once

#include "platform/win32.h"

// Set only while the object edit command carries one edit over to several walls, beams, tie beams, panels or strip
// foundations: their default loading then keeps each object's own edge alignment against its new width.
extern BYTE g_keepEdgeAlignment;
