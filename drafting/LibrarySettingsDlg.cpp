// "Kütüphane Ayarları": the groups of the KTP index files, six wire-frame previews of a group's elements, the chosen
// element turned with four arrow buttons, and the sizes, elevation, angle, colour and texture of the next block.
#include "drafting/LibrarySettingsDlg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "foundation/ArcGeometry.h"
#include "foundation/ShellServices.h"
#include "foundation/TextUtils.h"
#include "foundation/TransformMatrix.h"
#include "foundation/ViewMatrix.h"
#include "model/ObjectSettings.h"
#include "model/OutputState.h"
#include "resources/drafting.h"
#include "ui/DialogItems.h"

namespace {

// Index files are read a line of at most 98 characters at a time.
constexpr int kLineSize = 99;
constexpr char kBlankTitle[] = "           ";  // eleven blanks: a group whose file could not be read
constexpr double kPi = 3.1415926536;
constexpr double kTwoPi = 6.2831853072;

// Converts in place under the ANSI code page. Group and element names are kept in capitals because
// OnInitDialog compares them, case and all, with the names OnOK stored earlier.
std::string UpperCased(std::string text) {
  if (!text.empty()) CharUpperA(text.data());
  return text;
}

std::string KtpPath(const std::string& programFolder, const std::string& fileName) {
  return programFolder + "\\ktp\\" + fileName;
}

// The buffer is emptied first, so a failed read leaves an empty string and not the previous line.
// The newline stays in the buffer, and the header comparisons count on it. A longer line is not
// skipped: its rest comes back at the next call.
bool ReadLine(FILE* file, char (&line)[kLineSize]) {
  line[0] = '\0';
  return std::fgets(line, kLineSize, file) != nullptr;
}

// The next white-space separated word, cut to a library name's field; false at the end of the file.
bool ReadName(FILE* file, std::string& word) {
  word.clear();
  // An int, so that EOF stays distinct from the byte 255. fgetc gives characters as non-negative
  // values, which isspace requires.
  int c = 0;
  while ((c = std::fgetc(file)) != EOF && std::isspace(c)) {
  }
  if (c == EOF) return false;
  // The skipping loop has already read the word's first character, so it is stored before the next
  // read. A last word ended by the end of the file still counts, and EOF is then reported by the
  // next call.
  do {
    // Characters beyond the 127th are read but dropped, so the tail of a long name is not taken
    // for another word.
    if (word.size() < static_cast<size_t>(LIBRARY_NAME_SIZE - 1)) word.push_back(static_cast<char>(c));
  } while ((c = std::fgetc(file)) != EOF && !std::isspace(c));
  return true;
}

void Problem(const char* what) {
  const std::string text = std::string("Dosya problemi...(") + what + ")";
  ShowMessageText(text.c_str(), MB_OK | MB_ICONINFORMATION);
}

COLORREF PaletteColour(int32_t index) {
  if (index < 0 || index >= COLOUR_COUNT) index = 0;
  return g_screenColours[static_cast<size_t>(index)];
}

// Angles outside 0 ... pi (polar) and 0 ... 2 pi (azimuth) brought back; past a pole the view flips over.
void NormaliseCamera(CameraRecord& camera) {
  // The limits are pi and 2 pi plus a small slack, so rounding at a pole does not flip the view. A
  // polar angle of 3.2 becomes about 0.0584 and the azimuth gains pi. One call corrects by one
  // step at most, which is enough for OnTimer's small turns.
  if (camera.polar > 3.1415930677592656) {
    camera.polar -= kPi;
    camera.azimuth += kPi;
  } else if (camera.polar < -1e-7) {
    camera.polar += kPi;
    camera.azimuth += kPi;
  }
  // Tested after the polar angle, because a flip has just added pi: an azimuth of 4 becomes 7.1416
  // there and 0.8584 here.
  if (camera.azimuth > 6.283186035518531) {
    camera.azimuth -= kTwoPi;
  } else if (camera.azimuth < -1e-7) {
    camera.azimuth += kTwoPi;
  }
}

// Device co-ordinates as GDI takes them; a point the projection sent far away stays on the line it lies on.
int Pixel(double v) {
  // std::clamp would let a NaN through, and converting a NaN or a value outside the range of int
  // is undefined, so both cases are dealt with before the cast.
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -1e6, 1e6));
}

// The library settings' texts need not end within their bytes.
template <size_t N>
std::string SettingsText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

// The index files

