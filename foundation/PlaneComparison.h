// Comparison of planes.
#pragma once

#include "foundation/GeometryRecords.h"

// True when the planes are the same or opposite: every coefficient of p within (|q| + 1)·1e-7 of q's, or of minus
// q's.
bool PlanesEqual(const Plane3D& p, const Plane3D& q);
