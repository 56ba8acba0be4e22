// Fills a render scene from the open project: storey by storey, the faces and lights of every object the storey's
// plan window shows.
#include "render/SceneBuilder.h"

#include <cstdint>

#include "foundation/ObjectSetWalk.h"
#include "model/3DScene.h"
#include "model/DrawObject.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/render.h"
#include "shell/DrawingWnd.h"
#include "ui/ProgressDlg.h"

void BuildFromModel(C3DScene& scene, CProject* project) {
  if (!project) return;
  const int32_t storeys = project->GetStoryCount();
  if (scene.m_progress) {
    (*scene.m_progress)->SetTextRes(IDS_RENDER_PREPARING, 0);
    (*scene.m_progress)->SetRange(storeys);
  }
  for (int32_t i = 0; i < storeys; ++i) {
    if (scene.m_progress) (*scene.m_progress)->SetPos(i + 1);
    CStory* story = project->GetStory(i);
    // Storeys that lie wholly at or below level 0 are underground and out of sight.
    if (!story || !(story->m_elevation + story->m_height > 1e-7)) continue;
    scene.m_lift = story->m_elevation;
    scene.m_storeyHeight = story->m_height;
    if (!story->GetWindow()) continue;
    scene.BeginStorey();
    AddWindowObjects(scene, story->GetWindow());
  }
}

void AddWindowObjects(C3DScene& scene, CDrawingWnd* window) {
  if (!window) return;
  CObjectSet* objects = window->GetObjectTable();
  if (scene.m_progress && objects) (*scene.m_progress)->SetRange(objects->GetCount());
  int32_t index = 0;
  ForEach<CDrawObject>(objects, [&](CDrawObject* object) {
    if (scene.m_progress) (*scene.m_progress)->SetPos(index);
    ++index;
    const double lift = scene.m_lift;
    scene.SetCurrentGroup(nullptr);
    if (object && object->IsLayerOn() && window->m_displayFlags.IsVisible(object)) object->BuildRenderFaces(&scene);
    scene.m_lift = lift;
    scene.SetCurrentGroup(nullptr);
  });
}