int32_t CountKtpElements(LPCSTR fileName, const std::string& programFolder) {
  // A null name takes the same path as a file that cannot be opened. The result -1 means an
  // unreadable index, while 0 is a valid index without elements.
  FILE* file = fileName ? OpenStdioFile(KtpPath(programFolder, fileName).c_str(), "r") : nullptr;
  if (!file) {
    Problem("KTP");
    return -1;
  }
  char line[kLineSize];
  const char* wrong = nullptr;
  // The file's order is fixed: this header, one title line, the second header, then the names. The
  // newline is part of the comparison, so a header that ends the file without one does not match.
  if (!ReadLine(file, line) || std::strcmp(line, "[TANIMLAMA]\n") != 0) {
    wrong = "TANIMLAMA";
  } else {
    // The title is read merely to move past it; LoadKtpIndex opens the file again to get it.
    ReadLine(file, line);
    if (!ReadLine(file, line) || std::strcmp(line, "[ELEMANLAR]\n") != 0) wrong = "ELEMANLAR";
  }
  if (wrong) {
    std::fclose(file);
    Problem(wrong);
    return -1;
  }
  // Names are counted as words separated by white space, with the same reader that LoadKtpIndex
  // uses, so both passes split the file alike.
  int32_t count = 0;
  std::string word;
  while (ReadName(file, word) && count < INT32_MAX) ++count;
  std::fclose(file);
  return count;
}

