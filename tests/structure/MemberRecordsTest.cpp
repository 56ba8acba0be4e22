// The design records, result tables, rebar records and load lists as their members carry them in a project file: a
// column's design and a beam's, a tie beam's and a strip foundation's envelopes, tables and bars survive a reopening,
// save again to the same bytes, stand in their record's order, and a file cut inside a block or lying about a count
// is refused whole.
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

// Builds a small project whose members carry known design records, tables, bars and loads, writes
// it, and checks the file from three sides: read back, searched for its blocks, and damaged.
// SaveDesignedProject makes the members and must run before anything else, as it sets the handles;
// SaveAnalysedProject calls it and fills in the rest. Both leave copies of the records in the
// fixture, which serve as expected values after a reopening and as byte patterns for finding each
// block. The damage tests cut or alter the file at those places and expect one message and an
// empty project.
class DesignRecordsInProject : public orv::testing::ColumnTest {
 protected:
  // The base fixture goes first and the two member classes are registered on top of it; TearDown
  // takes them off in the opposite order before the base goes.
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

  // Beams and tie beams are one class told apart by the kind, so both are made here. The nodes are
  // set first, because MakeLeftToRight has to find both ends in place.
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
    // Lies on the same axis as the beam; its envelope below gets other values, so the two records
    // cannot be taken for each other in the file.
    CBeam* tieBeam = AddMember({0, 0}, {6, 0}, KIND_TIE_BEAM);
    auto* foundation = new CStripFoundation(plan_, KIND_STRIP_FOUNDATION);
    foundation->SetNodeXY(0, 0, 3);
    foundation->SetNodeXY(1, 6, 3);
    foundation->AssignHandle();
    foundation->MakeLeftToRight();
    foundation->AddToWindow(plan_, 0);
    // Handles are kept rather than pointers: a reopened project has its own objects, which are
    // found again by the same numbers.
    foundationHandle_ = foundation->m_handle;
    columnHandle_ = designed->m_handle;
    beamHandle_ = beam->m_handle;
    tieBeamHandle_ = tieBeam->m_handle;

    // A design run: the record reset, the combinations folded in, the capacity shears written afterwards.
    designed->m_design.Reset();
    // Combination 23 asks for 31.416, while the others stay between 12.0 and 13.5, so it must win
    // although 18 more follow it. Its end is 23 % 2 + 1 = 2. The moments and the axial force
    // differ for each combination, so a record mixed from two candidates would show.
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
    // Place 3 is the span, 1 and 2 are the ends; the first entry is the top and the second the
    // bottom. Place p fills slot p - 1 with its top and slot p + 2 with its bottom, so the bottom
    // of place 2 is slot 4. An empty slot has combination -1, which keeps it apart from the valid
    // combination 0 used here.
    beam->m_envelope.UpdateIfLarger(3, CDesignEntry{4.5, 0, 9.25, 0}, CDesignEntry{2.25, 0, -4.5, 0});
    beam->m_envelope.UpdateIfLarger(1, CDesignEntry{6.75, 0, -13.5, 3}, CDesignEntry{1.5, 0, 3.0, 3});
    // A steel of 0 is not larger than an empty slot, so the bottom entry is not taken and its
    // combination 4 must not appear.
    beam->m_envelope.UpdateIfLarger(2, CDesignEntry{5.0, 0, -10.0, 4}, CDesignEntry{0, 0, 0, 4});
    beam->m_envelope.m_slots[0].m_companion = 7.0;  // what the chosen bars provide
    // Just the span is filled, which leaves slots 0, 1, 3 and 4 of the tie beam empty.
    tieBeam->m_envelope.UpdateIfLarger(3, CDesignEntry{3.0, 1.0, 6.0, 0}, CDesignEntry{3.5, 1.5, -7.0, 0});

    // The strip span: both ends and the span, the first end's bottom never taking steel; its bars and settlements.
    foundation->m_envelope.UpdateIfLarger(3, CDesignEntry{8.125, 0, 16.25, 0}, CDesignEntry{9.375, 0, -18.75, 0});
    foundation->m_envelope.UpdateIfLarger(1, CDesignEntry{11.5, 2.0, -23.0, 17}, CDesignEntry{0, 0, 0, 17});
    foundation->m_envelope.UpdateIfLarger(2, CDesignEntry{10.25, 0, -20.5, 18}, CDesignEntry{1.25, 0, 2.5, 18});
    foundation->m_rebars.m_flangeDiameter = 14;
    foundation->m_rebars.m_design[0] = 12.5;
    // Row 4 is the last of five and point 1 the last of two, so the value sits near the far end of
    // the block and a wrong stride would lose it.
    if (foundation->m_settlements.Resize(2)) foundation->m_settlements.Set(4, 5, 1, -0.0125);
    expectedFoundation_ = foundation->m_envelope;

