// The one place that wires every layer's services at start-up and takes them down at the end.
#pragma once

// Every layer that answers upward calls of the layers below it has a pair Install<Layer>LayerServices and
// Remove<Layer>LayerServices beside the implementations it supplies; each Install first installs the layer below it,
// so one call wires a layer and everything under it. The program calls the pair of its highest layer through these
// two, once before its first window and once after its last. A test program calls the pair of the highest layer it
// links (its fixture's SetUp and TearDown), so tests run with the program's own wiring without linking the layers
// above the one they test.
void InstallProgramServices();
// Puts every layer's defaults back.
void RemoveProgramServices();
