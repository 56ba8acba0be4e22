// The stop of an analysis that cannot go on: its message, and the application's abort flag that the drivers test.
#pragma once

#include "platform/win32.h"

class CDrawObject;
class CDrawingWndModel;

// A load transfer whose member could not take one more load record (its list could not grow): shows the message and
// sets the abort flag, so that the load analysis stops after the storey instead of going on with loads missing.
void AbortForFullLoadList();
// The same, naming the member and its storey.
void AbortForFullLoadList(const CDrawObject& member);
// A slab whose system has a part that nothing holds (a mechanism): names the storey and the slab, sets the flag.
void AbortForSlabMechanism(const CDrawObject& slab);
// A single footing or strip foundation whose plate has a part that nothing holds: names the storey and the
// foundation, sets the flag.
void AbortForFoundationMechanism(const CDrawObject& foundation);
// A foundation grid whose system has a part that nothing holds: the grid's message `id` naming the window's storey
// and the member (an empty name without one), sets the flag.
void AbortForGridMechanism(UINT id, const CDrawingWndModel* window, const CDrawObject* member);
// A frame whose system has a freedom that nothing holds: names the frame analysis and the storey, sets the flag.
void AbortForFrameMechanism(const char* storey);
// Sets the application's abort flag alone (the message is the caller's).
void SetAnalysisAbort();
// Whether an engine has stopped the analysis since the flag was last cleared.
bool IsAnalysisAborted();
// Every analysis driver starts with the flag clear, and clears it again when it stops on it.
void ClearAnalysisAbort();
// The name of the storey whose plan the window is; empty for any other window.
const char* StoreyNameOf(const CDrawingWndModel* window);
// The storey stiffness condensation of the earthquake analysis found a freedom that nothing holds: names the
// storey, sets the flag.
void AbortForStoreyStiffnessMechanism(const char* storey);