// Works in two passes: the folder search collects the file names, then each index is counted and
// opened again for its title and element names. A faulty index reports its problem but keeps its
// place among the groups.
std::vector<CKtpGroup> LoadKtpIndex() {
  const std::string folder = ShellServices().ProgramFolder();
  std::vector<CKtpGroup> groups;
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA((folder + "\\ktp\\*.ktp").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      // In a do loop, continue jumps to the condition, so FindNextFileA still moves on to the next
      // entry.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      CKtpGroup group;
      group.fileName = UpperCased(found.cFileName);
      groups.push_back(std::move(group));
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  if (groups.empty()) {
    Problem("KTP");
    return groups;
  }
  for (CKtpGroup& group : groups) {
    const int32_t count = CountKtpElements(group.fileName.c_str(), folder);
    group.elementCount = count;
    if (count < 0) {
      // CountKtpElements has already shown the message. The count stays -1 with no names, so loops
      // bounded by it do nothing, and SetScrollRange raises it to 0.
      group.title = kBlankTitle;
      continue;
    }
    FILE* file = OpenStdioFile(KtpPath(folder, group.fileName).c_str(), "r");
    if (!file) {
      Problem("KTP");
      group.title = group.fileName;
      group.elementCount = 0;
      continue;
    }
    char line[kLineSize];
    if (!ReadLine(file, line) || std::strcmp(line, "[TANIMLAMA]\n") != 0) {
      Problem("TANIMLAMA");
      // The file name stands in for the title so that the group can still be told apart in the
      // list. No names are read, so the count set below becomes 0.
      group.title = group.fileName;
    } else {
      ReadLine(file, line);
      const size_t length = std::strlen(line);
      if (length > 0) line[length - 1] = '\0';  // the line end
      group.title = UpperCased(line);
      if (!ReadLine(file, line) || std::strcmp(line, "[ELEMANLAR]\n") != 0) {
        Problem("ELEMANLAR");
        group.title = group.fileName;
      } else {
        std::string word;
        for (int32_t i = 0; i < count && ReadName(file, word); ++i) group.elementNames.push_back(UpperCased(word));
      }
    }
    std::fclose(file);
    // Only the names read can be shown: a file changed since it was counted offers no more than it holds.
    group.elementCount = static_cast<int32_t>(group.elementNames.size());
  }
  return groups;
}

// Each call reads the file anew and hands over a separate element, so the chosen cell and the
// small previews never share one. Null means the file could not be loaded. The two names are set
// after Load because OnOK later copies them from the element into the settings.
std::unique_ptr<CLibraryElement> LoadLibraryElementFresh(const std::string& fileName, const std::string& groupName) {
  auto element = std::make_unique<CLibraryElement>();
  const std::string path = ShellServices().ProgramFolder() + "\\KTP\\" + fileName;
  if (!element->Load(path.c_str())) return nullptr;
  element->SetFileName(fileName.c_str());
  element->SetGroupName(groupName.c_str());
  return element;
}

// The preview cell

BEGIN_MESSAGE_MAP(CLibraryPreviewCell, CButton)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CLibraryPreviewCell::CLibraryPreviewCell() = default;
CLibraryPreviewCell::~CLibraryPreviewCell() = default;

void CLibraryPreviewCell::Attach(CWnd* dialog, int id, bool frame) {
  SubclassDlgItem(static_cast<UINT>(id), dialog);
  m_penColor = 500;
  // Five degrees in radians, the turn OnTimer makes at each tick while an arrow is held.
  m_step = 0.0872664626;
  m_camera = CameraRecord{1, 0, 0};
  m_fitScale = 1;
  m_refit = true;
  m_frame = frame;
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  // Leaves 3 pixels free on either side, the same 3 that DrawItem adds to its origin: a client
  // area 100 wide gives a drawing width of 94.
  m_width = client.right - 6;
  m_height = client.bottom - 6;
}

// Pixels per unit at which the extents fit the cell in both directions, the smaller of the two
// ratios. In a cell of 94 by 94, extents of 2 by 1 give 47 and 94, so 47 is used. The extents must
// be unscaled when this is called.
double CLibraryPreviewCell::FitScale() const {
  // A flat or empty extent is replaced by a small length, to avoid a division by zero.
  const double ex = std::fabs(m_extentX) <= 1e-7 ? 1e-4 : m_extentX;
  const double ey = std::fabs(m_extentY) <= 1e-7 ? 1e-4 : m_extentY;
  const double byWidth = m_width / ex, byHeight = m_height / ey;
  return byHeight < byWidth - (std::fabs(byWidth) + 1) * 1e-7 ? byHeight : byWidth;
}

// Takes ownership of the element; null empties the cell. The scale is first found from the box,
// and that result stands for an element without faces. For one with faces, BuildProjection
// replaces it with the extents of the projected edges.
void CLibraryPreviewCell::SetElement(std::unique_ptr<CLibraryElement> element) {
  m_element = std::move(element);
  m_segments.clear();
  m_refit = true;
  if (!m_element) {
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return;
  }
  if (!m_hWnd) return;
  m_extentX = m_element->m_maxX;
  m_extentY = m_element->m_maxY;
  m_fitScale = FitScale();
  // From here on the extents are in pixels, as DrawItem needs them for centring.
  m_extentX *= m_fitScale;
  m_extentY *= m_fitScale;
  // The first view direction comes from the box, to the positive x, negative y and upper side. A
  // box of 1 by 1 by 1 gives (2, -1, 2): distance 3, polar angle acos(2/3), about 0.841, and
  // azimuth -0.4636, which NormaliseCamera turns into 5.8195.
  const double x = 2 * m_element->m_maxX, y = -m_element->m_maxY, z = 2 * m_element->m_maxZ;
  const double r = std::sqrt(x * x + y * y + z * z);
  m_camera.distance = r;
  m_camera.azimuth = std::atan2(y, x);
  // An element with a box of zero size would divide by zero here. The clamp keeps a ratio rounded
  // slightly past 1 inside the domain of acos.
  m_camera.polar = r > 1e-7 ? std::acos(std::clamp(z / r, -1.0, 1.0)) : 0;
  NormaliseCamera(m_camera);
  BuildProjection();
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Rebuilds the edges of the faces in pixels from the present camera. Elements without faces return
// at once and keep the scale and extents SetElement gave them. It does not repaint; the caller
// invalidates the cell.
void CLibraryPreviewCell::BuildProjection() {
  if (!m_element || m_element->m_faces.empty()) return;
  m_segments.clear();
  Matrix4 view{};
  SetIdentityMatrix4(view);
  Point3D camera{0, 0, 0};
  // A non-zero result is a failure. The old segments are already gone, so the cell then shows no
  // edges.
  if (BuildViewMatrix(m_camera, view) != 0 || SphericalToCartesian(m_camera, camera) != 0) return;
  // Half the camera's vector: the same direction from the origin, at half the distance.
  const Point3D eye{camera.x * 0.5, camera.y * 0.5, camera.z * 0.5};
  // Bit i hides the edge from corner i to the next one, the last edge closing back to corner 0. A
  // value of 5 hides edges 0-1 and 2-3.
  static constexpr int32_t kHidden[4] = {1, 2, 4, 8};
  for (const QuadRecord& face : m_element->m_faces) {
    Point2D projected[4];
    for (int i = 0; i < 4; ++i) {
      Point3D out{};
      ProjectPerspective(face.corners[i], eye, view, out);
      // The eye's x and y shift all the points alike, and the subtraction of the minima below
      // takes that shift out again.
      projected[i] = Point2D{out.x + eye.x, out.y + eye.y};
    }
    for (int i = 0; i < 4; ++i)
      if (!(face.hiddenEdges & kHidden[i])) m_segments.push_back(Segment2D{projected[i], projected[(i + 1) % 4]});
  }
  double minX = 1.7e200, minY = 1.7e200, maxX = -1.7e200, maxY = -1.7e200;
  for (const Segment2D& s : m_segments)
    for (const Point2D& p : {s.p1, s.p2}) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  // With all edges hidden the minima and maxima still hold their start values, which must not
  // reach the extents.
  if (m_segments.empty()) return;
  m_extentX = maxX - minX;
  m_extentY = maxY - minY;
  // While an arrow turns the element m_refit is false, so the scale stays and the drawing does not
  // swell and shrink from tick to tick.
  if (m_refit) m_fitScale = FitScale();
  m_extentX *= m_fitScale;
  m_extentY *= m_fitScale;
  // Moves the drawing so that its smallest x and y are 0 and scales it to pixels. y still points
  // up; DrawItem turns it over.
  for (Segment2D& s : m_segments)
    for (Point2D* p : {&s.p1, &s.p2}) *p = Point2D{(p->x - minX) * m_fitScale, (p->y - minY) * m_fitScale};
}

void CLibraryPreviewCell::DrawFrame(HDC dc) const {
  if (!m_frame || !m_hWnd) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // The colour of an unselected frame is the window colour that DrawItem fills the cell with, so
  // drawing the frame again also erases a highlight.
  HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(m_highlighted ? COLOR_ACTIVECAPTION : COLOR_WINDOW));
  HGDIOBJ old = ::SelectObject(dc, pen);
  ::MoveToEx(dc, client.left + 1, client.top + 1, nullptr);
  ::LineTo(dc, client.right - 2, client.top + 1);
  ::LineTo(dc, client.right - 2, client.bottom - 2);
  ::LineTo(dc, client.left + 1, client.bottom - 2);
  ::LineTo(dc, client.left + 1, client.top + 1);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

void CLibraryPreviewCell::Highlight() {
  if (m_highlighted) return;
  // Set before DrawFrame, which picks its colour from this flag. The frame is drawn directly,
  // without repainting the preview.
  m_highlighted = true;
  if (!m_hWnd) return;
  HDC dc = ::GetDC(m_hWnd);
  DrawFrame(dc);
  ::ReleaseDC(m_hWnd, dc);
}

void CLibraryPreviewCell::Unhighlight() {
  if (!m_highlighted) return;
  m_highlighted = false;
  if (!m_hWnd) return;
  HDC dc = ::GetDC(m_hWnd);
  DrawFrame(dc);
  ::ReleaseDC(m_hWnd, dc);
}

void CLibraryPreviewCell::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) return;
  HDC dc = item->hDC;
  ::FillRect(dc, &item->rcItem, ::GetSysColorBrush(COLOR_WINDOW));
  HPEN pen = ::CreatePen(PS_SOLID, 1, PaletteColour(m_penColor));
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  if (m_element) {
    // Centres the drawing within the margins: with a width of 94 and an extent of 60, ox is 17 + 3
    // = 20.
    const double ox = (m_width - m_extentX) / 2 + 3, oy = (m_height - m_extentY) / 2 + 3;
    // The pixel row of y = 0, the lower edge of the drawing. Rows grow downwards, so y is
    // subtracted: with oy 10 and an extent of 80, y = 0 falls on row 90 and y = 80 on row 10.
    const double top = oy + m_extentY;
    // An element with faces shows just their edges, already in pixels. Otherwise its arcs, lines
    // and circles are drawn as a plan, still in the element's units and therefore multiplied by
    // the scale.
    if (!m_element->m_faces.empty()) {
      for (const Segment2D& s : m_segments) {
        ::MoveToEx(dc, Pixel(ox + s.p1.x), Pixel(top - s.p1.y), nullptr);
        ::LineTo(dc, Pixel(ox + s.p2.x), Pixel(top - s.p2.y));
      }
    } else {
      const double f = m_fitScale;
      for (const LibraryArc& arc : m_element->m_arcs)
        DrawArcPolyline(dc, ox + f * arc.centre.x, top - f * arc.centre.y, f * arc.radius, arc.startAngle,
                        arc.endAngle);
      for (const LibraryLine& line : m_element->m_lines) {
        ::MoveToEx(dc, Pixel(ox + f * line.start.x), Pixel(top - f * line.start.y), nullptr);
        ::LineTo(dc, Pixel(ox + f * line.end.x), Pixel(top - f * line.end.y));
      }
      for (const LibraryCircle& circle : m_element->m_circles)
        DrawArcPolyline(dc, ox + f * circle.centre.x, top - f * circle.centre.y, f * circle.radius, 0, 360);
    }
  }
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);
  // Drawn last, so that the preview cannot cover the frame.
  DrawFrame(dc);
}

