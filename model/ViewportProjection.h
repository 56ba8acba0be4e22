// The projection of a drawing window's viewport: how its view record looks at the model in 3D and where that view
// lands in the window's client area.
#pragma once

#include <cstdint>

struct DrawingHeader;

// The principal views the projection recognises by the view direction; any other direction is a general view.
inline constexpr int32_t VIEW_CODE_TOP = 0;
inline constexpr int32_t VIEW_CODE_BOTTOM = 1;
inline constexpr int32_t VIEW_CODE_RIGHT = 2;
inline constexpr int32_t VIEW_CODE_FRONT = 3;
inline constexpr int32_t VIEW_CODE_BACK = 4;
inline constexpr int32_t VIEW_CODE_LEFT = 5;
inline constexpr int32_t VIEW_CODE_GENERAL = 6;

// The code of the principal view the direction (in spherical form, radians) looks along.
int32_t PrincipalViewCode(double azimuth, double polar);

// Fills the computed fields of the viewport record of the slot (the view matrix, the projected origin and corners,
// the pixel rectangle, the scales and the centring offsets) from its direction, target, centre, height, aspect
// ratio and corners and the table's client size. An axis along which the view window has no projected extent
// takes no part in the fitting scale (both scales and the fitting scale are 1 when neither has one), so every
// value written is finite. Nothing for a missing table or slot.
void ComputeViewportProjection(DrawingHeader* table, int32_t viewport);
