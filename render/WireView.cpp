// The perspective wire view: every edge of every face of a scene drawn in central perspective into the scene's
// result window, without hidden lines.
#include "render/WireView.h"

#include <cstdlib>

#include "model/3DScene.h"
#include "platform/framework.h"
#include "render/RenderFrame.h"
#include "render/SceneBuilder.h"

namespace {

// A face colour this close to the background on every channel would not show.
constexpr int kWireContrast = 5;

// Changes the face itself, so the new colour outlasts this drawing. On a white background (255,
// 255, 255) a face of (253, 252, 251) differs by 2, 3 and 4 and becomes (2, 3, 4); one channel 5
// or more away leaves the face as it is.
void WireContrastColour(C3DFace& face, COLORREF background) {
  const int r = GetRValue(background), g = GetGValue(background), b = GetBValue(background);
  if (std::abs(face.m_red - r) < kWireContrast && std::abs(face.m_green - g) < kWireContrast &&
      std::abs(face.m_blue - b) < kWireContrast) {
    face.m_red = static_cast<BYTE>(std::abs(255 - face.m_red));
    face.m_green = static_cast<BYTE>(std::abs(255 - face.m_green));
    face.m_blue = static_cast<BYTE>(std::abs(255 - face.m_blue));
  }
}

}  // namespace

void DrawWireFaces(C3DScene& scene) {
  CRenderFrame* window = EnsureResultWindow(scene);
  if (!window || !window->m_hWnd) return;
  const int32_t width = window->m_bitmapWidth, height = window->m_bitmapHeight;
  HDC client = ::GetDC(window->m_hWnd);
  auto* bitmap = new CBitmap;
  // Made from the window's DC, since a new memory DC holds a monochrome bitmap and one compatible
  // with it would have no colours.
  bitmap->Attach(::CreateCompatibleBitmap(client, width, height));
  HDC memory = ::CreateCompatibleDC(client);
  ::ReleaseDC(window->m_hWnd, client);
  HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap->m_hObject);
  const RECT fill = {0, 0, scene.m_width + 10, scene.m_height + 10};
  HBRUSH background = ::CreateSolidBrush(window->m_background);
  ::FillRect(memory, &fill, background);
  ::DeleteObject(background);

  for (const auto& storey : scene.GetStoreys())
    for (const auto& group : storey->m_groups)
      for (const auto& face : group->m_faces) {
        // Skipped before the contrast step, so a disabled face also keeps its colour.
        if (face->IsDisabled()) continue;
        WireContrastColour(*face, window->m_background);
        HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(face->m_red, face->m_green, face->m_blue));
        // The old pen goes back before the delete, as GDI does not free a pen still selected.
        HGDIOBJ oldPen = ::SelectObject(memory, pen);
        const size_t n = face->m_vertices.size();
        // The modulo closes the outline: four vertices give 0-1, 1-2, 2-3 and 3-0. A face without
        // vertices never reaches it.
        for (size_t i = 0; i < n; ++i) {
          int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
          // A failed projection drops this edge alone.
          if (!scene.ProjectSegment(face->m_vertices[i], face->m_vertices[(i + 1) % n], x1, y1, x2, y2)) continue;
          ::MoveToEx(memory, x1, y1, nullptr);
          ::LineTo(memory, x2, y2);
        }
        ::SelectObject(memory, oldPen);
        ::DeleteObject(pen);
      }

  ::SelectObject(memory, oldBitmap);
  ::DeleteDC(memory);
  window->SetBitmap(bitmap, width, height);
  window->UpdateWindow();
}

void DrawWirePerspective(C3DScene& scene, CProject* project, bool rebuild) {
  // Without a project, a rebuild request still draws the faces the scene already holds.
  if (rebuild && project) BuildFromModel(scene, project);
  DrawWireFaces(scene);
}
