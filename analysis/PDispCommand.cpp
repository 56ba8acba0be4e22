// "PDISP": the displacements and rotation of a clicked plan point under every lateral load case of the last frame
// analysis, from the floor's rigid-body displacements.
#include "analysis/PDispCommand.h"

#include <iterator>
#include <string>

#include "foundation/TextUtils.h"
#include "model/Story.h"
#include "resources/analysis.h"
#include "shell/DrawingWnd.h"
#include "structure/LoadCases.h"

namespace {

constexpr int32_t kPointCursor = 24100;
constexpr double kCentimetresPerMetre = 100.0;
// "%f" of the largest double takes over 300 characters.
constexpr size_t kNumberSize = 512;

struct Column {
  const char* title;
  double fraction;  // of the list's width; the last takes the rest
};
constexpr Column kColumns[] = {
    {"YÜKLEME", 0.15}, {"X Öteleme (cm)", 0.283}, {"Y Öteleme (cm)", 0.283}, {"Dönme (rad)", 0}};

std::string Trimmed(double value) {
  char text[kNumberSize];
  // A product with a zero factor may be -0, which would show as "-0".
  FormatDoubleTrimmed(text, "%f", value + 0.0);
  return text;
}

}  // namespace

// The table

CPointDisplacementDlg::CPointDisplacementDlg(CWnd* parent, const CStory* story, double x, double y)
    : CBaseDialog(parent, IDD_POINT_DISPLACEMENT), m_story(story), m_x(x), m_y(y) {}

BOOL CPointDisplacementDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_list.SubclassDlgItem(IDC_PD_LIST, this);
  RECT client;
  m_list.GetClientRect(&client);
  const int width = client.right - client.left;
  int used = 0;
  for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
    const bool last = i + 1 == static_cast<int>(std::size(kColumns));
    const int columnWidth = last ? width - used : static_cast<int>(width * kColumns[i].fraction);
    used += columnWidth;
    m_list.InsertColumn(i, kColumns[i].title, LVCFMT_CENTER, columnWidth);
  }
  const std::string title = "X = " + Trimmed(m_x) + ", Y = " + Trimmed(m_y);
  SetWindowText(title.c_str());
  int row = 0;
  for (int32_t caseNumber = 1; caseNumber <= STORY_DISPLACEMENT_CASES; ++caseNumber) {
    if (!IsCaseShown(caseNumber)) continue;
    char name[8] = {};
    LoadCaseName(caseNumber - 1, name);
    double dx = 0, dy = 0, rotation = 0;
    if (m_story) m_story->GetPointDisplacement(caseNumber - 1, m_x, m_y, &dx, &dy, &rotation);
    m_list.InsertItem(row, name);
    m_list.SetItemText(row, 1, Trimmed(dx * kCentimetresPerMetre).c_str());
    m_list.SetItemText(row, 2, Trimmed(dy * kCentimetresPerMetre).c_str());
    m_list.SetItemText(row, 3, Trimmed(rotation).c_str());
    ++row;
  }
  return TRUE;
}

// The command

CPDispCommand::CPDispCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = kPointCursor;
  m_objectSnap = 1;
  m_nodeSnap = 1;
}

void CPDispCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_POINT_DISPLACEMENT);
  m_pointCount = 1;
}

void CPDispCommand::OnNextPoint() {
  m_firstPoint = m_currentPoint;
  if (!m_window) return;
  CPointDisplacementDlg dialog(m_window, m_window->GetOwnerStory(), m_firstPoint.x, m_firstPoint.y);
  DoModalRefocus(dialog);
}
