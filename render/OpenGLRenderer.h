// The OpenGL renderer: a scene drawn through OpenGL 1.1 and GLU into its result window as a wire frame, as hidden
// lines or shaded with lights, materials, textures and fog; shown with SwapBuffers or read back into the window's
// bitmap.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class C3DScene;
class CProject;
class CTexture;

// Draws the scene into its result window (made when it has none) with the draw mode, texture mode and shading of
// the render settings; with rebuild the scene is filled from the project's model and prepared first. A window
// whose pixel format cannot be set shows the message and stays undrawn.
void RenderOpenGL(C3DScene& scene, CProject* project, bool rebuild);
// Sets a double-buffered RGBA format of 24 colour and 32 depth bits on the device context; false when refused.
bool ChoosePixelFormatGL(HDC dc);
// Makes the texture ready for OpenGL: 24 bits, and square with a power-of-two side no larger than its smaller side
// nor 2^largestPower; the aspect keeps the old width over height. A texture that cannot be scaled is marked failed.
// Needs a current context.
void PrepareTextureGL(CTexture& texture, int32_t largestPower);
// The side PrepareTextureGL gives a texture of that size; the power is taken within what the settings accept.
int32_t TextureSideGL(int32_t width, int32_t height, int32_t largestPower);
