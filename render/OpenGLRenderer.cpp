// The OpenGL renderer: a scene drawn through OpenGL 1.1 and GLU into its result window as a wire frame, as hidden
// lines or shaded with lights, materials, textures and fog; shown with SwapBuffers or read back into the window's
// bitmap.
#include "render/OpenGLRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/ColourPalette.h"
#include "foundation/TextUtils.h"
#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "platform/opengl/OpenGL.h"
#include "render/OpenGLSettingsDlg.h"
#include "render/RenderFrame.h"
#include "render/SceneBuilder.h"
#include "render/Texture.h"
#include "resources/render.h"
#include "shell/OrvApp.h"
#include "structure/PolygonColumnDlg.h"

namespace {

// Draws a scene in an OpenGL context that lives for one call of RenderOpenGL. That call rebuilds
// the scene if asked, makes the context current, sets projection, state, lights and textures, and
// lets DrawGL draw the faces and present the picture. GLDrawState carries the chosen modes through
// these steps. No GL object outlives the call, so textures are uploaded again for each drawing;
// their converted and scaled pixels, however, are kept in the scene's textures. The projection has
// to come before the lights, since OpenGL transforms a light's position by the modelview matrix
// current when it is set.
constexpr double kRadiansToDegrees = 180 / 3.14159265358979323846;

// What one drawing takes from the settings and the application.
struct GLDrawState {
  // 0 draws outlines only, 1 draws outlines with a black fill that hides what lies behind, 2 draws
  // filled and lit faces.
  int32_t drawMode = 2;
  // 0 leaves textures off, 1 samples the nearest texel, 2 interpolates linearly.
  int32_t textureMode = 2;
  // 1 smooths: GL_SMOOTH for faces, and anti-aliased lines in the two line modes.
  int32_t shading = 0;
  // The camera is being moved with the quick preview on: flat, untextured, no fog.
  bool quick = false;
  bool TexturesUsable() const { return textureMode != 0 && !quick; }
};

// The polygon data the tessellator hands back with every vertex.
struct TessFace {
  // Both pointers are borrowed from the running DrawFaceGL call and have to stay valid until
  // gluTessEndPolygon returns.
  const C3DFace* face;
  const GLDrawState* state;
};

// Decides both whether co-ordinates are sent and whether the face colour is left out, so the two
// choices agree for a face.
bool FaceTextureUsable(const C3DFace& face, const GLDrawState& state) {
  return state.TexturesUsable() && state.drawMode == 2 && face.m_texture && !face.m_texture->m_failed;
}

// The texture co-ordinates of a point of a textured face.
void SetTexCoordGL(const C3DFace& face, const GLDrawState& state, const Point3D& p) {
  if (!FaceTextureUsable(face, state)) return;
  const CTexture& texture = *face.m_texture;
  const double dx = p.x - face.m_textureOrigin.x, dy = p.y - face.m_textureOrigin.y,
               dz = p.z - face.m_textureOrigin.z;
  // The offset from the texture origin is projected on the two texture axes, which gives the place
  // on the face in model lengths.
  const double u = dx * face.m_textureU.x + dy * face.m_textureU.y + dz * face.m_textureU.z;
  const double v = dx * face.m_textureV.x + dy * face.m_textureV.y + dz * face.m_textureV.z;
  // One unit is one repeat of the image. With a surface width of 2 and an aspect of 1.5, u = 3
  // gives 1, a full tile, and GL_REPEAT starts the image again beyond it.
  glTexCoord2d(u / (texture.m_surfaceWidth * texture.m_aspect), v / texture.m_surfaceHeight);
}

void TessBegin(GLenum type) { glBegin(type); }
// The vertex data are the three doubles passed to gluTessVertex, the polygon data the TessFace
// passed to gluTessBeginPolygon. The texture co-ordinates go first because glVertex takes the ones
// current at that moment.
void TessVertex(void* vertex, void* polygon) {
  const auto* data = static_cast<const TessFace*>(polygon);
  const auto* p = static_cast<const GLdouble*>(vertex);
  SetTexCoordGL(*data->face, *data->state, Point3D{p[0], p[1], p[2]});
  glVertex3dv(p);
}
void TessEnd() { glEnd(); }

void SetupProjectionGL(const C3DScene& scene, const CRenderSettings& settings, int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Near 0 and far -1 leave x and y alone and turn depth z into 2z - 1, applied after the
  // perspective below. Only perspective depths from 0 to 1 stay visible, so clipping begins at 2fn
  // / (f + n): a near of 1 and a far of 1000 clip at about 1.998.
  glOrtho(-1, 1, -1, 1, 0, -1);
  gluPerspective(45, height > 0 ? static_cast<double>(width) / height : 1.0, settings.m_openGLNear,
                 settings.m_openGLFar);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const Point3D eye{settings.m_cameraX, settings.m_cameraY, settings.m_cameraZ};
  const Point3D& view = scene.m_viewDirection;
  const Point3D& up = scene.m_verticalCentre.direction;
  // gluLookAt wants a point to look at, not a direction, so the view direction is added to the
  // eye.
  gluLookAt(eye.x, eye.y, eye.z, eye.x + view.x, eye.y + view.y, eye.z + view.z, up.x, up.y, up.z);
}

void SetupStateGL(const C3DScene& scene, const GLDrawState& state) {
  glDepthFunc(GL_LESS);
  // A wire frame shows the lines behind as well, so it is drawn without the depth test.
  if (state.drawMode != 0)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  glShadeModel(state.shading == 1 && !state.quick ? GL_SMOOTH : GL_FLAT);
  // Line smoothing works through the alpha of the edge pixels, so it has no effect unless blending
  // is on.
  if (state.drawMode != 2 && state.shading == 1) {
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glLineWidth(1.5f);
  }
  if (state.drawMode == 2) {
    const GLfloat dayAmbient[] = {0.55f, 0.55f, 0.55f, 1}, nightAmbient[] = {0.2f, 0.2f, 0.2f, 1};
    const GLfloat specular[] = {0.3f, 0.3f, 0.3f, 1}, diffuse[] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, scene.m_night ? nightAmbient : dayAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100);
    // The model ambient light reaches faces that no lamp lights: an untextured red of 200 shows
    // there as 130 by day (0.65) and 40 at night (0.2).
    const GLfloat dayModel[] = {0.65f, 0.65f, 0.65f, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, scene.m_night ? nightAmbient : dayModel);
    // From here glColor3ub sets the ambient and diffuse material, which is how a face's own colour
    // gets into the lighting. The tracked properties are chosen before the switch goes on, because
    // enabling it copies the current colour at once.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
  }
  if (!state.quick && scene.m_fog) {
    glFogf(GL_FOG_START, static_cast<GLfloat>(scene.m_fogStart));
    glFogf(GL_FOG_END, static_cast<GLfloat>(scene.m_fogEnd));
    glFogf(GL_FOG_DENSITY, 0.1f);
    const GLfloat colour[] = {static_cast<GLfloat>(scene.m_fogRed / 256), static_cast<GLfloat>(scene.m_fogGreen / 256),
                              static_cast<GLfloat>(scene.m_fogBlue / 256), 1};
    glFogfv(GL_FOG_COLOR, colour);
    // The background takes the fog colour, so that distant faces fade into it. DrawGL clears
    // later, so the colour has to be set by then.
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glHint(GL_FOG_HINT, GL_NICEST);
    glEnable(GL_FOG);
  }
}

