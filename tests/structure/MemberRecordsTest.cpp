// The design records as their members carry them in a project file: a column's design and a beam's, a tie beam's and
// a strip foundation's envelopes survive a reopening, save again to the same bytes, and a file cut inside a record is
// refused whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "model/BinaryFile.h"
#include "model/MemberRecords.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/StripFoundation.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/structure/ColumnFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;
using Bytes = std::vector<unsigned char>;

class DesignRecordsInProject : public orv::testing::ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    CBeam::Register();
    CStripFoundation::Register();
  }
  void TearDown() override {
    CStripFoundation::Unregister();
    CBeam::Unregister();
    ColumnTest::TearDown();
  }

  CBeam* AddMember(Point2D a, Point2D b, int32_t kind) {
    auto* beam = new CBeam(plan_, kind, BEAM_SUBTYPE_BEAM);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan_, 0);
    return beam;
  }

  // Two columns with a beam and a tie beam between them; the first column and both members hold a design, the
  // second column none. Returns the path of the saved project.
  std::string SaveDesignedProject() {
    CColumn* designed = AddRectangle({0, 0}, 0.3, 0.5, 0.15, 0.25);
    AddRectangle({6, 0}, 0.3, 0.5, 0.15, 0.25);
    CBeam* beam = AddMember({0, 0}, {6, 0}, KIND_BEAM);
    CBeam* tieBeam = AddMember({0, 0}, {6, 0}, KIND_TIE_BEAM);
    auto* foundation = new CStripFoundation(plan_, KIND_STRIP_FOUNDATION);
    foundation->SetNodeXY(0, 0, 3);
    foundation->SetNodeXY(1, 6, 3);
    foundation->AssignHandle();
    foundation->MakeLeftToRight();
    foundation->AddToWindow(plan_, 0);
    foundationHandle_ = foundation->m_handle;
    columnHandle_ = designed->m_handle;
    beamHandle_ = beam->m_handle;
    tieBeamHandle_ = tieBeam->m_handle;

    // A design run: the record reset, the combinations folded in, the capacity shears written afterwards.
    designed->m_design.Reset();
    for (int32_t combination = 1; combination <= 41; ++combination) {
      CColumnDesignRecord candidate;
      candidate.m_requiredSteel = combination == 23 ? 31.416 : 12.0 + 0.25 * (combination % 7);
      candidate.m_moment1 = 0.5 * combination;
      candidate.m_moment2 = -0.75 * combination;
      candidate.m_axialForce = 180.0 + combination;
      candidate.m_combination = combination;
      candidate.m_end = combination % 2 + 1;
      designed->m_design.KeepLarger(candidate);
    }
    designed->m_design.m_capacityShear1 = 27.125;
    designed->m_design.m_capacityShear2 = 19.875;

    // The span first with combination 0, then the ends; the second end's bottom never takes steel.
    beam->m_envelope.Reset();
    beam->m_envelope.UpdateIfLarger(3, CDesignEntry{4.5, 0, 9.25, 0}, CDesignEntry{2.25, 0, -4.5, 0});
    beam->m_envelope.UpdateIfLarger(1, CDesignEntry{6.75, 0, -13.5, 3}, CDesignEntry{1.5, 0, 3.0, 3});
    beam->m_envelope.UpdateIfLarger(2, CDesignEntry{5.0, 0, -10.0, 4}, CDesignEntry{0, 0, 0, 4});
    beam->m_envelope.m_slots[0].m_companion = 7.0;  // what the chosen bars provide
    tieBeam->m_envelope.UpdateIfLarger(3, CDesignEntry{3.0, 1.0, 6.0, 0}, CDesignEntry{3.5, 1.5, -7.0, 0});

    // The strip span: both ends and the span, the first end's bottom never taking steel; its bars and settlements.
    foundation->m_envelope.UpdateIfLarger(3, CDesignEntry{8.125, 0, 16.25, 0}, CDesignEntry{9.375, 0, -18.75, 0});
    foundation->m_envelope.UpdateIfLarger(1, CDesignEntry{11.5, 2.0, -23.0, 17}, CDesignEntry{0, 0, 0, 17});
    foundation->m_envelope.UpdateIfLarger(2, CDesignEntry{10.25, 0, -20.5, 18}, CDesignEntry{1.25, 0, 2.5, 18});
    foundation->m_rebars.m_flangeDiameter = 14;
    foundation->m_rebars.m_design[0] = 12.5;
    if (foundation->m_settlements.Resize(2)) foundation->m_settlements.Set(4, 5, 1, -0.0125);
    expectedFoundation_ = foundation->m_envelope;

    expectedColumn_ = designed->m_design;
    expectedBeam_ = beam->m_envelope;
    expectedTieBeam_ = tieBeam->m_envelope;
    // Saved as the program saves a plan: regenerated, so that the members stand cut at their columns.
    plan_->RegenerateAll();
    const std::string path = ProgramPath("tasarim.prj");
    EXPECT_TRUE(project_->Write(path.c_str()));
    return path;
  }

  // Where the record's stored bytes stand in the file.
  template <typename Record>
  size_t RecordOffset(const Bytes& file, const Record& record) {
    const std::string path = ProgramPath("record.bin");
    {
      CBinaryFile out(path.c_str(), ORV_FILE_WRITE, "", false);
      record.Write(out);
      out.Close();
    }
    const Bytes bytes = FileBytes(path);
    const Bytes stored(bytes.begin() + 1, bytes.end());  // after the empty header's NUL
    const auto found = std::search(file.begin(), file.end(), stored.begin(), stored.end());
    EXPECT_NE(found, file.end());
    EXPECT_EQ(std::search(found + 1, file.end(), stored.begin(), stored.end()), file.end()) << "stored once";
    return static_cast<size_t>(found - file.begin());
  }

  int32_t columnHandle_ = 0;
  int32_t beamHandle_ = 0;
  int32_t tieBeamHandle_ = 0;
  int32_t foundationHandle_ = 0;
  CColumnDesignRecord expectedColumn_;
  CDesignEnvelope expectedBeam_;
  CDesignEnvelope expectedTieBeam_;
  CDesignEnvelope expectedFoundation_;
};

}  // namespace

