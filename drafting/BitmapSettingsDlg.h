// "Bitmap Ayarları": the file, width and height of new bitmap objects, with a preview of the chosen picture and
// the height kept in the picture's proportions to the width.
#pragma once

#include <memory>

#include "drafting/BitmapObject.h"
#include "drafting/Dib.h"
#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

// The owner-drawn button that shows a BMP file fitted into it; the dialog opens the file chooser on its click.
class CBitmapPreviewButton : public CButton {
 public:
  CBitmapPreviewButton();
  ~CBitmapPreviewButton() override;

  // Keeps the first BITMAP_PATH_SIZE - 1 characters; the picture is read when the file is there, and the button
  // is repainted.
  void SetPath(LPCSTR path);
  LPCSTR GetPath() const { return m_path; }
  // Null when no file was found; a file that is no picture gives one whose load failed.
  const CDib* GetPicture() const { return m_picture.get(); }
  // Whether a picture with a size is shown, the one the height can follow.
  bool HasPicture() const;

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  char m_path[BITMAP_PATH_SIZE] = {};
  std::unique_ptr<CDib> m_picture;
};

// Edits the bitmap part of the object settings; the keep-ratio flag is written the moment the box changes.
class CBitmapSettingsDlg : public CBaseDialog {
 public:
  explicit CBitmapSettingsDlg(CWnd* parent);
  ~CBitmapSettingsDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  const CBitmapPreviewButton& GetPreview() const { return m_preview; }

 protected:
  afx_msg void OnPreviewClicked();
  afx_msg void OnKeepRatioClicked();
  afx_msg void OnWidthChanged();
  DECLARE_MESSAGE_MAP()

 private:
  // The height field at the picture's proportions to the width field; left alone without a picture or while the
  // width reads as zero, which would give a picture of no height.
  void FollowWidth();

  CBitmapPreviewButton m_preview;
  CNumericEdit m_width;
  CNumericEdit m_height;
};