void SetupLightGL(int index, const C3DLight& light) {
  const GLenum id = static_cast<GLenum>(GL_LIGHT0 + index);
  // The last component of 1 makes this a light at a place; with 0 OpenGL would take it as a
  // direction at infinite distance.
  const GLfloat position[] = {static_cast<GLfloat>(light.m_position.x), static_cast<GLfloat>(light.m_position.y),
                              static_cast<GLfloat>(light.m_position.z), 1};
  const auto r = static_cast<GLfloat>(light.m_red), g = static_cast<GLfloat>(light.m_green),
             b = static_cast<GLfloat>(light.m_blue);
  // The ambient part is a ninth of the diffuse one: a red of 0.9 adds 0.1 of ambient light.
  const GLfloat ambient[] = {r / 9, g / 9, b / 9, 1}, diffuse[] = {r, g, b, 1};
  glLightfv(id, GL_POSITION, position);
  glLightfv(id, GL_AMBIENT, ambient);
  glLightfv(id, GL_DIFFUSE, diffuse);
  // The constant term keeps its default of 1, so the light falls to 1 / (1 + 0.9 d / reach): at
  // the full reach about 0.53 is left. A reach of 0 or less means no falling off with distance.
  if (light.m_reach > 0) glLightf(id, GL_LINEAR_ATTENUATION, static_cast<GLfloat>(0.9 / light.m_reach));
  if (light.m_type == LIGHT_DIRECTED || light.m_type == LIGHT_CONE) {
    const GLfloat direction[] = {static_cast<GLfloat>(light.m_direction.x), static_cast<GLfloat>(light.m_direction.y),
                                 static_cast<GLfloat>(light.m_direction.z)};
    glLightfv(id, GL_SPOT_DIRECTION, direction);
    glLightf(id, GL_SPOT_EXPONENT, static_cast<GLfloat>(light.m_exponent));
  }
  // The cosine is turned back into the half angle in degrees: 0.5 gives 60. The clamp keeps a
  // cosine that rounding has pushed just past 1 from making acos return NaN.
  if (light.m_type == LIGHT_CONE)
    glLightf(id, GL_SPOT_CUTOFF,
             static_cast<GLfloat>(std::acos(std::clamp(light.m_cosHalfAngle, -1.0, 1.0)) * kRadiansToDegrees));
  glEnable(id);
}

