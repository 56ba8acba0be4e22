// The surface texture dialog "Yüzey Dokuları": the textures of the texture table six at a time, the chosen one with
// its description, size and width on the surface, which it edits.
#pragma once

#include <string>
#include <vector>

#include "render/TextureTable.h"
#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"
#include "ui/TextureButton.h"

inline constexpr int32_t TEXTURE_CELLS = 6;

class CTextureDlg : public CBaseDialog {
 public:
  // Starts at the texture `name` (null for none).
  CTextureDlg(CWnd* owner, LPCSTR name);
  ~CTextureDlg() override;

  // The texture chosen, after OK.
  void GetTextureName(char* name, size_t size) const;
  const std::string& GetTextureName() const { return m_current; }

  BOOL OnInitDialog() override;
  void OnOK() override;

  // For tests: the entries listed and the first shown.
  const std::vector<TextureTableEntry>& GetEntries() const { return m_entries; }
  int32_t GetFirstShown() const { return m_first; }
  // Cell 0 is the grid's first (control 112), cell 5 its last (control 107).
  const CTextureButton& GetCell(int32_t index) const { return m_cells[index]; }

 protected:
  afx_msg void OnCellClicked(UINT id);
  afx_msg void OnWidthChanged();
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()

 private:
  // Stores the width typed for the current entry in the table, then shows the entry of the current name.
  void ShowCurrent();
  // The width typed for the current entry goes into the table; message 143 when it cannot be written.
  void StoreCurrentWidth();
  // The cells show the entries from the first shown on.
  void FillCells();
  void EnableWidth();

  std::string m_current;
  CTextureButton m_cells[TEXTURE_CELLS];
  CTextureButton m_active;
  CNumericEdit m_width;
  std::vector<TextureTableEntry> m_entries;
  int32_t m_first = 0;
  int32_t m_currentEntry = -1;
  BYTE m_widthEdited = 0;
  std::string m_programFolder;
};
