// Fills a render scene from the open project: storey by storey, the faces and lights of every object the storey's
// plan window shows.
#pragma once

class C3DScene;
class CDrawingWnd;
class CProject;

// A storey group for every storey of the project that reaches above level 0 and has a plan window, in project order,
// each filled by AddWindowObjects with the lift at the storey's base elevation. Behind the scene's progress holder,
// when it has one, the steps are shown.
void BuildFromModel(C3DScene& scene, CProject* project);
// The faces and lights of every object of the window whose layer is on and whose kind the window shows, in the order
// of its object set; the lift is restored and the current group cleared after each object.
void AddWindowObjects(C3DScene& scene, CDrawingWnd* window);
