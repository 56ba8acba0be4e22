// Windows for the drag-and-drop tests: a source window that drags on a press, and drop targets that record calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"

namespace dragdrop_test {

// The format the tests drag; another one that no target asks for.
inline CLIPFORMAT TestFormat() { return static_cast<CLIPFORMAT>(::RegisterClipboardFormat("OrvTestPayload")); }
inline CLIPFORMAT OtherFormat() { return static_cast<CLIPFORMAT>(::RegisterClipboardFormat("OrvOtherPayload")); }

// A block holding the bytes of a text, as the source caches it.
HGLOBAL BlockOf(const std::string& bytes);
std::string BytesOf(HGLOBAL block);

// A drop source that records what the drag loop asks and shows.
class CRecordingDropSource : public COleDropSource {
 public:
  SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
  SCODE GiveFeedback(DROPEFFECT dropEffect) override;
  std::vector<DROPEFFECT> feedback;  // every effect given
  std::vector<HCURSOR> cursors;      // the cursor at each continue query
  int queries = 0;
};

// A top-level window whose left or right press drags `payload` in `format` with the allowed effects.
class CSourceWnd : public CWnd {
 public:
  BOOL CreateAt(int x, int y, int cx, int cy);
  CLIPFORMAT format = TestFormat();
  std::string payload = "kolon S101";
  DROPEFFECT allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  COleDropSource* source = nullptr;  // the default source when null
  int drags = 0;
  DROPEFFECT result = 0xDEAD;
  DROPEFFECT rightResult = 0xDEAD;  // of a drag with the right button

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// A drop target that takes TestFormat: copy while Ctrl is held, else move.
class CRecordingTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  void OnDragLeave(CWnd* pWnd) override;
  BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

  CLIPFORMAT accepts = TestFormat();
  int enters = 0, overs = 0, answers = 0, leaves = 0, drops = 0;
  DWORD lastKeys = 0;
  CPoint lastPoint{-1, -1};
  DROPEFFECT dropEffect = 0xDEAD;
  std::string dropped;
  // Runs inside OnDragEnter and OnDragOver with the answer's number (from 1), for tests that change the world
  // under the drag.
  std::function<void(int)> onAnswer;

 private:
  DROPEFFECT Answer(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
};

// A top-level window registered as a drop target; it deletes itself when destroyed if told so.
class CTargetWnd : public CWnd {
 public:
  BOOL CreateAt(int x, int y, int cx, int cy);
  CRecordingTarget target;
  bool deleteOnDestroy = false;

 protected:
  void PostNcDestroy() override;
  afx_msg LRESULT OnSelfDestroy(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

// Posted to a target window to destroy it.
constexpr UINT kSelfDestroy = WM_USER + 40;

class DragDropTest : public orv::testing::WindowTest {
 protected:
  void TearDown() override;
  // Queues a press at `from`, moves in `steps` to `to` and (unless told not to) the release there; screen points.
  static void QueueDrag(POINT from, POINT to, int steps = 4, bool release = true);
  static POINT ScreenOf(const CWnd& wnd, POINT client);
};

}  // namespace dragdrop_test