    // The copies are taken from the members after the last change to their records, so they are
    // what the file has to give back.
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
    // The record is written alone to a scratch file by its own Write, and those bytes are then
    // searched for in the project file. The position is thus found without knowing the layout
    // before it, but the contents must be unlike any other block's.
    const std::string path = ProgramPath("record.bin");
    {
      CBinaryFile out(path.c_str(), ORV_FILE_WRITE, "", false);
      record.Write(out);
      // Closed before the bytes are read back below, so that nothing is left in a buffer.
      out.Close();
    }
    const Bytes bytes = FileBytes(path);
    const Bytes stored(bytes.begin() + 1, bytes.end());  // after the empty header's NUL
    const auto found = std::search(file.begin(), file.end(), stored.begin(), stored.end());
    EXPECT_NE(found, file.end());
    // A second match would make the offset ambiguous, and the cuts made from it could fall into
    // another member's record.
    EXPECT_EQ(std::search(found + 1, file.end(), stored.begin(), stored.end()), file.end()) << "stored once";
    return static_cast<size_t>(found - file.begin());
  }

  // Gives every member of the saved project non-zero tables, bars and loads, each value its own, and saves again.
  std::string SaveAnalysedProject() {
    // Called for its members and handles; the path it returns is not needed here.
    SaveDesignedProject();
    auto* column = dynamic_cast<CColumn*>(project_->FindObjectByHandle(columnHandle_));
    auto* beam = dynamic_cast<CBeam*>(project_->FindObjectByHandle(beamHandle_));
    auto* foundation = dynamic_cast<CStripFoundation*>(project_->FindObjectByHandle(foundationHandle_));
    EXPECT_TRUE(column && beam && foundation);
    // An empty path tells the calling test to stop, which it does with an assertion on the path.
    if (!column || !beam || !foundation) return "";
    // Each table has its own thousand and its own fraction, and each cell its own number, so
    // neither two tables nor two cells can be exchanged unnoticed. The column's last cell is 1000
    // + 11 * 14 + 13 + 0.5 = 1167.5.
    for (int32_t r = 0; r < 12; ++r)
      for (int32_t c = 0; c < 14; ++c) {
        column->SetResultValue(r, c, 1000 + r * 14 + c + 0.5);
        beam->SetResultValue(r, c, 2000 + r * 14 + c + 0.25);
      }
    for (int32_t r = 0; r < 7; ++r)
      for (int32_t c = 0; c < 14; ++c) foundation->SetResult(r, c, 3000 + r * 14 + c + 0.75);
    for (int32_t i = 0; i < CColumnRebarRecord::FIELD_COUNT; ++i)
      column->m_rebars.m_values[static_cast<size_t>(i)] = 40 + i;
    // The beam and the strip foundation use the same type of bar record, so different starting
    // values are needed to tell their stored bytes apart.
    for (int32_t i = 0; i < CRebarRecord::INT_COUNT; ++i) {
      beam->m_rebars.m_values[static_cast<size_t>(i)] = 60 + i;
      foundation->m_rebars.m_bars.m_values[static_cast<size_t>(i)] = 90 + i;
    }
    // Replaces the 12.5 set by SaveDesignedProject; the flange diameter of 14 from there stays.
    foundation->m_rebars.m_design = {1.125, 2.125, 3.125, 4.125, 5.125};
    foundation->m_rebars.m_flangeSpacing = 17;
    // Two loads in each list, so that their order is checked along with their values.
    EXPECT_TRUE(beam->AddPointLoad(2, 1, Segment2D{{0, 0}, {6, 0}}, 1.5, 4, 0));
    EXPECT_TRUE(beam->AddPointLoad(4, 1, Segment2D{{0, 0}, {6, 0}}, 0.75, 5, 1));
    EXPECT_TRUE(foundation->m_settlements.Resize(3));
    // The row counts in thousands, the column in tens and the point in ones, so no two values are
    // equal. The last is -(4000 + 130 + 2 + 0.5) * 1e-4 = -0.41325.
    for (int32_t q = 0; q < 5; ++q)
      for (int32_t c = 0; c < 14; ++c)
        for (int32_t p = 0; p < 3; ++p) foundation->m_settlements.Set(q, c, p, -(q * 1000 + c * 10 + p + 0.5) * 1e-4);
    EXPECT_TRUE(foundation->AddSlabPointLoad(1.5, 4, 2.5, 4242, 0));
    EXPECT_TRUE(foundation->AddSlabPointLoad(4.5, 2, 1.25, 4243, 1));
    columnTable_ = column->m_results;
    beamTable_ = beam->m_results;
    foundationTable_ = foundation->m_results;
    columnRebars_ = column->m_rebars;
    beamRebars_ = beam->m_rebars;
    foundationRebars_ = foundation->m_rebars;
    settlements_ = foundation->m_settlements;
    beamLoads_ = beam->GetPointLoads();
    foundationLoads_ = foundation->GetPointLoads();
    // Taken again from the live members, so the copies match what this second save writes and not
    // the earlier one.
    expectedColumn_ = column->m_design;
    expectedBeam_ = beam->m_envelope;
    expectedFoundation_ = foundation->m_envelope;
    const std::string path = ProgramPath("analiz.prj");
    EXPECT_TRUE(project_->Write(path.c_str()));
    return path;
  }

  // The refusal's words for the record of the member: its storey, its handle and its kind.
  static std::string Refusal(int32_t handle, const char* kind) {
    // No file name is part of these words: the same text is expected for kesik.prj and for
    // bozuk.prj. Since the message gives the handle, a cut inside a block must come after the
    // reader knows which member it is reading.
    return "bozuk: \"ZEMİN KAT\" katındaki " + std::to_string(handle) + " numaralı " + kind +
           " kaydı geçersiz, açılmadı.";
  }
  std::string ColumnRefusal() const { return Refusal(columnHandle_, "Kolon"); }
  std::string BeamRefusal() const { return Refusal(beamHandle_, "Kiriş"); }
  std::string FoundationRefusal() const { return Refusal(foundationHandle_, "S. Temel"); }

  // The project cut or damaged as given is refused whole, naming the record of the member.
  void ExpectRefused(const Bytes& file, const std::string& what, const std::string& refusal) {
    const std::string path = ProgramPath("bozuk.prj");
    WriteFileBytes(path, file);
    // Must stand before the project is made, because the constructor reads the file and brings up
    // the message.
    ExpectMessageBox(IDOK, refusal);
    CProject project(true, path.c_str());
    EXPECT_EQ(0, project.GetStoryCount()) << what;
    // The foundation is looked up whichever member was damaged, because a refusal must not leave
    // the other members behind.
    EXPECT_EQ(nullptr, project.FindObjectByHandle(foundationHandle_)) << what;
  }

  // Zero until SaveDesignedProject has run; the refusal texts are built from them, so they may be
  // asked for after that.
  int32_t columnHandle_ = 0;
  int32_t beamHandle_ = 0;
  int32_t tieBeamHandle_ = 0;
  int32_t foundationHandle_ = 0;
  // Set by SaveDesignedProject and, except for the tie beam's, set again by SaveAnalysedProject.
  CColumnDesignRecord expectedColumn_;
  CDesignEnvelope expectedBeam_;
  CDesignEnvelope expectedTieBeam_;
  CDesignEnvelope expectedFoundation_;
  // The number is the count of rows, each with 14 columns. At four bytes a cell that makes 12 * 14
  // * 4 = 672 bytes in the file, and 392 for the seven rows of the foundation.
  CMemberResultTable<12> columnTable_;
  CMemberResultTable<12> beamTable_;
  CMemberResultTable<7> foundationTable_;
  CColumnRebarRecord columnRebars_;
  CRebarRecord beamRebars_;
  CStripRebarRecord foundationRebars_;
  CFoundationResultTable settlements_;
  std::vector<BeamPointLoad> beamLoads_;
  std::vector<BeamPointLoad> foundationLoads_;
};

