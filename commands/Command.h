// The base of every interactive command of the drawing windows, and the idle command "BASECLASS" itself: its life
// cycle with the window, its keys, snapping, picking and the selection window.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "shell/WindowCommand.h"

class CDrawObject;
class CDrawingWnd;
class CLinkedList;
class CNode;

inline constexpr int32_t MAX_PICK_KINDS = 50;
// The cursors of picking and of a snapped point.
inline constexpr int32_t PICK_CURSOR = 24450;
inline constexpr int32_t SNAPPED_CURSOR = 24260;

class CCommand : public CWindowCommand {
 public:
  CCommand(CDrawingWnd* window, LPCSTR name);
  ~CCommand() override;

  // The operations subclasses replace, in their slot order.

  void OnButtonUp(const Point2D& point) override;
  void Start() override;
  void ShowPrompt() override;
  virtual void OnFirstPoint();
  virtual void TrackPoint();
  virtual void OnNextPoint();
  virtual void OnChar(UINT character);
  bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void Cancel() override;
  // False: cancel and end.
  virtual bool OnFinish();
  void Resume() override;
  // The XOR feedback; the base draws the selection window.
  virtual void DrawFeedback();
  void RedrawAfterPaint() override;
  void Activate() override;
  void OnCommandInput(UINT command, LPCSTR text) override;
  void OnTimer() override;
  virtual void LocalUndo();
  virtual void OnSelectionDone();
  void UpdateHover() override;
  virtual void AddContextMenuItems();

  // What the window calls besides the slots.

  void End() override;
  void DispatchChar(UINT character) override;
  void FreeSnapArrays() override;
  void UpdateLayerCombo() override;
  void ErasePickWindow() override;
  void EndPickWindow() override;
  void SnapPoint(bool showCursor) override;
  void OnMouseMove(const Point2D& point) override;
  void OnLButtonDown(Point2D& point) override;
  bool Finish(bool fromMenu) override;
  // The menu of the right or middle button: the object under the mouse is selected (with its chain), then the
  // menu offers the command's first item, the general items (no object, a slab or a hatch), the object's items
  // and the command's own, and opens at the mouse.
  void ShowContextMenu() override;
  // The items of the object's kind, after a separator.
  void AddObjectMenuItems(CDrawObject* object);
  // The kind's display name, or the object's own name when it has one, with the object's details, in the status
  // bar's first pane.
  void ShowHoverInfo(CDrawObject* object) override;

  // Words and keys

  // Word n (0-based, blank-separated) of the text, or of the command name when the text is null; empty when there
  // are fewer words.
  std::string GetNameWord(int n, LPCSTR text = nullptr) const;
  void OnShortcutKey(UINT character);

  // Temporary point records: node-snap targets the command adds.
  void AddTempRecord(double x, double y);
  void ClearTempRecords();

  // Kinds and layers

  // True for every object when the layer kind is 0, else when the object's design kind is the layer kind.
  bool AcceptsKind(const CDrawObject* object) const override;
  bool IsNodeCommand() const override { return m_layerKind == 1; }
  // The layer of the command's layer kind is selected in every "Aktif Katman" combo.
  void SetActiveLayer(LPCSTR name);

  // Picking

  // Enters pick mode for the kinds given (none: every kind).
  void SetPickKinds(std::initializer_list<int32_t> kinds);
  void PickClick();
  // True when the object was taken or kept.
  bool SelectWithChain(CDrawObject* object, bool withChain);
  void SelectFoundationChain(CDrawObject* foundation, bool select);
  // The other spans of the beam's or strip foundation's chain, both ways from it, selected or deselected.
  void TakeChain(CDrawObject* member, bool select);
  void CollectSelection();
  void RedrawFeedback(bool when) {
    if (when) DrawFeedback();
  }
  // True when the point moved to the crossing of the object with another.
  bool SnapToIntersection(CDrawObject* object, const Point2D& point);

  CDrawingWnd* GetWindow() const { return m_window; }
  CLinkedList* GetSelection() const { return m_selection; }
  int32_t GetPickKindCount() const { return m_pickKindCount; }
  int32_t GetSnapCandidateCount() const { return static_cast<int32_t>(m_snapObjects.size()); }

  // Fields beyond the window's view of the command.

  int32_t m_pickKinds[MAX_PICK_KINDS] = {};
  int32_t m_pickKindCount = 0;
  CLinkedList* m_selection;    // owned; its items are not
  CLinkedList* m_tempRecords;  // owned with its Point2D records
  CDrawingWnd* m_window;
  // The objects used by object snaps so far (no duplicates), and the node each one gave.
  std::vector<CDrawObject*> m_snapObjects;
  std::vector<CNode*> m_snapNodes;

 private:
  // Adds the hover object to the snap candidates and moves the point to the snap result node.
  void TakeObjectSnap(Point2D& point);
  // Selects (appends) or deselects (removes) one object of the command's list.
  void Take(CDrawObject* object, bool select);
};

// Distance from the point to the nearest end point of the segments (TaggedSegment records), which goes into
// `nearest`; 1.7e200 for an empty list.
double NearestSegmentEndPoint(const Point2D& point, Point2D& nearest, CLinkedList* segments);
