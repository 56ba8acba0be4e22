// Display names with the storey index, name numbers, the sorts of member lists and the panel counts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/EffectiveKind.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "tests/shell/DrawingWindowsFixture.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

// Checks what users see and count of members: display names built from the entity id, the storey
// index and the digit setting, the orders of member lists, and the panel counts. The name tests
// make loose members through the small makers below, give them an id and compare the text
// returned. They share the plan's storey index and the global digit setting, so both must be set
// before a name is asked for. The sort tests use a second fixture, whose beams can stand in a real
// window and form chains.
class MemberDisplayNames : public orv::testing::DrawingWindowsTest {
 protected:
  // Writes into the storey that owns the plan, since the index belongs to the storey and not to
  // the member. The text is bounded by the field, so a longer index would be cut.
  void SetIndex(const char* index) {
    CStory* storey = Plan()->GetOwnerStory();
    std::snprintf(storey->m_indexText, sizeof storey->m_indexText, "%s", index);
  }
};

// What each case makes: a member of the plan named as the case says.
using Maker = std::function<CDrawObject*(CDrawingWnd*)>;

// The makers return a bare new object that is not added to the window here; the tests take it into
// a unique_ptr at once.
CDrawObject* Beam(CDrawingWnd* w) { return new CBeam(w, KIND_BEAM, BEAM_SUBTYPE_BEAM); }
CDrawObject* Panel(CDrawingWnd* w) { return new CBeam(w, KIND_BEAM, BEAM_SUBTYPE_PANEL); }
CDrawObject* TieBeam(CDrawingWnd* w) { return new CBeam(w, KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM); }
CDrawObject* Footing(CDrawingWnd* w) { return new CStripFoundation(w, KIND_STRIP_FOUNDATION); }
// A square section, unlike the long one of WallColumn, so it keeps the column prefix S.
CDrawObject* Column(CDrawingWnd* w) {
  auto* column = new CColumn(w);
  column->m_xLength = column->m_yLength = 0.4;
  return column;
}
CDrawObject* WallColumn(CDrawingWnd* w) {
  auto* column = new CColumn(w);
  column->m_xLength = 2.1;  // seven times its thickness: a panel
  column->m_yLength = 0.3;
  return column;
}
CDrawObject* SlabOf(CDrawingWnd* w, int32_t type, int32_t construction) {
  auto* slab = new CSlab(w, type);
  slab->m_construction = construction;
  return slab;
}
CDrawObject* Floor(CDrawingWnd* w) { return SlabOf(w, SLAB_TYPE_FLOOR, SLAB_PLAIN); }
CDrawObject* Ribbed(CDrawingWnd* w) { return SlabOf(w, SLAB_TYPE_FLOOR, SLAB_RIBBED); }
CDrawObject* Waffle(CDrawingWnd* w) { return SlabOf(w, SLAB_TYPE_FLOOR, SLAB_WAFFLE); }
// Ribbed on purpose: a ribbed floor is shown with N, but a raft keeps RD, so this shows that the
// type goes before the construction.
CDrawObject* Raft(CDrawingWnd* w) { return SlabOf(w, SLAB_TYPE_RAFT, SLAB_RIBBED); }

}  // namespace

