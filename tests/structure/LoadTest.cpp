// The load object: its defaults, texts and arrows, and its binary and GPD records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/BinaryFile.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "structure/Load.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

// Draws loads on a recording device and compares the captured texts and lines with positions
// worked out from the nodes, then writes a load to a binary file and a GPD file and reads it back.
// A new load takes its values from the global settings block, so StoreDefaults on one load shows
// in those built after it. The drawing tests lend the window a device of their own and hand the
// window's device back at the end. The header below opens the binary files and must be the same
// for writing and reading.
constexpr const char* kHeader = "TEST FILE\r\n";

// Keeps what each text call was given in three parallel lists, so one index names the same text in
// all of them. The drawn lines are recorded by the base class.
struct TextDevice : orv::testing::RecordingDevice {
  using RecordingDevice::RecordingDevice;
  void Text(TextItem& item) override {
    texts.push_back(item.text);
    places.push_back({item.x, item.y});
    heights.push_back(item.height);
  }
  std::vector<std::string> texts;
  std::vector<Point2D> places;
  std::vector<double> heights;
};

class Load : public orv::testing::StructureTest {};

}  // namespace

TEST_F(Load, APointLoadShowsItsLiveLoadBelowItsDeadLoadAboveItsArrow) {
  TextDevice device(window_.get());
  window_->SetDevice(&device);
  CLoad load(window_.get(), LOAD_TYPE_POINT);
  EXPECT_EQ(500.0, load.m_g);
  EXPECT_EQ(0.0, load.m_q);
  load.SetNodeXY(0, 1, 2);
  load.Draw();
  ASSERT_EQ(2u, device.texts.size());
  EXPECT_EQ("Q=0 kg", device.texts[0]);
  EXPECT_EQ("G=500 kg", device.texts[1]);
  // The node is at y = 2 and the shaft is 0.3 long, so Q sits at the shaft's top, 2.3. G is 0.225
  // higher, one and a half times the text height of 0.15.
  EXPECT_NEAR(2.3, device.places[0].y, 1e-12);
  EXPECT_NEAR(2.525, device.places[1].y, 1e-12);
  EXPECT_NEAR(1.05, device.places[0].x, 1e-12);
  EXPECT_EQ(0.15, device.heights[0]);
  // The arrow: a shaft up from the point and two barbs.
  ASSERT_EQ(3u, device.lines.size());
  EXPECT_EQ(2.3, device.lines[0].p2.y);
  EXPECT_EQ(1.1, device.lines[1].p2.x);
  EXPECT_EQ(0.9, device.lines[2].p2.x);
  // The recording device lives on this function's stack while the window belongs to the fixture,
  // so the window must not keep pointing at it.
  window_->SetDevice(&window_->m_device);
}

TEST_F(Load, AValueBeyondAnyLoadIsNamedInItsExponentFormWithoutOverrunningTheText) {
  TextDevice device(window_.get());
  window_->SetDevice(&device);
  CLoad load(window_.get(), LOAD_TYPE_POINT);
  load.SetNodeXY(0, 1, 2);
  // "%f" of these takes over 300 characters.
  load.m_q = 1e300;
  // The largest negative double has the longest exponent form, which the text shows with 15
  // significant digits.
  load.m_g = -1.7976931348623157e308;
  load.Draw();
  ASSERT_EQ(2u, device.texts.size());
  EXPECT_EQ("Q=1e+300 kg", device.texts[0]);
  EXPECT_EQ("G=-1.79769313486232e+308 kg", device.texts[1]);
  window_->SetDevice(&window_->m_device);
}

TEST_F(Load, ALinearLoadDrawsItsLineAndThreeArrowsAndNamesItsUnitPerMetre) {
  TextDevice device(window_.get());
  window_->SetDevice(&device);
  CLoad load(window_.get(), LOAD_TYPE_LINEAR);
  EXPECT_EQ(1000.0, load.m_g);
  load.SetNodeXY(0, 0, 0);
  load.SetNodeXY(1, 4, 0);
  load.m_q = 250.5;
  load.Draw();
  ASSERT_EQ(1u + 3 * 3, device.lines.size());
  EXPECT_EQ(-0.2, device.lines[7].p2.y);  // the middle arrow's shaft
  EXPECT_EQ(2.0, device.lines[7].p1.x);
  EXPECT_EQ("Q=250.5 kg/m", device.texts[0]);
  EXPECT_EQ("G=1000 kg/m", device.texts[1]);
  EXPECT_NEAR(2.05, device.places[0].x, 1e-12);
  window_->SetDevice(&window_->m_device);
}

