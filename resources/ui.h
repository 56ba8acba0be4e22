// The resource ids of the user-interface framework.
#pragma once

// A parameter field whose value a design would go wrong with, named by its label
#define IDS_PARAM_VALUE_REFUSED 29330
