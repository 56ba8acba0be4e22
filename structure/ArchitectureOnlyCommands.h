// The commands of the architectural edition, which this structural edition leaves off its toolbars and out of the
// customization catalogue.
#pragma once

#include "platform/win32.h"

// TRUE for the 22 commands of the architectural edition (walls, doors and windows, roofs, stairs and their
// settings), FALSE for every other identifier.
BOOL IsArchitectureOnlyCommand(UINT command);