// The arrow buttons

BEGIN_MESSAGE_MAP(CLibraryArrowButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CLibraryArrowButton::OnLButtonDown(UINT flags, CPoint point) {
  // A push button reports its click after the release, which is too late for turning while it is
  // held. The press is therefore sent to the dialog as a notification code of its own, which
  // OnCommand picks up.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), PRESSED), reinterpret_cast<LPARAM>(m_hWnd));
  CButton::OnLButtonDown(flags, point);
}

void CLibraryArrowButton::OnLButtonUp(UINT flags, CPoint point) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), RELEASED), reinterpret_cast<LPARAM>(m_hWnd));
  CButton::OnLButtonUp(flags, point);
}

// The dialog

namespace {
// The colour the seventh cell last took, shared by every dialog so that a new one starts from the last choice.
int32_t g_lastColour = -1;
// The order matters: OnCommand stores the index plus 1 as the direction, and OnTimer's cases 1 to
// 4 stand for up, down, left and right.
constexpr int kArrowIds[4] = {IDC_LIBRARY_UP, IDC_LIBRARY_DOWN, IDC_LIBRARY_LEFT, IDC_LIBRARY_RIGHT};
}  // namespace

BEGIN_MESSAGE_MAP(CLibrarySettingsDlg, CBaseDialog)
ON_LBN_SELCHANGE(IDC_LIBRARY_GROUPS, OnGroupChanged)
ON_CONTROL_RANGE(BN_CLICKED, IDC_LIBRARY_CELL_FIRST, IDC_LIBRARY_CELL_LAST, OnCell)
ON_WM_VSCROLL()
ON_WM_TIMER()
END_MESSAGE_MAP()

