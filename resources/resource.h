// Identifiers of the program's resources, one header per folder, gathered for the resource script. A source
// includes the headers of the folders whose identifiers it uses (resources/shared.h for those several
// folders use), so that an identifier added to one folder's header rebuilds that folder alone.
#pragma once

#include "analysis.h"
#include "architecture.h"
#include "commands.h"
#include "design.h"
#include "drawings.h"
#include "drafting.h"
#include "foundation.h"
#include "model.h"
#include "placement.h"
#include "render.h"
#include "reports.h"
#include "shared.h"
#include "shell.h"
#include "structure.h"
#include "ui.h"