// The stored bytes of a load list, for finding it in a file.
Bytes StoredLoads(const std::vector<BeamPointLoad>& loads, const std::string& path) {
  {
    // Load lists are plain vectors without a Write of their own, so they cannot go through
    // RecordOffset and are written by the free function.
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, "", false);
    WritePointLoads(out, loads);
    out.Close();
  }
  const Bytes bytes = FileBytes(path);
  return Bytes(bytes.begin() + 1, bytes.end());
}

}  // namespace

TEST_F(DesignRecordsInProject, AReopenedProjectShowsItsLastDesignAndSavesToTheSameBytes) {
  const std::string first = SaveDesignedProject();
  // The run kept the first of the largest steel and the shears written after it.
  EXPECT_EQ(23, expectedColumn_.m_combination);
  EXPECT_EQ(31.416, expectedColumn_.m_requiredSteel);
  EXPECT_EQ(2, expectedColumn_.m_end);
  // Checked before the reopening too, so that a filled slot here is not taken for a reading error
  // later.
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
  // Goes through the handles given out so far, since the second column's handle was not kept. The
  // cast gives null for other kinds and for handles without an object.
  for (int32_t handle = 1; handle < loaded.m_nextHandle; ++handle)
    if (auto* other = dynamic_cast<CColumn*>(loaded.FindObjectByHandle(handle)); other && other != column) {
      EXPECT_EQ(CColumnDesignRecord(), other->m_design);
      ++emptyColumns;
    }
  // Without this count the loop would also pass if the second column had been lost.
  EXPECT_EQ(1, emptyColumns);

  const std::string second = ProgramPath("ikinci.prj");
  ASSERT_TRUE(loaded.Write(second.c_str()));
  const Bytes a = FileBytes(first), b = FileBytes(second);
  // The sizes are compared as well, because the mismatch below reaches the end of the first file
  // even when the second one goes on after it.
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
  // Stored sizes in bytes, in the order of the offsets above: the column's design record, then the
  // two envelopes.
  const size_t sizes[] = {56, CDesignEnvelope::STORED_SIZE, CDesignEnvelope::STORED_SIZE};
  const std::string refusals[] = {ColumnRefusal(), BeamRefusal(), FoundationRefusal()};
  const std::string cutPath = ProgramPath("kesik.prj");
  // The first cut ends the file just before the record and the last leaves out its final byte, so
  // each length between is tried: 56 + 168 + 168 = 392 openings.
  for (size_t r = 0; r < std::size(records); ++r)
    for (size_t cut = records[r]; cut < records[r] + sizes[r]; ++cut) {
      WriteFileBytes(cutPath, Bytes(file.begin(), file.begin() + static_cast<long>(cut)));
      ExpectMessageBox(IDOK, refusals[r]);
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
  // Confirms that the offset points at the low byte of an empty list's count before it is changed.
  ASSERT_EQ(0, file[count]);
  // The count is stored low byte first, so this makes it 0x40000000, or 1073741824 loads. It is
  // positive, so a check for negative counts would not stop it.
  file[count + 3] = 0x40;
  const std::string damaged = ProgramPath("bozuk.prj");
  WriteFileBytes(damaged, file);
  ExpectMessageBox(IDOK, FoundationRefusal());
  CProject project(true, damaged.c_str());
  EXPECT_EQ(0, project.GetStoryCount());
  EXPECT_EQ(nullptr, project.FindObjectByHandle(foundationHandle_));
}

TEST_F(DesignRecordsInProject, AReopenedProjectShowsItsLastResultsAndBarsAndSavesToTheSameBytes) {
  const std::string first = SaveAnalysedProject();
  ASSERT_FALSE(first.empty());
  CProject loaded(true, first.c_str());
  ASSERT_EQ(1, loaded.GetStoryCount());
  auto* column = dynamic_cast<CColumn*>(loaded.FindObjectByHandle(columnHandle_));
  auto* beam = dynamic_cast<CBeam*>(loaded.FindObjectByHandle(beamHandle_));
  auto* foundation = dynamic_cast<CStripFoundation*>(loaded.FindObjectByHandle(foundationHandle_));
  ASSERT_TRUE(column && beam && foundation);
  EXPECT_EQ(columnTable_, column->m_results);
  // Single cells are also read through the getters, here the last row and column. The beam's cell
  // is 2000 + 46 + 0.25 = 2046.25 and the foundation's 3000 + 89 + 0.75 = 3089.75.
  EXPECT_EQ(1000 + 11 * 14 + 13 + 0.5, column->GetResultValue(11, 13));
  EXPECT_EQ(2000 + 3 * 14 + 4 + 0.25, beam->GetResultValue(3, 4));
  EXPECT_EQ(3000 + 6 * 14 + 5 + 0.75, foundation->GetResult(6, 5));
  EXPECT_EQ(columnRebars_, column->m_rebars);
  EXPECT_EQ(beamRebars_, beam->m_rebars);
  EXPECT_EQ(foundationRebars_, foundation->m_rebars);
  EXPECT_EQ(settlements_, foundation->m_settlements);
  EXPECT_EQ(3, foundation->m_settlements.GetPointCount());
  EXPECT_EQ(beamLoads_, beam->GetPointLoads());
  EXPECT_EQ(2u, foundation->GetPointLoads().size());
  EXPECT_EQ(foundationLoads_, foundation->GetPointLoads());
  // The second load has to come back second, with the case it was given.
  EXPECT_EQ(4243, foundation->GetPointLoads()[1].loadCase);

  const std::string second = ProgramPath("analiz2.prj");
  ASSERT_TRUE(loaded.Write(second.c_str()));
  const Bytes a = FileBytes(first), b = FileBytes(second);
  EXPECT_EQ(a.size(), b.size());
  const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  EXPECT_TRUE(differ.first == a.end()) << "the files differ from byte " << differ.first - a.begin();
}

TEST_F(DesignRecordsInProject, EachMemberRecordHoldsItsBlocksInTheirOrder) {
  const std::string path = SaveAnalysedProject();
  ASSERT_FALSE(path.empty());
  const Bytes file = FileBytes(path);
  const std::string scratch = ProgramPath("loads.bin");
  // One scratch path serves both lists, as each call has read its bytes back before the next one
  // writes.
  const Bytes beamLoads = StoredLoads(beamLoads_, scratch), foundationLoads = StoredLoads(foundationLoads_, scratch);
  // A count of four bytes and two loads of 16 bytes: 36 in all. The offsets below rest on this.
  ASSERT_EQ(4u + 2u * 16u, beamLoads.size());
  // Bytes that are not found give the size of the file, which then fails the comparison it is used
  // in.
  const auto find = [&](const Bytes& stored) {
    return static_cast<size_t>(std::search(file.begin(), file.end(), stored.begin(), stored.end()) - file.begin());
  };

  // Beam: load list, the ten load values, result table, two doubles, envelope, rebar record.
  const size_t beamTable = RecordOffset(file, beamTable_);
  // Adding the known sizes to one block's offset must land exactly on the next one, so a field put
  // in, left out or moved between them shows at once.
  EXPECT_EQ(find(beamLoads) + beamLoads.size() + 10 * 8, beamTable);
  EXPECT_EQ(beamTable + 672 + 16, RecordOffset(file, expectedBeam_));
  EXPECT_EQ(beamTable + 672 + 16 + 168, RecordOffset(file, beamRebars_));

  // Column: result table, design record, rebar record.
  const size_t columnTable = RecordOffset(file, columnTable_);
  EXPECT_EQ(columnTable + 672, RecordOffset(file, expectedColumn_));
  EXPECT_EQ(columnTable + 672 + 56, RecordOffset(file, columnRebars_));

  // Strip foundation: result table, settlements (4 + 560 n), envelope, rebar record, slab load list last.
  const size_t stripTable = RecordOffset(file, foundationTable_);
  const size_t settlements = RecordOffset(file, settlements_);
  EXPECT_EQ(stripTable + 392, settlements);
  // Three points take 4 + 560 * 3 = 1684 bytes, where 560 is 5 rows * 14 columns * 8 bytes. The
  // envelope starts right after them, so its place depends on the number of points.
  EXPECT_EQ(settlements + 4 + 560 * 3, RecordOffset(file, expectedFoundation_));
  EXPECT_EQ(settlements + 4 + 560 * 3 + 168, RecordOffset(file, foundationRebars_));
  EXPECT_EQ(settlements + 4 + 560 * 3 + 168 + 136, find(foundationLoads));
}

TEST_F(DesignRecordsInProject, AProjectCutInsideATableARebarRecordOrALoadListIsRefusedWhole) {
  const std::string path = SaveAnalysedProject();
  ASSERT_FALSE(path.empty());
  const Bytes file = FileBytes(path);
  const std::string scratch = ProgramPath("loads.bin");
  const Bytes beamLoads = StoredLoads(beamLoads_, scratch), foundationLoads = StoredLoads(foundationLoads_, scratch);
  const auto find = [&](const Bytes& stored) {
    return static_cast<size_t>(std::search(file.begin(), file.end(), stored.begin(), stored.end()) - file.begin());
  };
  // The sizes are written out as numbers and not taken from the records, so a changed stored size
  // has to be changed here too.
  const struct {
    const char* block;
    size_t offset;
    size_t size;
    std::string refusal;
  } blocks[] = {
      {"beam loads", find(beamLoads), beamLoads.size(), BeamRefusal()},
      {"beam table", RecordOffset(file, beamTable_), 672, BeamRefusal()},
      {"beam bars", RecordOffset(file, beamRebars_), 88, BeamRefusal()},
      {"column table", RecordOffset(file, columnTable_), 672, ColumnRefusal()},
      {"column bars", RecordOffset(file, columnRebars_), 32, ColumnRefusal()},
      {"strip table", RecordOffset(file, foundationTable_), 392, FoundationRefusal()},
      {"settlements", RecordOffset(file, settlements_), 4 + 560 * 3, FoundationRefusal()},
      {"strip bars", RecordOffset(file, foundationRebars_), 136, FoundationRefusal()},
      {"strip loads", find(foundationLoads), foundationLoads.size(), FoundationRefusal()},
  };
  for (const auto& block : blocks) {
    // Large blocks are sampled to keep the number of openings low: 672 bytes take 24 cuts and the
    // 36 bytes of a load list take 12. Both steps are odd, so the cuts fall at different places
    // inside the four and eight byte values.
    const size_t step = block.size > 100 ? 29 : 3;
    for (size_t cut = block.offset; cut < block.offset + block.size; cut += step)
      ExpectRefused(Bytes(file.begin(), file.begin() + static_cast<long>(cut)),
                    std::string(block.block) + " " + std::to_string(cut - block.offset), block.refusal);
  }
}

TEST_F(DesignRecordsInProject, ASettlementOrLoadCountTheFileCannotHoldIsRefusedWhole) {
  const std::string path = SaveAnalysedProject();
  ASSERT_FALSE(path.empty());
  const Bytes file = FileBytes(path);
  const std::string scratch = ProgramPath("loads.bin");
  const Bytes beamLoads = StoredLoads(beamLoads_, scratch), foundationLoads = StoredLoads(foundationLoads_, scratch);
  const auto find = [&](const Bytes& stored) {
    return static_cast<size_t>(std::search(file.begin(), file.end(), stored.begin(), stored.end()) - file.begin());
  };
  // Each offset is that of the count itself, since all three blocks begin with it; the item size
  // is what one point or load takes in the file.
  const struct {
    const char* count;
    size_t offset;
    size_t itemSize;
    std::string refusal;
  } counts[] = {
      {"settlement points", RecordOffset(file, settlements_), 560, FoundationRefusal()},
      {"beam loads", find(beamLoads), 16, BeamRefusal()},
      {"strip loads", find(foundationLoads), 16, FoundationRefusal()},
  };
  for (const auto& count : counts) {
    // One item more than all the bytes after the count could hold.
    const auto beyond = static_cast<int32_t>((file.size() - count.offset - 4) / count.itemSize + 1);
    // Two negative counts, the smallest one that is too large, and the largest 32-bit value, whose
    // product with either item size no longer fits in 32 bits.
    for (int32_t lie : {-1, -560, beyond, 0x7fffffff}) {
      Bytes damaged = file;
      // Puts the four bytes in low byte first, as the file stores them. The cast to unsigned makes
      // the shift drop in zeros for the negative counts too.
      for (size_t i = 0; i < 4; ++i)
        damaged[count.offset + i] = static_cast<unsigned char>(static_cast<uint32_t>(lie) >> (8 * i));
      // The damage goes into a fresh copy each time, so each opening meets one false count and the
      // message must name that member.
      ExpectRefused(damaged, std::string(count.count) + " " + std::to_string(lie), count.refusal);
    }
  }
}
