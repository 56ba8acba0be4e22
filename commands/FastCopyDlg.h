// The dialog "Hızlı Kopyalama": the objects of a storey plan copied into the plans of the ticked storeys, each
// target in an undo step of its own.
#pragma once

#include <vector>

#include "commands/ArrayCopyDlg.h"
#include "ui/GridCtrl.h"

// The options of the fast copy, by their place in the drafting settings' fast-copy flags.
enum FastCopyOption : int {
  FAST_COPY_DELETE_OLD = 0,
  FAST_COPY_MODE_ONLY = 1,
  FAST_COPY_CONTOUR = 2,
  FAST_COPY_SELECTED_ONLY = 3,
};

class CFastCopyDlg : public CArrayCopyDlg {
 public:
  explicit CFastCopyDlg(CDrawingWnd* window);

  BOOL OnInitDialog() override;
  // Stores the options and the marks, builds the prototypes once and copies them into every ticked storey. With
  // only the selected objects to copy and none selected it says so and copies nothing, the dialog left open.
  void OnOK() override;

  // The objects to copy: each that passes the filters and, upwards, the objects it hangs from, every object once.
  void BuildPrototypes();
  // The prototypes (and the contour, when asked) copied into the target in one undo step of the target's.
  void CopyInto(CDrawingWnd* target);

  // The listed target windows, in row order.
  const std::vector<CDrawingWnd*>& GetTargets() const { return m_targets; }

 private:
  // Whether the object belongs to the working mode the project is in.
  bool IsOfCurrentMode(const CDrawObject* object) const;
  // The object's parents upwards, each once; with the working-mode filter a parent of the other mode is skipped
  // with its own parents.
  void AddParents(CDrawObject* object);
  BYTE Option(int option) const;
  // Whether any object of the source plan is selected.
  bool AnySelected() const;

  CGridCtrl m_grid;
  std::vector<CDrawingWnd*> m_targets;
};