CLibrarySettingsDlg::CLibrarySettingsDlg(CWnd* parent) : CBaseDialog(parent, IDD_LIBRARY_SETTINGS) {
  m_groups = LoadKtpIndex();
}

CLibrarySettingsDlg::~CLibrarySettingsDlg() = default;

BOOL CLibrarySettingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_sizeX.SubclassWithChars(this, IDC_LIBRARY_SIZE_X, "0123456789.");
  m_sizeY.SubclassWithChars(this, IDC_LIBRARY_SIZE_Y, "0123456789.");
  m_sizeZ.SubclassWithChars(this, IDC_LIBRARY_SIZE_Z, "0123456789.");
  m_ownX.SubclassWithChars(this, IDC_LIBRARY_OWN_X, "0123456789.");
  m_ownY.SubclassWithChars(this, IDC_LIBRARY_OWN_Y, "0123456789.");
  m_ownZ.SubclassWithChars(this, IDC_LIBRARY_OWN_Z, "0123456789.");
  // The elevation and the angle may be negative, so their fields accept a minus sign, unlike the
  // sizes.
  m_elevation.SubclassWithChars(this, IDC_LIBRARY_ELEVATION, "0123456789.-");
  m_angle.SubclassWithChars(this, IDC_LIBRARY_ANGLE, "0123456789.-");
  m_colour.Attach(this, IDC_LIBRARY_COLOUR);
  m_texture.Attach(this, IDC_LIBRARY_TEXTURE);
  m_chosenCell.Attach(this, IDC_LIBRARY_CHOSEN, false);
  for (int i = 0; i < 4; ++i) m_arrows[i].SubclassDlgItem(static_cast<UINT>(kArrowIds[i]), this);
  for (int i = 0; i < CELL_COUNT; ++i) m_cells[i].Attach(this, IDC_LIBRARY_CELL_FIRST + i);
  // Without settings the list is not filled and the timer is not started; OnOK then ends as a
  // cancel.
  if (!g_objectSettings) return TRUE;
  CLibrarySettings& settings = g_objectSettings->m_library;
  ::CheckDlgButton(m_hWnd, IDC_LIBRARY_CLOSED, settings.m_closedObject ? BST_CHECKED : BST_UNCHECKED);
  m_texture.SetTexture(SettingsText(settings.m_texture).c_str());

  const std::string groupName = SettingsText(settings.m_groupFile);
  // The first group is the fallback when the stored file name is no longer among the indexes. The
  // chosen element falls back to 0 in the same way.
  m_currentGroup = 0;
  for (size_t i = 0; i < m_groups.size(); ++i)
    if (m_groups[i].fileName == groupName) {
      m_currentGroup = static_cast<int32_t>(i);
      break;
    }
  if (!m_groups.empty()) {
    const CKtpGroup& group = m_groups[static_cast<size_t>(m_currentGroup)];
    SetScrollRange();
    for (const CKtpGroup& g : m_groups)
      ::SendDlgItemMessageA(m_hWnd, IDC_LIBRARY_GROUPS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g.title.c_str()));
    const std::string elementName = SettingsText(settings.m_elementFile);
    m_chosen = 0;
    for (size_t i = 0; i < group.elementNames.size(); ++i)
      if (group.elementNames[i] == elementName) {
        m_chosen = static_cast<int32_t>(i);
        break;
      }
    // The page starts at a multiple of the cell count: with six cells, element 8 lies on the page
    // starting at 6, in cell 2. The scroll bar counts pages, here 1.
    m_firstShown = m_chosen - m_chosen % CELL_COUNT;
    ::SetScrollPos(::GetDlgItem(m_hWnd, IDC_LIBRARY_SCROLL), SB_CTL, m_firstShown / CELL_COUNT, TRUE);
    HighlightOnly(m_chosen % CELL_COUNT);
    // Looked up by title over the whole list, so the rows need not be in the order of m_groups.
    const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_LIBRARY_GROUPS, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(group.title.c_str()));
    if (index != LB_ERR) ::SendDlgItemMessageA(m_hWnd, IDC_LIBRARY_GROUPS, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Must come before SelectElement, which takes the chosen cell's pen colour from this control.
    m_colour.SetColorIndex(settings.m_color);
    SelectElement(true);
    ReloadCells();
  }
  // Ten ticks a second serve both the colour check and the turning in OnTimer.
  m_timer = SetTimer(TIMER_ID, 100, nullptr);
  return TRUE;
}

