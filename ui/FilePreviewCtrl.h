// The picture pane of the file dialog with preview: a bitmap file fitted to the pane, a rendered project drawn as it
// was made, or a white frame with a cross when there is nothing to show.
#pragma once

#include <memory>

#include "platform/framework.h"
#include "platform/win32.h"

struct ProjectPreviewRecord;

// The picture the pane holds. Its class, the device-independent bitmap CDib, lives in the drafting layer above this
// one, whose services make it (CDraftingServices::MakePreviewPicture); until they are installed the pane has no
// picture and shows the cross for every file.
class CPreviewPicture {
 public:
  virtual ~CPreviewPicture() = default;
  // Reads a BMP file in place of the picture held; false (no picture) when it cannot be read.
  virtual bool LoadFile(LPCSTR path) = 0;
  // Takes over a packed bitmap in a global block in place of the picture held.
  virtual void Attach(HGLOBAL block) = 0;
  virtual void Free() = 0;
  virtual bool HasBitmap() const = 0;
  virtual void Draw(HDC dc, int x, int y) const = 0;
  virtual void DrawFit(HDC dc, int x, int y, int w, int h) const = 0;
};

class CFilePreviewCtrl : public CStatic {
 public:
  CFilePreviewCtrl();
  ~CFilePreviewCtrl() override;
  CFilePreviewCtrl(const CFilePreviewCtrl&) = delete;
  CFilePreviewCtrl& operator=(const CFilePreviewCtrl&) = delete;

  // True when the path's extension is exactly "bmp" (lower case): the file is loaded and shown fitted, or the cross
  // when it gave no picture. Any other path: the cross and false.
  bool ShowBitmapFile(LPCSTR path);
  // True when the extension is exactly "prj" and the project renders at the pane's client size: the rendering
  // becomes the picture, drawn unscaled, and the record receives the project's name. Otherwise the cross and false.
  bool ShowProjectFile(LPCSTR path, ProjectPreviewRecord& record);
  // As ShowProjectFile for a block file (extension exactly "blk"); the rendering also comes back through `picture`
  // (null when there is none), which stays the pane's.
  bool ShowBlockFile(LPCSTR path, HGLOBAL* picture);
  // The white frame with the cross.
  void DrawEmpty();
  // White inside the frame, then the picture (show) or the cross (not show).
  void Paint(bool show);
  // The picture when there is one, else the cross.
  void Redraw();
  // Lets go of the picture; the pane shows nothing until it is painted again.
  void FreePicture();

  bool HasPicture() const { return m_picture && m_picture->HasBitmap(); }
  bool IsFitMode() const { return m_fitMode != 0; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  // The pane's picture, made on first need so that a maker installed after the pane was built still counts.
  CPreviewPicture* Picture();

  std::unique_ptr<CPreviewPicture> m_picture;
  // 1 after a bitmap file (drawn fitted), 0 after a rendering (drawn as made).
  BYTE m_fitMode = 0;
};
