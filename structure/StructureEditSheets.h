// The settings sheets of the structural kinds that the object edit command opens on an existing member.
#pragma once

// Registers the sheets of columns, beams, tie beams, axes, strip foundations, room slabs, loads and single footings
// with the object edit command; the structure layer does so when it installs its services.
void RegisterStructureEditSheets();
void UnregisterStructureEditSheets();