void CLibrarySettingsDlg::SetScrollRange() {
  // Needs at least one group and a valid m_currentGroup. The range counts pages: with six cells,
  // 13 elements give positions 0 to 2.
  const CKtpGroup& group = m_groups[static_cast<size_t>(m_currentGroup)];
  ::SetScrollRange(::GetDlgItem(m_hWnd, IDC_LIBRARY_SCROLL), SB_CTL, 0, std::max(group.elementCount, 0) / CELL_COUNT,
                   TRUE);
}

// A number outside the cells clears the highlight everywhere, which OnVScroll uses when the chosen
// element is on another page.
void CLibrarySettingsDlg::HighlightOnly(int cell) {
  for (int i = 0; i < CELL_COUNT; ++i)
    if (i != cell) m_cells[i].Unhighlight();
  if (cell >= 0 && cell < CELL_COUNT) m_cells[cell].Highlight();
}

// Loads the chosen element into the large cell and fills the fields. With useSettings the sizes
// follow the stored factors; without it they are the element's own. Elevation and angle come from
// the settings either way. If nothing can be loaded, the cell is emptied and the fields show 0.
void CLibrarySettingsDlg::SelectElement(bool useSettings) {
  std::unique_ptr<CLibraryElement> element;
  if (m_currentGroup >= 0 && static_cast<size_t>(m_currentGroup) < m_groups.size()) {
    const CKtpGroup& group = m_groups[static_cast<size_t>(m_currentGroup)];
    if (m_chosen >= 0 && static_cast<size_t>(m_chosen) < group.elementNames.size())
      element = LoadLibraryElementFresh(group.elementNames[static_cast<size_t>(m_chosen)], group.fileName);
  }
  m_chosenCell.SetElement(nullptr);
  SetDlgItemString(this, IDC_LIBRARY_TITLE, "");
  if (!element) {
    for (int id : {IDC_LIBRARY_OWN_X, IDC_LIBRARY_OWN_Y, IDC_LIBRARY_OWN_Z, IDC_LIBRARY_ELEVATION, IDC_LIBRARY_ANGLE,
                   IDC_LIBRARY_SIZE_X, IDC_LIBRARY_SIZE_Y, IDC_LIBRARY_SIZE_Z})
      SetDlgItemDouble(this, id, 0);
    return;
  }
  const CLibrarySettings& settings = g_objectSettings->m_library;
  const double x = element->m_maxX, y = element->m_maxY, z = element->m_maxZ;
  SetDlgItemDouble(this, IDC_LIBRARY_OWN_X, x);
  SetDlgItemDouble(this, IDC_LIBRARY_OWN_Y, y);
  SetDlgItemDouble(this, IDC_LIBRARY_OWN_Z, z);
  SetDlgItemDouble(this, IDC_LIBRARY_ELEVATION, settings.m_elevation);
  SetDlgItemDouble(this, IDC_LIBRARY_ANGLE, settings.m_angle);
  // Copied before the move below, after which element no longer points to anything.
  const std::string title = element->m_title;
  m_chosenCell.SetElement(std::move(element));
  m_chosenCell.m_penColor = m_colour.GetColorIndex();
  m_chosenCell.Invalidate();
  SetDlgItemString(this, IDC_LIBRARY_TITLE, title.c_str());
  // The settings hold factors, the fields show sizes: a width of 0.6 with a factor of 1.5 shows
  // 0.9, and OnOK divides 0.9 by 0.6 to get 1.5 back.
  SetDlgItemDouble(this, IDC_LIBRARY_SIZE_X, useSettings ? settings.m_scaleX * x : x);
  SetDlgItemDouble(this, IDC_LIBRARY_SIZE_Y, useSettings ? settings.m_scaleY * y : y);
  SetDlgItemDouble(this, IDC_LIBRARY_SIZE_Z, useSettings ? settings.m_scaleZ * z : z);
}

