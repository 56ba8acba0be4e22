// OpenGL 1.1 and GLU for program code, rendering on the layer's offscreen contexts (see Wgl.h).
#pragma once

// The Windows types first: they define the calling-convention words that GL's headers would otherwise define.
#include "platform/opengl/Wgl.h"

#include <GL/gl.h>
#include <GL/glu.h>

// These few calls go through the layer, which keeps a double-buffered window's front image itself: glReadPixels
// from GL_FRONT reads the last swapped image (unsigned-byte RGB, RGBA, BGR and BGRA without pixel transfer scales;
// other formats read the back buffer), glGetIntegerv answers GL_DOUBLEBUFFER for the window's format (glGetBooleanv
// does not), and glFlush and glFinish show a single-buffered window's image. Drawing with glDrawBuffer(GL_FRONT)
// still goes to the back buffer and shows at the next swap.
void orvglReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels);
void orvglGetIntegerv(GLenum name, GLint* values);
void orvglFlush();
void orvglFinish();

#define glReadPixels orvglReadPixels
#define glGetIntegerv orvglGetIntegerv
#define glFlush orvglFlush
#define glFinish orvglFinish
