// Identifiers of the resources of foundation/ (used there and in its tests alone).
// resources/resource.h gathers every folder's header for the resource script.
#pragma once

// Menus
#define IDR_CONTEXT_MENU 201  // one pop-up holding a placeholder item, emptied to take a list's own commands