// Needs the current context, since PrepareTextureGL calls GL and GLU. No texture object is bound,
// so the parameters belong to the default one and hold for the images DrawGL uploads into it in
// turn.
void SetupTexturesGL(C3DScene& scene, const GLDrawState& state, int32_t largestPower) {
  for (const auto& texture : scene.Textures())
    if (texture && !texture->m_failed) PrepareTextureGL(*texture, largestPower);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // The default minifying filter expects mipmaps, and only level 0 is uploaded; without a filter
  // set here OpenGL would not apply the texture.
  if (state.textureMode == 1 || state.textureMode == 2) {
    const GLfloat filter = state.textureMode == 1 ? GL_NEAREST : GL_LINEAR;
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  }
  if (state.drawMode == 2) {
    if (state.TexturesUsable())
      glEnable(GL_TEXTURE_2D);
    else
      glDisable(GL_TEXTURE_2D);
  }
}

// Outlines the face in the line modes and fills it in modes 1 and 2, as a triangle fan where its
// shape allows and through the tessellator otherwise. The colour change below is made in the face
// itself and so lasts beyond this drawing.
void DrawFaceGL(C3DFace& face, const GLDrawState& state, GLUtesselator* tessellator) {
  // A black face would vanish against the black background.
  if (face.m_red < 5 && face.m_green < 5 && face.m_blue < 5) face.m_red = face.m_green = face.m_blue = 255;
  if (state.drawMode == 0 || state.drawMode == 1) {
    glColor3ub(face.m_red, face.m_green, face.m_blue);
    glBegin(GL_LINE_LOOP);
    for (const Point3D& v : face.m_vertices) glVertex3d(v.x, v.y, v.z);
    glEnd();
    if (state.drawMode == 0) return;
  }
  glNormal3d(face.m_eyeNormal.x, face.m_eyeNormal.y, face.m_eyeNormal.z);
  // The black fill writes the depth that hides lines behind the face. In mode 2 a textured face
  // sets no colour, so the current one tints its texture.
  if (state.drawMode == 1)
    glColor3ub(0, 0, 0);
  else if (!FaceTextureUsable(face, state))
    glColor3ub(face.m_red, face.m_green, face.m_blue);
  // A fan from the first vertex covers the polygon correctly only if it is convex; a face with
  // holes goes to the tessellator.
  bool fan = false;
  if (face.m_holes.empty()) {
    int convexity = 0;
    const int status = ClassifyPolygonConvexity(face.m_projected.data(), static_cast<int>(face.m_projected.size()),
                                                &convexity);
    fan = face.m_rectangular || (status == 0 && convexity == 2);
  }
  if (fan) {
    // The mark stays on the face, so a later drawing takes the fan whatever the classification
    // then says.
    face.m_rectangular = 1;
    glBegin(GL_TRIANGLE_FAN);
    for (const Point3D& v : face.m_vertices) {
      SetTexCoordGL(face, state, v);
      glVertex3d(v.x, v.y, v.z);
    }
    glEnd();
    return;
  }
  // The tessellator keeps the vertex pointers until the polygon ends.
  std::vector<GLdouble> coordinates;
  // The space for the outline and the holes is reserved at once: growing the vector later would
  // move the doubles and leave the tessellator with dead pointers. An outline of 4 points with a
  // hole of 4 needs 24 doubles.
  size_t total = face.m_vertices.size();
  for (const auto& hole : face.m_holes) total += hole->m_vertices.size();
  coordinates.reserve(total * 3);
  TessFace data{&face, &state};
  gluTessBeginPolygon(tessellator, &data);
  auto contour = [&](const std::vector<Point3D>& points) {
    gluTessBeginContour(tessellator);
    for (const Point3D& p : points) {
      coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
      GLdouble* at = coordinates.data() + coordinates.size() - 3;
      // The same pointer serves twice, as the position to tessellate and as the data handed back
      // to TessVertex.
      gluTessVertex(tessellator, at, at);
    }
    gluTessEndContour(tessellator);
  };
  contour(face.m_vertices);
  // Holes are just further contours: the default odd winding rule leaves them open, whichever way
  // their points run.
  for (const auto& hole : face.m_holes) contour(hole->m_vertices);
  gluTessEndPolygon(tessellator);
}