TEST_F(DesignRecordsInProject, AReopenedProjectShowsItsLastDesignAndSavesToTheSameBytes) {
  const std::string first = SaveDesignedProject();
  // The run kept the first of the largest steel and the shears written after it.
  EXPECT_EQ(23, expectedColumn_.m_combination);
  EXPECT_EQ(31.416, expectedColumn_.m_requiredSteel);
  EXPECT_EQ(2, expectedColumn_.m_end);
  EXPECT_EQ(-1, expectedBeam_.m_slots[4].m_combination);

  CProject loaded(true, first.c_str());
  ASSERT_EQ(1, loaded.GetStoryCount());
  auto* column = dynamic_cast<CColumn*>(loaded.FindObjectByHandle(columnHandle_));
  auto* beam = dynamic_cast<CBeam*>(loaded.FindObjectByHandle(beamHandle_));
  auto* tieBeam = dynamic_cast<CBeam*>(loaded.FindObjectByHandle(tieBeamHandle_));
  ASSERT_NE(nullptr, column);
  ASSERT_NE(nullptr, beam);
  ASSERT_NE(nullptr, tieBeam);
  EXPECT_EQ(expectedColumn_, column->m_design);
  EXPECT_EQ(27.125, column->m_design.m_capacityShear1);
  EXPECT_EQ(expectedBeam_, beam->m_envelope);
  EXPECT_EQ(expectedTieBeam_, tieBeam->m_envelope);
  EXPECT_EQ(KIND_TIE_BEAM, tieBeam->GetKind());
  // Slots never filled come back empty.
  EXPECT_EQ(-1, beam->m_envelope.m_slots[4].m_combination);
  for (int32_t slot : {0, 1, 3, 4}) EXPECT_EQ(-1, tieBeam->m_envelope.m_slots[static_cast<size_t>(slot)].m_combination);
  EXPECT_EQ(7.0, beam->m_envelope.m_slots[0].m_companion);
  auto* foundation = dynamic_cast<CStripFoundation*>(loaded.FindObjectByHandle(foundationHandle_));
  ASSERT_NE(nullptr, foundation);
  EXPECT_EQ(expectedFoundation_, foundation->m_envelope);
  EXPECT_EQ(-1, foundation->m_envelope.m_slots[3].m_combination);
  EXPECT_EQ(14, foundation->m_rebars.m_flangeDiameter);
  EXPECT_EQ(12.5, foundation->m_rebars.m_design[0]);
  EXPECT_EQ(-0.0125, foundation->m_settlements.Get(4, 5, 1));
  // The undesigned column still reads as empty.
  int32_t emptyColumns = 0;
  for (int32_t handle = 1; handle < loaded.m_nextHandle; ++handle)
    if (auto* other = dynamic_cast<CColumn*>(loaded.FindObjectByHandle(handle)); other && other != column) {
      EXPECT_EQ(CColumnDesignRecord(), other->m_design);
      ++emptyColumns;
    }
  EXPECT_EQ(1, emptyColumns);

  const std::string second = ProgramPath("ikinci.prj");
  ASSERT_TRUE(loaded.Write(second.c_str()));
  const Bytes a = FileBytes(first), b = FileBytes(second);
  EXPECT_EQ(a.size(), b.size());
  const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  EXPECT_TRUE(differ.first == a.end()) << "the files differ from byte " << differ.first - a.begin();
}

