// The door or window that stands in a wall as the wall's child: what the wall asks of it for its hatch and faces.
#include "architecture/DoorWindow.h"

// Doors and windows have no openings of their own yet: no child cuts its wall, and the faces stay whole.
bool CDoorWindow::CutsWall(const CWall&) const { return false; }

void CDoorWindow::AddOpeningToWallFaces(C3DFace*, C3DFace*, int32_t, LPCSTR, C3DScene*) const {}

void CDoorWindow::AddOpeningToWallSection(CFacePolygon*, CFacePolygon*, CFaceList*) const {}