void CLibrarySettingsDlg::ReloadCells() {
  // Emptied first, so that cells beyond the group's last element do not keep previews of the
  // former page.
  for (CLibraryPreviewCell& cell : m_cells) cell.SetElement(nullptr);
  if (m_groups.empty()) return;
  const CKtpGroup& group = m_groups[static_cast<size_t>(m_currentGroup)];
  for (int i = 0; i < CELL_COUNT && m_firstShown + i < group.elementCount; ++i)
    m_cells[i].SetElement(
        LoadLibraryElementFresh(group.elementNames[static_cast<size_t>(m_firstShown + i)], group.fileName));
}

void CLibrarySettingsDlg::OnGroupChanged() {
  if (m_groups.empty()) return;
  HWND list = ::GetDlgItem(m_hWnd, IDC_LIBRARY_GROUPS);
  const LRESULT selected = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
  std::string text;
  if (selected != LB_ERR) {
    const LRESULT length = ::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0);
    // LB_GETTEXTLEN leaves out the terminating NUL that LB_GETTEXT writes, hence the extra byte.
    // The resize below then cuts the string at that NUL.
    text.assign(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
  }
  // The row is matched to its group by title, as in OnInitDialog; the first group is used if none
  // matches.
  m_currentGroup = 0;
  for (size_t i = 0; i < m_groups.size(); ++i)
    if (m_groups[i].title == text) {
      m_currentGroup = static_cast<int32_t>(i);
      break;
    }
  m_firstShown = 0;
  m_chosen = 0;
  ::SetScrollPos(::GetDlgItem(m_hWnd, IDC_LIBRARY_SCROLL), SB_CTL, 0, TRUE);
  SetScrollRange();
  if (m_groups[static_cast<size_t>(m_currentGroup)].elementCount > 0) HighlightOnly(0);
  ReloadCells();
  SelectElement(false);
}

void CLibrarySettingsDlg::OnCell(UINT id) {
  const int k = static_cast<int>(id) - IDC_LIBRARY_CELL_FIRST;
  if (m_groups.empty() || k < 0 || k >= CELL_COUNT) return;
  // Clicks on an empty cell of the last page change nothing.
  if (m_firstShown + k >= m_groups[static_cast<size_t>(m_currentGroup)].elementCount) return;
  HighlightOnly(k);
  m_chosen = m_firstShown + k;
  SelectElement(false);
}

void CLibrarySettingsDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  OnVScrollStep(this, code, position, bar);
  if (m_groups.empty()) return;
  // Read back from the scroll bar after the step, not taken from the position argument. The bar
  // counts pages, so it is multiplied up to the index of the first element shown.
  const int first = ::GetScrollPos(::GetDlgItem(m_hWnd, IDC_LIBRARY_SCROLL), SB_CTL) * CELL_COUNT;
  // Scroll messages that leave the page as it is return here, without loading the element files
  // again.
  if (first == m_firstShown) return;
  m_firstShown = first;
  // Turning pages keeps the choice: with element 8 chosen, the page from 6 highlights cell 2,
  // while the page from 12 gives -4 and highlights none.
  HighlightOnly(m_chosen - m_firstShown);
  ReloadCells();
}

