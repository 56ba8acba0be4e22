// The dialog "Obje Çoğaltma" and the copying it shares with the fast copy between storeys: clones of the objects
// to copy whose links among themselves are kept, fresh handles for every pass of copies, and copies the window
// merges into equal objects it already holds.
#pragma once

#include <utility>
#include <vector>

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

class CDrawObject;
class CDrawingWnd;

class CArrayCopyDlg : public CBaseDialog {
 public:
  // `templateId` is the dialog's own template: 13468 for the array copy, the fast copy's for that dialog.
  CArrayCopyDlg(CDrawingWnd* window, UINT templateId);
  ~CArrayCopyDlg() override;

  BOOL OnInitDialog() override;
  // Refuses a count below 1 and a step of about 0 in both directions with their messages, keeping the dialog open;
  // otherwise stores the values and makes the copies.
  void OnOK() override;

  // The selected objects (with the objects they hang from) copied the stored number of times at the stored step,
  // in one undo step; the sources end deselected.
  void MakeCopies();
  // Selects the object's parents, and theirs, upwards.
  void SelectParents(CDrawObject* object);
  // Every prototype keeps only its links to other prototypes.
  void PruneLinks();
  // A fresh handle for every prototype, in order, with the links among them following.
  void RenewHandles();
  // Every other prototype's child and parent links to the old handle name the renewed prototype's new one.
  void RemapLinks(const CDrawObject* renewed, int32_t oldHandle);
  // Clones of every prototype moved by (dx, dy) added to the window: each clone the window takes is a pass copy, a
  // clone it merges into an equal object it already holds is a merged pair.
  void AddPass(CDrawingWnd* target, double dx, double dy);
  // The copy added to the target: kept as a pass copy, or as a merged pair when the target merges it into an equal
  // object it holds.
  void PlaceCopy(CDrawObject* copy, CDrawingWnd* target);
  // Links to merged copies: a child link goes, a parent link moves to the object that absorbed the copy.
  void ResolveMergedLinks();
  // The object of the window that absorbed the merged copy of this handle; null for a handle of no merged copy.
  CDrawObject* FindMergedObject(int32_t handle) const;
  // Forgets the pass copies (the window's) and deletes the merged copies.
  void ClearPass();

  const std::vector<CDrawObject*>& GetPrototypes() const { return m_prototypes; }
  const std::vector<CDrawObject*>& GetPassCopies() const { return m_passCopies; }

 protected:
  // Takes a clone of the object at the end of the prototypes, or at their head; an object whose handle is among
  // them already is not taken again (false then).
  bool AddPrototype(CDrawObject* object, bool atHead);
  bool IsPrototype(int32_t handle) const;

  CDrawingWnd* m_window;                   // not owned
  std::vector<CDrawObject*> m_prototypes;  // owned clones
  std::vector<CDrawObject*> m_passCopies;  // the window's
  // {copy, existing object}: the copy is owned until the pass is cleared.
  std::vector<std::pair<CDrawObject*, CDrawObject*>> m_merged;
  CNumericEdit m_edits[3];
};