void ReadBackGL(CRenderFrame& window, int width, int height) {
  // Nothing has been swapped, so the finished picture is still in the back buffer.
  glReadBuffer(GL_BACK);
  // Rows are padded to 4 bytes, as a DIB requires and as the pack alignment below makes OpenGL
  // write them: a width of 5 takes 15 bytes and gets 16.
  const int row = (width * 24 + 31) / 32 * 4;
  std::vector<BYTE> pixels(static_cast<size_t>(row) * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  for (int y = 0; y < height; ++y) {
    BYTE* line = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(row);
    // OpenGL delivers red, green, blue, while a 24-bit DIB stores blue first.
    for (int x = 0; x < width; ++x) std::swap(line[3 * x], line[3 * x + 2]);
  }
  HDC client = ::GetDC(window.m_hWnd);
  auto* bitmap = new CBitmap;
  bitmap->Attach(::CreateCompatibleBitmap(client, width, height));
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = width;
  // A positive height means the bottom row comes first, which is also the order of glReadPixels,
  // so no rows are turned over.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  ::SetDIBits(client, static_cast<HBITMAP>(bitmap->m_hObject), 0, static_cast<UINT>(height), pixels.data(), &info,
              DIB_RGB_COLORS);
  ::ReleaseDC(window.m_hWnd, client);
  window.SetBitmap(bitmap, width, height);
  window.UpdateWindow();
}

