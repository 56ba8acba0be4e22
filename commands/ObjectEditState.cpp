// What the object edit command shares with the objects whose defaults it carries over.
#include "commands/ObjectEditState.h"

BYTE g_keepEdgeAlignment = 0;