TEST_F(DesignRecordsInProject, AProjectCutInsideADesignRecordIsRefusedWhole) {
  const std::string path = SaveDesignedProject();
  const Bytes file = FileBytes(path);
  // The tie beam's envelope is stored by the same code as the beam's.
  const size_t records[] = {RecordOffset(file, expectedColumn_), RecordOffset(file, expectedBeam_),
                            RecordOffset(file, expectedFoundation_)};
  const size_t sizes[] = {56, CDesignEnvelope::STORED_SIZE, CDesignEnvelope::STORED_SIZE};
  const std::string cutPath = ProgramPath("kesik.prj");
  for (size_t r = 0; r < std::size(records); ++r)
    for (size_t cut = records[r]; cut < records[r] + sizes[r]; ++cut) {
      WriteFileBytes(cutPath, Bytes(file.begin(), file.begin() + static_cast<long>(cut)));
      ExpectMessageBox(IDOK, "tanınamayan bir formatta, okunamıyor.");
      CProject project(true, cutPath.c_str());
      EXPECT_EQ(0, project.GetStoryCount()) << r << " " << cut;
      EXPECT_EQ(nullptr, project.FindObjectByHandle(columnHandle_)) << r << " " << cut;
    }
}

TEST_F(DesignRecordsInProject, AStripFoundationWithALoadCountTheFileCannotHoldEndsTheReadCleanly) {
  const std::string path = SaveDesignedProject();
  Bytes file = FileBytes(path);
  // The load count follows the foundation's rebar record (136 bytes after its envelope); it is 0 here.
  const size_t count = RecordOffset(file, expectedFoundation_) + CDesignEnvelope::STORED_SIZE + CStripRebarRecord::SIZE;
  ASSERT_EQ(0, file[count]);
  file[count + 3] = 0x40;
  const std::string damaged = ProgramPath("bozuk.prj");
  WriteFileBytes(damaged, file);
  ExpectMessageBox(IDOK, "tanınamayan bir formatta, okunamıyor.");
  CProject project(true, damaged.c_str());
  EXPECT_EQ(0, project.GetStoryCount());
  EXPECT_EQ(nullptr, project.FindObjectByHandle(foundationHandle_));
}