TEST_F(MemberDisplayNames, ThePrefixTheStoreyIndexAndZerosMakeTheNamingDigits) {
  struct Case {
    Maker make;
    const char* name;
    int32_t digits;
    const char* index;
    const char* shown;
  };
  // With 3 digits and index "2", k7 gives K, 2 and 7 padded to two places: K207; with 4 digits the
  // padding is three places: K2007. A number too long for its places is not cut, as K123 gives
  // K1123. Names stay as they are when the prefix is not the one of the kind (A7, or K3 on a
  // panel), when the number is 0, and for K1234. An empty index still pads: K05.
  const Case cases[] = {
      {Beam, "k7", 3, "2", "K207"},     {Beam, "k7", 4, "2", "K2007"},      {Beam, "A7", 3, "1", "A7"},
      {Beam, "k5", 3, "1", "K105"},     {Beam, "K12", 3, "1", "K112"},      {Beam, "K123", 3, "1", "K1123"},
      {Beam, "K1234", 3, "1", "K1234"}, {Beam, "K0", 3, "1", "K0"},         {Beam, "K5A", 3, "1", "K15A"},
      {Beam, "K5", 4, "1", "K1005"},    {Beam, "K5", 3, "", "K05"},         {Panel, "K3", 3, "1", "K3"},
      {Panel, "P3", 3, "1", "P103"},    {TieBeam, "BK2", 3, "1", "BK102"},  {Footing, "TK4", 3, "1", "TK104"},
      {Column, "S4", 3, "1", "S104"},   {WallColumn, "S4", 3, "1", "P104"}, {Floor, "D3", 3, "1", "D103"},
      {Ribbed, "D3", 3, "1", "N103"},   {Waffle, "D3", 3, "1", "D103"},     {Raft, "RD2", 3, "1", "RD102"},
      {Raft, "D2", 3, "1", "D2"},
  };
  for (const Case& c : cases) {
    g_designSettings->m_project.m_numbering = c.digits;
    SetIndex(c.index);
    std::unique_ptr<CDrawObject> member(c.make(Plan()));
    member->SetEntityId(c.name);
    // A text no case expects, so names shown unchanged, such as A7, also prove that the function
    // wrote its result.
    std::string shown = "unchanged";
    GetMemberDisplayName(member.get(), shown);
    EXPECT_EQ(c.shown, shown) << c.name << " digits " << c.digits << " index '" << c.index << "'";
  }
}

TEST_F(MemberDisplayNames, OtherKindsLeaveTheTextAsItWas) {
  // A slab edge is a CBeam as well, with a name that a beam would have extended, so the kind
  // decides here and not the class.
  std::unique_ptr<CDrawObject> edge(new CBeam(Plan(), KIND_STRUCT_SLAB_EDGE, BEAM_SUBTYPE_SLAB_EDGE));
  edge->SetEntityId("K5");
  std::string shown = "unchanged";
  GetMemberDisplayName(edge.get(), shown);
  EXPECT_EQ("unchanged", shown);
}

TEST_F(MemberDisplayNames, AJoistGroupIsNamedAfterItsSlabAndTheSecondDirectionAddsA) {
  struct Case {
    Maker make;
    const char* name;
    int32_t direction;
    const char* shown;
  };
  // Direction 1 adds the A and direction 0 does not. X1 lacks the slab's prefix, so it gets
  // neither the storey index nor the A.
  const Case cases[] = {
      {Ribbed, "D3", 1, "N103A"},
      {Ribbed, "D3", 0, "N103"},
      {Waffle, "D3", 1, "D103A"},
      {Ribbed, "X1", 1, "X1"},
  };
  SetIndex("1");
  for (const Case& c : cases) {
    std::unique_ptr<CDrawObject> slab(c.make(Plan()));
    slab->SetEntityId(c.name);
    std::string shown;
    GetSlabStripDisplayName(slab.get(), c.direction, shown);
    EXPECT_EQ(c.shown, shown) << c.name << " " << c.direction;
  }
}

TEST_F(MemberDisplayNames, ARaftIsARaftSlabWhateverItsConstruction) {
  std::unique_ptr<CDrawObject> raft(Raft(Plan()));
  EXPECT_EQ(KIND_RAFT_SLAB, GetEffectiveKind(raft.get()));
  std::unique_ptr<CDrawObject> ribbed(Ribbed(Plan()));
  EXPECT_EQ(KIND_RIBBED_SLAB, GetEffectiveKind(ribbed.get()));
}

namespace {

class MemberSorts : public orv::testing::StructureTest {
 protected:
  CBeam* Named(Point2D a, Point2D b, const char* name) {
    CBeam* beam = AddBeam(a, b);
    beam->SetEntityId(name);
    return beam;
  }
  // A template because one sort test holds CDrawObject pointers and the other CBeam pointers. The
  // names come in the present order of the list.
  template <typename T>
  static std::vector<std::string> Names(const std::vector<T*>& members) {
    std::vector<std::string> names;
    for (const T* member : members) names.emplace_back(member->m_entityId);
    return names;
  }
};

}  // namespace

