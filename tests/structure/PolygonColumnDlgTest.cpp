// Tests of the polygon column editor: new and saved sections, dragging and merging vertices, the grid lock, the zoom
// limits, names that would leave the library, the frame of the minor axis, and the convexity test.
#include "structure/PolygonColumnDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Angles.h"
#include "model/BinaryFile.h"
#include "model/ObjectSettings.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "structure/PolygonColumnFile.h"
#include "tests/structure/ColumnFixture.h"

namespace orv::testing {
namespace {

// The tests drive the real modal editor: each script runs while the dialog is open, sends mouse
// and keyboard input to its controls, and reads the state of its canvas directly. Sections live as
// .POL files in the KOLON folder, so a test writes the files it needs first and reads the files
// back once the dialog has closed. The section to open travels through g_objectSettings, which is
// also where OK leaves the choice in library mode. Given a column instead, the editor works on
// that column's own polygon. The convexity test at the end needs no window.
const std::vector<Point2D> kSquare = {{-0.4, 0.4}, {0.4, 0.4}, {0.4, -0.4}, {-0.4, -0.4}};

class PolygonColumnDlgTest : public ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    std::filesystem::create_directories(ProgramPath("KOLON"));
  }
  // Runs the editor in library mode with the section of the settings chosen; the script works the open dialog.
  INT_PTR Run(const char* chosen, const std::function<void(HWND, CPolygonColumnDlg&)>& script, bool ok = false) {
    // The editor takes its starting section from this setting, so it has to be filled before the
    // dialog runs. An empty string starts without a section.
    std::snprintf(g_objectSettings->m_column.m_polygonFile, sizeof g_objectSettings->m_column.m_polygonFile, "%s",
                  chosen);
    CPolygonColumnDlg dialog(nullptr, nullptr);
    // The script is handed over before DoModal, which does not return until the dialog closes. The
    // closing click follows the script here, so an ASSERT that fails inside the script leaves only
    // the script and the dialog is still closed.
    ScriptModalDialog([&](HWND window) {
      script(window, dialog);
      Click(GetDlgItem(window, ok ? IDOK : IDCANCEL), POINT{4, 4});
    });
    return dialog.DoModal();
  }
  static void WriteSection(const std::string& name, const std::vector<Point2D>& vertices) {
    PolygonSection section;
    section.name = name;
    section.vertices = vertices;
    ASSERT_TRUE(WritePolygonFile(PolygonFilePath(name.c_str()).c_str(), section));
  }
  static void Press(HWND window, int id) {
    Click(GetDlgItem(window, id), POINT{4, 4});
    PumpUntilIdle();
  }
  // Presses "&Yeni" or "Sak&la" and types the name into the input that follows.
  static void PressAndName(HWND window, int id, const std::string& name) {
    // The input box opens inside the press below and blocks it, so its script must be waiting
    // beforehand. It can be used where a second question follows, because the press returns only
    // after the whole command is done.
    ScriptModalDialog([name](HWND input) {
      SetDlgItemTextA(input, IDC_INPUT_EDIT, name.c_str());
      Click(GetDlgItem(input, IDOK), POINT{4, 4});
    });
    Press(window, id);
  }
  static HWND Canvas(HWND window) { return GetDlgItem(window, IDC_POLYGON_CANVAS); }
  static void ClickAt(HWND window, CPolygonColumnDlg& dialog, const Point2D& stored) {
    // The pixel comes from the canvas's present scale, so callers give section coordinates. A
    // pixel is a whole number: a test that expects a position back within 1e-9 must choose a point
    // that falls exactly on one.
    const POINT pixel = dialog.m_canvas.ToPixel(stored);
    // The move goes first so that a vertex already picked up has followed the mouse to the spot
    // before the click puts it down.
    MoveMouse(Canvas(window), pixel);
    Click(Canvas(window), pixel);
    PumpUntilIdle();
  }
  static std::string Text(HWND window, int id) {
    char text[256] = "";
    GetDlgItemTextA(window, id, text, sizeof text);
    return text;
  }
  static void Select(HWND window, const std::string& name) {
    HWND list = GetDlgItem(window, IDC_POLYGON_LIST);
    // The search ignores case and, starting from -1, covers the whole list. A name not found gives
    // LB_ERR, which is -1 and fails the check below.
    const LRESULT index =
        SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
    ASSERT_GE(index, 0);
    // A real click on the row makes the list box notify the dialog of the new selection; setting
    // the selection by message would send no such notification.
    RECT row;
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
    Click(list, POINT{row.left + 3, (row.top + row.bottom) / 2});
    PumpUntilIdle();
  }
  static void ExpectRing(const std::vector<Point2D>& ring, const std::vector<Point2D>& expected) {
    // An ASSERT, since the loop indexes both vectors by the size of the first. Points are compared
    // by index, so the same shape starting at another vertex does not pass.
    ASSERT_EQ(ring.size(), expected.size());
    for (size_t i = 0; i < ring.size(); ++i) {
      EXPECT_NEAR(ring[i].x, expected[i].x, 1e-9) << i;
      EXPECT_NEAR(ring[i].y, expected[i].y, 1e-9) << i;
    }
  }
  std::vector<std::string> LibraryFiles() const {
    std::vector<std::string> names;
    // The walk starts at the program folder rather than at KOLON, so a section written beside the
    // library shows up too. The extension is compared with its case, and the names are sorted
    // because the directory order is unspecified.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ProgramFolder()))
      if (entry.path().extension() == ".POL")
        names.push_back(std::filesystem::relative(entry.path(), ProgramFolder()).string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// "abc.x" has to become ABC both in the list and on disk. The list search ignores case, so it is
// the file name in LibraryFiles that proves the capitals.
TEST_F(PolygonColumnDlgTest, NewCutsTheNameAtItsDotAndSavesTheSquareInCapitals) {
  Run("", [](HWND window, CPolygonColumnDlg& dialog) {
    PressAndName(window, IDC_POLYGON_NEW, "abc.x");
    EXPECT_EQ(SendDlgItemMessageA(window, IDC_POLYGON_LIST, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>("ABC")),
              0);
    ExpectRing(dialog.m_canvas.RingPoints(), kSquare);
    // New writes its file at once, so the fresh square has nothing left to save.
    EXPECT_EQ(dialog.m_canvas.m_modified, 0);
  });
  PolygonSection read;
  ASSERT_EQ(ReadPolygonFile(PolygonFilePath("ABC").c_str(), read), PolygonFileResult::Read);
  ExpectRing(read.vertices, kSquare);
  EXPECT_EQ(LibraryFiles(), std::vector<std::string>{"KOLON/ABC.POL"});
}

// A click picks a vertex up and the next click puts it down; no button is held in between.
// m_dragged holds the index of the vertex in hand, or -1.
TEST_F(PolygonColumnDlgTest, AVertexDroppedOnItsNeighbourMergesOnlyWhileThreeRemain) {
  WriteSection("KARE", kSquare);
  Run("KARE", [this](HWND window, CPolygonColumnDlg& dialog) {
    ExpectRing(dialog.m_canvas.RingPoints(), kSquare);
    // The first vertex picked up and put down on the second: a triangle.
    ClickAt(window, dialog, kSquare[0]);
    EXPECT_EQ(dialog.m_canvas.m_dragged, 0);
    ClickAt(window, dialog, kSquare[1]);
    EXPECT_EQ(dialog.m_canvas.m_dragged, -1);
    // Four vertices less one leaves three, so the merge is allowed; the dragged vertex goes and
    // the ring now begins at its neighbour.
    ExpectRing(dialog.m_canvas.RingPoints(), {kSquare[1], kSquare[2], kSquare[3]});
    EXPECT_EQ(dialog.m_canvas.m_modified, 1);
    // A triangle's vertex lands on its neighbour without merging (a second press there later, not a double click).
    AdvanceClock(1000);
    ClickAt(window, dialog, kSquare[1]);
    ClickAt(window, dialog, kSquare[2]);
    // Merging here would leave two vertices, so all three stay and two of them share one position.
    ExpectRing(dialog.m_canvas.RingPoints(), {kSquare[2], kSquare[2], kSquare[3]});
  });
}

TEST_F(PolygonColumnDlgTest, ADoubleClickOnAnEdgeInsertsAVertexThatFollowsTheMouse) {
  WriteSection("KARE", kSquare);
  Run("KARE", [](HWND window, CPolygonColumnDlg& dialog) {
    // Halfway along the top edge, between vertices 0 and 1. The new vertex therefore takes index 1
    // and the later ones move up by one.
    const POINT middle = dialog.m_canvas.ToPixel(Point2D{0, 0.4});
    MoveMouse(Canvas(window), middle);
    DoubleClick(Canvas(window), middle);
    PumpUntilIdle();
    ASSERT_EQ(dialog.m_canvas.m_ring.size(), 5u);
    EXPECT_EQ(dialog.m_canvas.m_dragged, 1);
    // The inserted vertex is already in hand, so a single click is enough to put it down.
    ClickAt(window, dialog, Point2D{0, 0.7});
    ExpectRing(dialog.m_canvas.RingPoints(), {kSquare[0], {0, 0.7}, kSquare[1], kSquare[2], kSquare[3]});
  });
}

// The grid lines are 0.2 apart here. 0.26 lies 0.06 from 0.2 and 0.14 from 0.4, so it goes to 0.2;
// 0.34 goes up to 0.4. The negative case shows that the nearer line is taken on both sides of
// zero, and 0.2 and 0.6 that a point on a line stays there.
TEST_F(PolygonColumnDlgTest, LockedToTheGridTheCursorTakesTheNearerGridLine) {
  Run("", [](HWND window, CPolygonColumnDlg& dialog) {
    Press(window, IDC_POLYGON_LOCK_GRID);
    ASSERT_EQ(dialog.m_canvas.m_lockToGrid, 1);
    const struct {
      double x;
      double snapped;
    } cases[] = {{0.26, 0.2}, {0.34, 0.4}, {0.2, 0.2}, {-0.26, -0.2}, {0.6, 0.6}};
    for (const auto& c : cases) {
      MoveMouse(Canvas(window), dialog.m_canvas.ToPixel(Point2D{c.x, 0}));
      PumpUntilIdle();
      EXPECT_NEAR(dialog.m_canvas.m_cursor.x, c.snapped, 1e-9) << c.x;
      // The coordinate field must show the snapped position, not the one under the mouse.
      EXPECT_NEAR(std::stod(Text(window, IDC_POLYGON_X)), c.snapped, 1e-9);
    }
  });
}

TEST_F(PolygonColumnDlgTest, ZoomingOutStopsAtLevelMinusFourWithTheStatusText) {
  Run("", [](HWND window, CPolygonColumnDlg& dialog) {
    // Each step out divides the scale by 1.5, so level -4 gives 100 / 1.5^4 = 100 / 5.0625, about
    // 19.75. The fifth press repeats the fourth row: neither level nor scale may move past the
    // limit.
    const struct {
      int level;
      double scale;
    } steps[] = {{-1, 100 / 1.5}, {-2, 100 / 2.25}, {-3, 100 / 3.375}, {-4, 100 / 5.0625}, {-4, 100 / 5.0625}};
    for (const auto& step : steps) {
      Press(window, IDC_POLYGON_ZOOM_OUT);
      EXPECT_EQ(dialog.m_canvas.m_zoomLevel, step.level);
      EXPECT_NEAR(dialog.m_canvas.m_scale, step.scale, 1e-9);
    }
    EXPECT_EQ(Text(window, IDC_POLYGON_STATUS), "Daha fazla küçültülemiyor.");
    // Zooming in below level 0 needs no click.
    Press(window, IDC_POLYGON_ZOOM_IN);
    EXPECT_EQ(dialog.m_canvas.m_zoomLevel, -3);
  });
}

// Fitting sets level 1 with a scale that suits the section, and the view centre lands on the
// middle of the square, which is (0, 0). The pixel checks allow one pixel for rounding.
TEST_F(PolygonColumnDlgTest, FitThenOneZoomOutReturnsToTheStartingScale) {
  WriteSection("KARE", kSquare);
  Run("KARE", [](HWND window, CPolygonColumnDlg& dialog) {
    Press(window, IDC_POLYGON_FIT);
    EXPECT_EQ(dialog.m_canvas.m_zoomLevel, 1);
    EXPECT_GT(dialog.m_canvas.m_scale, 100);
    const POINT centre = dialog.m_canvas.ToPixel(Point2D{0, 0});
    EXPECT_NEAR(centre.x, dialog.m_canvas.m_centre.x, 1);
    EXPECT_NEAR(centre.y, dialog.m_canvas.m_centre.y, 1);
    Press(window, IDC_POLYGON_ZOOM_OUT);
    EXPECT_EQ(dialog.m_canvas.m_zoomLevel, 0);
    // The step out has to arrive at 100 itself, so that leaving a fitted view brings back the
    // scale of level 0.
    EXPECT_NEAR(dialog.m_canvas.m_scale, 100, 1e-9);
  });
}

TEST_F(PolygonColumnDlgTest, SaveAsWritesNothingOutsideTheLibrary) {
  WriteSection("KARE", kSquare);
  // One name for each character that could lead out of the folder: a backslash, a slash and a
  // drive colon.
  for (const char* name : {"..\\X", "A/B", "C:D"}) {
    Run("KARE", [name](HWND window, CPolygonColumnDlg& dialog) {
      // The first vertex is dragged outwards so that there is an unsaved edit whose flag can be
      // checked after the refusal.
      ClickAt(window, dialog, kSquare[0]);
      ClickAt(window, dialog, Point2D{-0.6, 0.6});
      PressAndName(window, IDC_POLYGON_SAVE, name);
      EXPECT_EQ(SendDlgItemMessageA(window, IDC_POLYGON_LIST, LB_GETCOUNT, 0, 0), 1) << name;
      // Nothing was saved, so the edit is still offered for saving.
      EXPECT_EQ(dialog.m_canvas.m_modified, 1) << name;
    });
    // The search covers the folder above KOLON as well, where "..\X" would have landed.
    EXPECT_EQ(LibraryFiles(), std::vector<std::string>{"KOLON/KARE.POL"}) << name;
  }
}

// Section A is edited and saved under the name of the existing B, and the overwrite is declined.
// Choosing B in the list then asks about the edit, and Yes must put it into A's own file.
TEST_F(PolygonColumnDlgTest, NoToTheOverwriteQuestionKeepsTheEditsOfferedForSaving) {
  WriteSection("A", kSquare);
  WriteSection("B", {{0, 0}, {1, 0}, {0, 1}});
  Run("A", [](HWND window, CPolygonColumnDlg& dialog) {
    ClickAt(window, dialog, kSquare[0]);
    ClickAt(window, dialog, Point2D{-0.6, 0.6});
    // The answer is queued before the press that raises the question. The lower-case "b" still
    // meets the existing B.
    ExpectMessageBox(IDNO, "Üzerine yazılsın mı ?");
    PressAndName(window, IDC_POLYGON_SAVE, "b");
    EXPECT_EQ(dialog.m_canvas.m_modified, 1);
    ExpectMessageBox(IDYES, "Kolon değişti,kaydedilsin mi ?");
    Select(window, "B");
    EXPECT_EQ(dialog.m_canvas.m_ring.size(), 3u);
    // The flag belongs to the section now shown: A has been saved and B has just been loaded.
    EXPECT_EQ(dialog.m_canvas.m_modified, 0);
  });
  PolygonSection a;
  ASSERT_EQ(ReadPolygonFile(PolygonFilePath("A").c_str(), a), PolygonFileResult::Read);
  // Vertex 0 was dragged from x = -0.4 to -0.6, so this value shows that the edit reached A, while
  // B below keeps its triangle.
  EXPECT_DOUBLE_EQ(a.vertices[0].x, -0.6);
  PolygonSection b;
  ASSERT_EQ(ReadPolygonFile(PolygonFilePath("B").c_str(), b), PolygonFileResult::Read);
  EXPECT_EQ(b.vertices.size(), 3u);
}

TEST_F(PolygonColumnDlgTest, ASectionOfTwoVerticesLoadsEmpty) {
  WriteSection("KARE", kSquare);
  {
    // The fields are written one by one in the order the reader takes them: name, three bytes,
    // three doubles, vertex count, vertices. Changing the section format means changing this block
    // too.
    CBinaryFile file(ProgramPath("KOLON/IKI.POL").c_str(), ORV_FILE_WRITE, ORV_POLYGON_COLUMN_FILE_HEADER, false);
    file.WriteString("iki");
    for (int i = 0; i < 3; ++i) file.WriteByte(0);
    for (int i = 0; i < 3; ++i) file.WriteDouble(0.2);
    file.WriteInt(2);
    file.WritePoint2(Point2D{0, 0});
    file.WritePoint2(Point2D{1, 0});
    file.Close();
  }
  Run("KARE", [](HWND window, CPolygonColumnDlg& dialog) {
    // The editor first holds four vertices, so the empty ring below shows that loading cleared it.
    ASSERT_EQ(dialog.m_canvas.m_ring.size(), 4u);
    Select(window, "IKI");
    EXPECT_TRUE(dialog.m_canvas.m_ring.empty());
    // The name shown is the one stored inside the file, which is in small letters here, unlike the
    // file's own name.
    EXPECT_EQ(Text(window, IDC_POLYGON_NAME), "iki");
  });
}

// Switching to the minor axis frame rewrites the coordinates but not the shape. The ring is turned
// by -30 degrees and drawn turned back, so every vertex must stay on its pixel.
TEST_F(PolygonColumnDlgTest, TheMinorAxisFrameKeepsTheShapeOnScreenAndInTheColumn) {
  Run("", [](HWND window, CPolygonColumnDlg& dialog) {
    PressAndName(window, IDC_POLYGON_NEW, "M");
    std::vector<POINT> seen;
    // The pixels are taken before the angle is typed, as the reference for the comparison after
    // the switch.
    for (const Point2D& p : kSquare) seen.push_back(dialog.m_canvas.ToPixel(p));
    SetDlgItemTextA(window, IDC_POLYGON_ANGLE, "30");
    PumpUntilIdle();
    Press(window, IDC_POLYGON_MINOR_AXIS);
    ASSERT_EQ(dialog.m_canvas.m_minorAxis, 1);
    for (size_t i = 0; i < kSquare.size(); ++i) {
      const POINT p = dialog.m_canvas.ToPixel(dialog.m_canvas.RingPoints()[i]);
      EXPECT_EQ(p.x, seen[i].x);
      EXPECT_EQ(p.y, seen[i].y);
    }
    // M was saved when it was created, so saving under the same name asks before replacing it.
    ExpectMessageBox(IDYES, "Üzerine yazılsın mı ?");
    PressAndName(window, IDC_POLYGON_SAVE, "m");
  });
  PolygonSection read;
  ASSERT_EQ(ReadPolygonFile(PolygonFilePath("M").c_str(), read), PolygonFileResult::Read);
  EXPECT_EQ(read.minorAxis, 1);
  EXPECT_EQ(read.angle, 30);
  std::vector<Point2D> turned;
  // The file holds the turned coordinates: (0.4, 0.4) is stored as about (0.5464, 0.1464). The
  // flag and the angle saved with them let a reader turn them back.
  for (const Point2D& p : kSquare) {
    Point2D q{};
    RotateVector(p, q, -30);
    turned.push_back(q);
  }
  ExpectRing(read.vertices, turned);
  auto* column = new CColumn(plan_);
  ASSERT_TRUE(column->LoadPolygonFile("M"));
  // Loading into a column undoes the turn, so the column gets the square as it was drawn.
  ExpectRing(column->m_polygon, kSquare);
  delete column;
}

// OK has two outcomes. In library mode it stores the chosen section's name in the settings; with a
// column given it writes the edited ring into that column and the library controls are disabled.
TEST_F(PolygonColumnDlgTest, OKNamesTheChosenSectionForNewColumnsOrWritesTheColumnsOwn) {
  WriteSection("KARE", kSquare);
  WriteSection("UC", {{0, 0}, {1, 0}, {0, 1}});
  EXPECT_EQ(Run(
                "KARE", [](HWND window, CPolygonColumnDlg&) { Select(window, "UC"); }, true),
            IDOK);
  EXPECT_STREQ(g_objectSettings->m_column.m_polygonFile, "UC");

  CColumn* column = AddPolygon(Point2D{1, 1}, {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}});
  CPolygonColumnDlg dialog(nullptr, column);
  // This dialog is not started through Run, so the script has to press OK itself or DoModal would
  // not return.
  ScriptModalDialog([&](HWND window) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_POLYGON_LIST)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_POLYGON_NEW)));
    ExpectRing(dialog.m_canvas.RingPoints(), {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}});
    ClickAt(window, dialog, Point2D{0.5, 0.5});
    ClickAt(window, dialog, Point2D{1.0, 1.0});
    Click(GetDlgItem(window, IDOK), POINT{4, 4});
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ExpectRing(column->m_polygon, {{0, 0}, {0.5, 0}, {1.0, 1.0}, {0, 0.5}});
  EXPECT_EQ(column->GetPointCount(), 4);
}

// The return value tells whether the points could be judged, and the result gives the class: 2 for
// the square in either winding, 1 for the L with its inner corner at (1, 1), 0 for points on one
// line. Two points return 41.
TEST(PolygonConvexity, ClassifiesSquareLShapeCollinearAndTooFewPoints) {
  const struct {
    std::vector<Point2D> points;
    int returned;
    int result;
  } cases[] = {
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 2},
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0, 2},
      {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0, 1},
      {{{0, 0}, {1, 0}, {2, 0}}, 0, 0},
      {{{0, 0}, {1, 0}}, 41, -5},
  };
  for (const auto& c : cases) {
    // Starting from -5 means the row with two points passes when the result is left as it was,
    // while the other rows need it written.
    int result = -5;
    EXPECT_EQ(ClassifyPolygonConvexity(c.points.data(), static_cast<int>(c.points.size()), &result), c.returned);
    EXPECT_EQ(result, c.result) << c.points.size();
  }
}

}  // namespace
}  // namespace orv::testing
