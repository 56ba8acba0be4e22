// "Kütüphane Ayarları": the groups of the KTP index files, six wire-frame previews of a group's elements, the chosen
// element turned with four arrow buttons, and the sizes, elevation, angle, colour and texture of the next block.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drafting/LibraryElement.h"
#include "foundation/CameraRecord.h"
#include "foundation/GeometryRecords.h"
#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/NumericEdit.h"
#include "ui/TextureButton.h"

// One KTP index file of the "KTP" folder: a title and the names of its element files.
struct CKtpGroup {
  std::string fileName;  // as found, upper-cased
  std::string title;     // eleven blanks when the file could not be read; the file name when a header line is wrong
  int32_t elementCount = -1;
  std::vector<std::string> elementNames;  // upper-cased, each at most LIBRARY_NAME_SIZE - 1 characters
};

// The number of element names of the index file in the program folder's "ktp" folder, or -1 after the message of
// what is wrong ("Dosya problemi...(KTP)", "(TANIMLAMA)" or "(ELEMANLAR)").
int32_t CountKtpElements(LPCSTR fileName, const std::string& programFolder);
// Every index file of the program folder's "ktp" folder, or none after "Dosya problemi...(KTP)".
std::vector<CKtpGroup> LoadKtpIndex();
// A fresh element read from the "KTP" folder (not the application's cache) and given its names; null when it cannot
// be read.
std::unique_ptr<CLibraryElement> LoadLibraryElementFresh(const std::string& fileName, const std::string& groupName);

// An owner-drawn button showing one element: elements with faces as a perspective wire frame from their camera,
// others in plan, fitted into the button.
class CLibraryPreviewCell : public CButton {
 public:
  CLibraryPreviewCell();
  ~CLibraryPreviewCell() override;

  // Subclasses the dialog's item; pen colour 500, step 5 degrees, camera (1, 0, 0), the highlight frame on.
  void Attach(CWnd* dialog, int id, bool frame = true);
  using CWnd::Attach;
  // Takes the element (null: none) and fits it, looking from twice its size in x and z and minus its size in y.
  void SetElement(std::unique_ptr<CLibraryElement> element);
  const CLibraryElement* GetElement() const { return m_element.get(); }
  void Highlight();
  void Unhighlight();
  // The projected wire frame of the camera, fitted when the re-fit flag is set.
  void BuildProjection();
  double FitScale() const;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  bool m_frame = true;
  double m_step = 0.0872664626;  // 5 degrees
  CameraRecord m_camera{1, 0, 0};
  int32_t m_width = 0;  // client size less 6
  int32_t m_height = 0;
  int32_t m_penColor = 500;
  double m_extentX = 0;
  double m_extentY = 0;
  double m_fitScale = 1;
  bool m_highlighted = false;
  bool m_refit = true;
  std::vector<Segment2D> m_segments;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void DrawFrame(HDC dc) const;

  std::unique_ptr<CLibraryElement> m_element;
};

// A push button that tells its dialog when the left button goes down on it (code 400) and up (401).
class CLibraryArrowButton : public CButton {
 public:
  static constexpr UINT PRESSED = 400;
  static constexpr UINT RELEASED = 401;

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CLibrarySettingsDlg : public CBaseDialog {
 public:
  static constexpr int CELL_COUNT = 6;
  static constexpr UINT_PTR TIMER_ID = 5000;

  // Reads the group table (its messages come now).
  explicit CLibrarySettingsDlg(CWnd* parent);
  ~CLibrarySettingsDlg() override;

  BOOL OnInitDialog() override;
  // Without a chosen element it cancels; otherwise the sizes become scales of the element's own size.
  void OnOK() override;
  void OnCancel() override;

  const std::vector<CKtpGroup>& GetGroups() const { return m_groups; }
  int32_t GetCurrentGroup() const { return m_currentGroup; }
  int32_t GetFirstShown() const { return m_firstShown; }
  int32_t GetChosen() const { return m_chosen; }
  const CLibraryPreviewCell& GetCell(int i) const { return m_cells[i]; }
  const CLibraryPreviewCell& GetChosenCell() const { return m_chosenCell; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnGroupChanged();
  afx_msg void OnCell(UINT id);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  // Reads the chosen element of the current group afresh into the seventh cell and fills the edits; with the
  // settings' scales the size edits show scale times the element's size, else its own size.
  void SelectElement(bool useSettings);
  void ReloadCells();
  void HighlightOnly(int cell);
  // The scroll range of the current group's rows.
  void SetScrollRange();
  void StopTimer();

  std::vector<CKtpGroup> m_groups;
  int32_t m_currentGroup = 0;
  int32_t m_firstShown = 0;
  int32_t m_chosen = 0;
  bool m_rotating = false;
  int32_t m_direction = -1;  // 1 up, 2 down, 3 left, 4 right
  UINT_PTR m_timer = 0;

  CNumericEdit m_sizeX, m_sizeY, m_sizeZ, m_ownX, m_ownY, m_ownZ, m_elevation, m_angle;
  CColorButton m_colour;
  CTextureButton m_texture;
  CLibraryPreviewCell m_chosenCell;
  CLibraryPreviewCell m_cells[CELL_COUNT];
  CLibraryArrowButton m_arrows[4];
};