TEST_F(MemberSorts, NumberedNamesComeFirstByNumberAndTheRestByTheirBytes) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> sorted;
  };
  // "ş" and "ÿ" are the bytes 0xFE and 0xFF: the largest, never left behind.
  const Case cases[] = {
      {{"K10", "K2", "KA", "K1"}, {"K1", "K2", "K10", "KA"}},
      {{"KB", "KA"}, {"KA", "KB"}},
      {{"ÿA", "KA", "şş", "KB"}, {"KA", "KB", "şş", "ÿA"}},
      {{"şş", "K3", "ş", "KA", "K1"}, {"K1", "K3", "KA", "ş", "şş"}},
      {{"ÿB", "KA", "ÿA"}, {"KA", "ÿA", "ÿB"}},
  };
  for (const Case& c : cases) {
    // The beams are owned here while the sort moves the bare pointers in the second list, so the
    // order of this one does not matter.
    std::vector<std::unique_ptr<CBeam>> owned;
    std::vector<CDrawObject*> members;
    for (const std::string& name : c.names) {
      owned.push_back(std::make_unique<CBeam>(window_.get(), KIND_BEAM, BEAM_SUBTYPE_BEAM));
      owned.back()->SetEntityId(name.c_str());
      members.push_back(owned.back().get());
    }
    SortMembersByName(members.data(), static_cast<int32_t>(members.size()));
    EXPECT_EQ(c.sorted, Names(members)) << c.names.front();
  }
}

TEST_F(MemberSorts, NameNumbersAreTheFirstNumberInTheName) {
  struct Case {
    const char* name;
    int32_t number;
  };
  // Reading stops at the first run of digits, so BK3A4 gives 3 and not 34 or 4. Leading zeros drop
  // out, and a name without digits gives 0.
  const Case cases[] = {{"K12", 12}, {"BK3A4", 3}, {"KA", 0}, {"", 0}, {"P007", 7}};
  for (const Case& c : cases) EXPECT_EQ(c.number, GetNameNumber(c.name)) << c.name;
}

TEST_F(MemberSorts, BeamLinesKeepEachLineTogetherAndNamesWithHighBytesTakeTheirPlace) {
  // K5 carried on by K3 along y = 0 and K1 alone; then three lines without numbers, two beginning with 0xFF.
  std::vector<CBeam*> members = {Named({4, 0}, {8, 0}, "K3"),   Named({0, 10}, {4, 10}, "ÿB"),
                                 Named({0, 0}, {4, 0}, "K5"),   Named({0, 20}, {4, 20}, "KB"),
                                 Named({0, 30}, {4, 30}, "K1"), Named({0, 40}, {4, 40}, "ÿA")};
  Regenerate();
  // K3 must really continue K5 at its end 1, or the order below would prove nothing about lines.
  // This has to come before the sort, which moves the entries that the indices 0 and 2 refer to.
  ASSERT_EQ(members[0], GetBeamBeyondChainEnd(1, members[2]));
  SortBeamLines(members.data(), static_cast<int32_t>(members.size()));
  // By number alone K3 would stand before K5. It follows K5 because the line takes its place by
  // its first beam, and the line of K1 comes before that of K5.
  EXPECT_EQ((std::vector<std::string>{"K1", "K5", "K3", "KB", "ÿA", "ÿB"}), Names(members));
}

TEST_F(MemberSorts, PanelsAreCountedAtANodeAndInAWindowByEffectiveKind) {
  CBeam* panel = AddBeam({0, 0}, {4, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  AddBeam({0, 0}, {0, 4});
  AddBeam({0, 0}, {-4, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  AddBeam({10, 0}, {10, 0.5}, KIND_BEAM, BEAM_SUBTYPE_PANEL);  // short: acts as a column
  Regenerate();
  // Three members meet at the origin, two of them panels. The window holds three beams of the
  // panel subtype, but the one 0.5 long counts as a column, which leaves 2 there too.
  EXPECT_EQ(2, CountPanelsAtNode(panel->GetNode(0)));
  EXPECT_EQ(0, CountPanelsAtNode(nullptr));
  EXPECT_EQ(2, CountWindowPanels(window_.get()));
}
