// What a plan drawing borrows from the storey while it draws one of its objects a second time, put back on every
// way out of that draw.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "model/ExplodeDevice.h"
#include "model/Project.h"
#include "shell/DrawingWnd.h"

// The steps that put things back run in the reverse order of their adding when the restore goes out of scope.
class CPlanDrawRestore {
 public:
  CPlanDrawRestore() = default;
  ~CPlanDrawRestore() {
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) (*step)();
  }
  CPlanDrawRestore(const CPlanDrawRestore&) = delete;
  CPlanDrawRestore& operator=(const CPlanDrawRestore&) = delete;

  void Add(std::function<void()> step) { m_steps.push_back(std::move(step)); }

  // The storey window draws into the target window through an explode device until the restore runs; added first,
  // the device is given back last, after everything else borrowed.
  void DrawInto(CDrawingWnd* storeyWindow, CDrawingWnd* target) {
    storeyWindow->PushDevice(new CExplodeDevice(storeyWindow, target));
    Add([storeyWindow] { storeyWindow->PopDevice(); });
  }
  // The project's working mode for the draw.
  void SetWorkingMode(CDrawingWnd* storeyWindow, int32_t mode) {
    CProject* project = storeyWindow->GetProject();
    if (!project) return;
    const int32_t kept = project->m_workingMode;
    project->m_workingMode = mode;
    Add([project, kept] { project->m_workingMode = kept; });
  }

 private:
  std::vector<std::function<void()>> m_steps;
};
