// The detail-drawing layer's part of the program's wiring: its classes in the factories by kind.
#pragma once

// The detail-drawing classes in the factories by kind (binary readers), or taken out again.
void RegisterDrawingsClasses(bool on);
// Installs the analysis and design layer's services and everything under them (InstallAnalysisLayerServices), then
// registers the detail-drawing classes.
void InstallDrawingsLayerServices();
// Takes them down again, the detail-drawing classes first, the analysis layer's and those below last.
void RemoveDrawingsLayerServices();