void DrawGL(C3DScene& scene, const GLDrawState& state, CRenderFrame& window, int width, int height) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The offset pushes the fills back by their slope so that they do not break up their own
  // outlines. A face seen square on has no slope; there the outline stays because it is drawn
  // first and GL_LESS rejects equal depth.
  if (state.drawMode == 1) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.6f, 0);
    glShadeModel(GL_SMOOTH);
  }
  GLUtesselator* tessellator = gluNewTess();
  if (tessellator) {
    gluTessCallback(tessellator, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&TessBegin));
    // The _DATA form also passes the polygon data, which TessVertex needs to find the face and the
    // state.
    gluTessCallback(tessellator, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&TessVertex));
    gluTessCallback(tessellator, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&TessEnd));
  }
  auto drawFaces = [&](auto wanted) {
    for (const auto& storey : scene.GetStoreys())
      for (const auto& group : storey->m_groups)
        for (const auto& face : group->m_faces)
          if (!face->IsDisabled() && wanted(*face)) DrawFaceGL(*face, state, tessellator);
  };
  if (state.drawMode == 2 && state.TexturesUsable()) {
    // Faces are drawn texture by texture, so an image is uploaded once per drawing and not once
    // per face. These passes come first, while the current colour is still the white of the new
    // context; a colour set by an untextured face would tint them.
    for (const auto& texture : scene.Textures()) {
      if (!texture || texture->m_failed || texture->m_pixels.empty()) continue;
      glEnable(GL_TEXTURE_2D);
      // The bytes are blue, green, red as the bitmap file keeps them.
      glTexImage2D(GL_TEXTURE_2D, 0, 3, texture->m_width, texture->m_height, 0, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                   texture->m_pixels.data());
      const CTexture* current = texture.get();
      drawFaces([current](const C3DFace& face) { return face.m_texture == current; });
    }
    glDisable(GL_TEXTURE_2D);
    // Takes the faces whose texture the loop above skips and those without one, and draws them in
    // their own colour.
    drawFaces([](const C3DFace& face) {
      return !face.m_texture || face.m_texture->m_failed || face.m_texture->m_pixels.empty();
    });
  } else {
    drawFaces([](const C3DFace&) { return true; });
  }
  if (tessellator) gluDeleteTess(tessellator);
  glFlush();
  // Both ways need the context still current, so RenderOpenGL releases it only after this.
  if (scene.m_presentDirectly)
    SwapBuffers(wglGetCurrentDC());
  else
    ReadBackGL(window, width, height);
}

}  // namespace

// Double buffering is asked for because the picture is either swapped to the front or read from
// the back buffer. ChoosePixelFormat returns the nearest match, so the depth buffer may have fewer
// than 32 bits. False means that no format was found or that it could not be set.
bool ChoosePixelFormatGL(HDC dc) {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = 40;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 32;
  const int format = ChoosePixelFormat(dc, &pfd);
  return format != 0 && SetPixelFormat(dc, format, &pfd);
}

// Gives the largest power of two not above the smaller side, limited by the setting, since OpenGL
// 1.1 takes only such sides. For 300 by 200 the loop stops at p = 8 (256 > 200), so the side is
// 128, or 64 with a limit of 6. A smaller side of 1 gives 1.
int32_t TextureSideGL(int32_t width, int32_t height, int32_t largestPower) {
  const int32_t smaller = std::min(width, height);
  int32_t p = 1;
  while (p < 30 && (1 << p) <= smaller) ++p;
  // A stored power below the least the settings take, or above the most, would shift by no sensible amount.
  return 1 << std::min(ClampTexturePower(largestPower), p - 1);
}

// Converts the texture in place to 24-bit pixels of a square power-of-two size. A repeated call
// with the same limit finds nothing left to do; a higher limit later does not bring back the
// detail already scaled away.
void PrepareTextureGL(CTexture& texture, int32_t largestPower) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (texture.m_width <= 0 || texture.m_height <= 0) return;
  const int32_t side = TextureSideGL(texture.m_width, texture.m_height, largestPower);
  // A full palette is 256 entries of 4 bytes, 1024 in all, so no byte index can run past it.
  if (!texture.m_is24Bit && texture.m_palette.size() >= 1024) {
    // Palette indices become the palette's blue, green and red bytes.
    const int32_t row = (texture.m_width * 24 + 31) / 32 * 4;
    std::vector<BYTE> expanded(static_cast<size_t>(row) * static_cast<size_t>(texture.m_height));
    for (int32_t y = 0; y < texture.m_height; ++y)
      for (int32_t x = 0; x < texture.m_width; ++x) {
        const size_t from = static_cast<size_t>(y) * static_cast<size_t>(texture.m_rowSize) + static_cast<size_t>(x);
        // A pixel beyond the stored data takes palette entry 0 and is not read.
        const size_t entry = (from < texture.m_pixels.size() ? texture.m_pixels[from] : 0) * size_t{4};
        BYTE* to = expanded.data() + static_cast<size_t>(y) * static_cast<size_t>(row) + static_cast<size_t>(x) * 3;
        to[0] = texture.m_palette[entry];
        to[1] = texture.m_palette[entry + 1];
        to[2] = texture.m_palette[entry + 2];
      }
    texture.m_pixels = std::move(expanded);
    texture.m_rowSize = row;
    texture.m_is24Bit = 1;
  }
  if (side == texture.m_width && side == texture.m_height) return;
  const int32_t row = (side * 3 + 3) / 4 * 4;
  std::vector<BYTE> scaled(static_cast<size_t>(row) * static_cast<size_t>(side));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // The bytes are blue, green, red, but scaling treats the three channels alike, so GL_RGB keeps
  // their order. On failure the old pixels stay, and the mark makes the faces fall back to their
  // own colour.
  if (gluScaleImage(GL_RGB, texture.m_width, texture.m_height, GL_UNSIGNED_BYTE, texture.m_pixels.data(), side, side,
                    GL_UNSIGNED_BYTE, scaled.data()) != 0) {
    texture.m_failed = 1;
    return;
  }
  // Has to be computed before the sides are overwritten: 300 by 200 gives 1.5, which SetTexCoordGL
  // uses to undo the squeeze into a square.
  texture.m_aspect = static_cast<double>(texture.m_width) / texture.m_height;
  texture.m_pixels = std::move(scaled);
  texture.m_width = side;
  texture.m_height = side;
  texture.m_rowSize = row;
  texture.m_rowCount = side;
}