// G and Q go to separate fields for each load type, so the point load's 500 survives. Colour and
// eccentricity are shared: the point load takes 5 and 1 from the linear one, and must be built
// after StoreDefaults to do so.
TEST_F(Load, DefaultsGoToTheBlockOfTheLoadsType) {
  CLoad line(window_.get(), LOAD_TYPE_LINEAR);
  line.m_g = 12;
  line.m_q = 3;
  line.m_color = 5;
  line.m_useEccentricity = 1;
  line.StoreDefaults();
  EXPECT_EQ(12.0, g_objectSettings->m_load.m_lineLoadG);
  EXPECT_EQ(500.0, g_objectSettings->m_load.m_pointLoadG);
  CLoad point(window_.get(), LOAD_TYPE_POINT);
  EXPECT_EQ(5, point.m_color);
  EXPECT_EQ(1, point.m_useEccentricity);
  EXPECT_EQ(2, point.m_drawPass);
  EXPECT_EQ(0, point.m_notAllowedWorkingMode);
}

TEST_F(Load, ALoadRoundTripsThroughBothRecordsAndACutRecordIsRefused) {
  CLoad load(window_.get(), LOAD_TYPE_LINEAR);
  load.SetNodeXY(0, 1, 1);
  load.SetNodeXY(1, 3, 1);
  load.AssignHandle();
  load.m_q = 75;
  load.m_useEccentricity = 1;
  const std::string path = ProgramPath("load.bin");
  {
    // The block closes the file and destroys the writer before the same path is opened for
    // reading.
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    load.Write(&out, nullptr);
    out.Close();
  }
  {
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    CLoad back(in, window_.get());
    EXPECT_FALSE(in.HasReadFailed());
    EXPECT_EQ(LOAD_TYPE_LINEAR, back.m_loadType);
    EXPECT_EQ(1000.0, back.m_g);
    EXPECT_EQ(75.0, back.m_q);
    EXPECT_EQ(1, back.m_useEccentricity);
    EXPECT_EQ(2, back.GetPointCount());
  }
  const std::vector<unsigned char> bytes = orv::testing::FileBytes(path);
  // Tries each shorter length, from one byte past the 11 characters of the header text to one byte
  // short of the whole file. The header text stays whole, so it is the load's own data that ends
  // early.
  for (size_t cut = std::strlen(kHeader) + 1; cut < bytes.size(); ++cut) {
    orv::testing::WriteFileBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.begin() + long(cut)));
    CBinaryFile in(path.c_str(), ORV_FILE_READ, kHeader, false);
    CLoad back(in, window_.get());
    EXPECT_TRUE(in.HasReadFailed()) << cut;
  }

  // The factory can build a load from its GPD block only while the class is registered, and the
  // cast below relies on getting a CLoad back.
  CLoad::Register();
  const std::string gpdPath = ProgramPath("load.gpd");
  {
    CGpdFile out(gpdPath.c_str(), 1);
    // One Write serves both formats: the file that is not wanted is passed as null.
    load.Write(nullptr, &out);
    out.Close();
  }
  const std::string text = orv::testing::FileText(gpdPath);
  EXPECT_NE(std::string::npos, text.find("LOADTYPE=1"));
  EXPECT_NE(std::string::npos, text.find("DISP=1"));
  CGpdFile in(gpdPath.c_str(), 0);
  ASSERT_TRUE(in.NextBlock());
  const GpdWordInfo* info = nullptr;
  CDrawObject* object = CreateGpdObject(in, window_.get(), &info);
  ASSERT_NE(nullptr, object);
  auto* back = static_cast<CLoad*>(object);
  EXPECT_EQ(75.0, back->m_q);
  EXPECT_EQ(1000.0, back->m_g);
  EXPECT_EQ(1, back->m_useEccentricity);
  EXPECT_EQ(2, back->GetPointCount());
  // The object read back is not added to the window here, so the test deletes it.
  delete object;
  CLoad::Unregister();
}
