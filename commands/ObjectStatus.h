// The details of an object that the status bar shows after its kind name or its own name.
#pragma once

#include <string>

class CDrawObject;

// Appends the sizes and loads of the object's effective kind (walls, columns, beams and tie beams, axes, slabs,
// strip foundations, panels, doors and windows, single footings); nothing for other kinds or for null. Lengths in
// metres are shown in whole centimetres.
void FormatObjectStatus(CDrawObject* object, std::string& text);