// Without rebuild the scene's faces are drawn again as they stand, with the camera and modes read
// afresh from the settings.
void RenderOpenGL(C3DScene& scene, CProject* project, bool rebuild) {
  if (!g_objectSettings) return;
  const CRenderSettings& settings = g_objectSettings->m_render;
  GLDrawState state;
  state.drawMode = settings.m_openGLDrawMode;
  state.textureMode = settings.m_openGLTextureMode;
  state.shading = settings.m_openGLShading;
  state.quick = g_app && g_app->renderMode == 1 && settings.m_quickCameraMove;
  if (rebuild && project) BuildFromModel(scene, project);
  CRenderFrame* window = EnsureResultWindow(scene);
  if (!window || !window->m_hWnd) return;
  if (rebuild) {
    scene.ComputePlanes();
    scene.ProjectFaces();
    scene.SetupTextureAxes();
    scene.OrientNormals();
  }
  RECT client;
  ::GetClientRect(window->m_hWnd, &client);
  // An empty client area, as in a minimised window, still counts as one pixel, so the aspect ratio
  // and the read-back buffer have valid sizes.
  const int width = std::max<int>(1, client.right - client.left), height = std::max<int>(1, client.bottom - client.top);
  HDC dc = ::GetDC(window->m_hWnd);
  if (!dc) return;
  if (!ChoosePixelFormatGL(dc)) {
    ::ReleaseDC(window->m_hWnd, dc);
    ShowMessageById(IDS_OPENGL_PIXEL_FORMAT, MB_OK | MB_ICONINFORMATION);
    return;
  }
  HGLRC context = wglCreateContext(dc);
  // Whatever is current when this fails belongs to another window: nothing is drawn.
  if (!context || !wglMakeCurrent(dc, context)) {
    if (context) wglDeleteContext(context);
    ::ReleaseDC(window->m_hWnd, dc);
    return;
  }
  SetupProjectionGL(scene, settings, width, height);
  SetupStateGL(scene, state);
  if (state.drawMode == 2) {
    glEnable(GL_LIGHTING);
    // Eight lights is the least that OpenGL guarantees. Lights beyond the reported limit are left
    // out, in the order of the scene's list.
    GLint most = 8;
    glGetIntegerv(GL_MAX_LIGHTS, &most);
    const auto& lights = scene.GetLights();
    for (size_t i = 0; i < lights.size() && static_cast<GLint>(i) < most; ++i)
      SetupLightGL(static_cast<int>(i), *lights[i]);
  }
  SetupTexturesGL(scene, state, ClampTexturePower(settings.m_largestTexturePower));
  DrawGL(scene, state, *window, width, height);
  // The context is released from the thread before it is deleted, and the device context goes last
  // because the rendering context was made on it.
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(context);
  ::ReleaseDC(window->m_hWnd, dc);
}
