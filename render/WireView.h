// The perspective wire view: every edge of every face of a scene drawn in central perspective, in the faces'
// colours, into the scene's result window.
#pragma once

class C3DScene;
class CProject;

// Draws the scene's edges into its result window (made when it has none) on the window's background colour. A face
// whose colour is within 5 of the background on every channel is drawn, and keeps, the opposite colour.
void DrawWireFaces(C3DScene& scene);
// The same after filling the scene from the project's model when asked.
void DrawWirePerspective(C3DScene& scene, CProject* project, bool rebuild);