BOOL CLibrarySettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // The arrows' two codes are handled before the message map sees them. Here just the state
  // changes; the turning itself happens in OnTimer for as long as m_rotating is set.
  if (code == CLibraryArrowButton::PRESSED || code == CLibraryArrowButton::RELEASED) {
    for (int i = 0; i < 4; ++i)
      if (id == kArrowIds[i]) {
        m_rotating = code == CLibraryArrowButton::PRESSED;
        m_direction = m_rotating ? i + 1 : -1;
        return TRUE;
      }
  }
  return CBaseDialog::OnCommand(wParam, lParam);
}

void CLibrarySettingsDlg::OnTimer(UINT_PTR id) {
  if (id != TIMER_ID) {
    CBaseDialog::OnTimer(id);
    return;
  }
  // The colour control is polled, so a new choice reaches the preview at the next tick. The
  // comparison avoids a repaint at each tick.
  const int32_t colour = m_colour.GetColorIndex();
  if (colour != g_lastColour) {
    g_lastColour = colour;
    m_chosenCell.m_penColor = colour;
    m_chosenCell.Invalidate();
  }
  if (!m_rotating) return;
  const double s = m_chosenCell.m_step;
  CameraRecord& camera = m_chosenCell.m_camera;
  switch (m_direction) {
    case 1:
      camera.polar += s;
      break;
    case 2:
      camera.polar -= s;
      break;
    case 3:
      camera.azimuth += s;
      break;
    case 4:
      camera.azimuth -= s;
      break;
    default:
      break;
  }
  // Follows each step, so the angles stay in range however long the arrow is held.
  NormaliseCamera(camera);
  // Keeps the present scale during the turn; SetElement sets it to true again for the next
  // element.
  m_chosenCell.m_refit = false;
  m_chosenCell.BuildProjection();
  m_chosenCell.Invalidate();
}

// May be called again after the timer has stopped, since m_timer is then 0.
void CLibrarySettingsDlg::StopTimer() {
  if (m_timer && m_hWnd) KillTimer(TIMER_ID);
  m_timer = 0;
}

void CLibrarySettingsDlg::OnOK() {
  const CLibraryElement* element = m_chosenCell.GetElement();
  // With no element loaded there is nothing to store, so OK ends the dialog as a cancel.
  if (!element || !g_objectSettings) {
    OnCancel();
    return;
  }
  CLibrarySettings& settings = g_objectSettings->m_library;
  char texture[64] = {};
  m_texture.GetTextureName(texture);
  std::snprintf(settings.m_texture, sizeof settings.m_texture, "%s", texture);
  // Turns the size in a field into a factor of the element's own size. An own size of practically
  // zero, such as the height of a flat element, gives the factor 0 and no division.
  const auto scale = [this](int id, double own) {
    double size = 0;
    GetDlgItemDouble(this, id, size, 0);
    return std::fabs(own) > 1e-7 ? size / own : 0.0;
  };
  settings.m_scaleX = scale(IDC_LIBRARY_SIZE_X, element->m_maxX);
  settings.m_scaleY = scale(IDC_LIBRARY_SIZE_Y, element->m_maxY);
  settings.m_scaleZ = scale(IDC_LIBRARY_SIZE_Z, element->m_maxZ);
  GetDlgItemDouble(this, IDC_LIBRARY_ELEVATION, settings.m_elevation, 0);
  GetDlgItemDouble(this, IDC_LIBRARY_ANGLE, settings.m_angle, 0);
  settings.m_color = m_colour.GetColorIndex();
  settings.m_closedObject = ::IsDlgButtonChecked(m_hWnd, IDC_LIBRARY_CLOSED) == BST_CHECKED ? 1 : 0;
  // The names come from the loaded element, not from the list, so they belong to the preview
  // shown. OnInitDialog looks them up when the dialog opens next. snprintf cuts them to their
  // fields and ends them with a NUL.
  std::snprintf(settings.m_elementFile, sizeof settings.m_elementFile, "%s", element->m_fileName);
  std::snprintf(settings.m_groupFile, sizeof settings.m_groupFile, "%s", element->m_groupName);
  StopTimer();
  EndDialog(IDOK);
}

// Writes nothing to the settings, so they keep the values they had. OnOK also comes here when it
// has no element.
void CLibrarySettingsDlg::OnCancel() {
  StopTimer();
  EndDialog(IDCANCEL);
}
