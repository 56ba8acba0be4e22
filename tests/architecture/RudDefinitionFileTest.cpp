// Door and window library files: files made byte by byte from the format load and write back unchanged, the empty
// definition's bytes, and damaged files (long strings, unknown kinds, lying counts, every truncation) load safely.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "architecture/RudDefinition.h"
#include "architecture/RudParts.h"
#include "model/BinaryFile.h"
#include "platform/testing/PlatformTest.h"
#include "tests/architecture/RudTestSupport.h"
#include "tests/model/ModelTestFiles.h"

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;
using namespace rudtest;

namespace {

// Little-endian bytes in the order a test appends them.
struct Bytes {
  std::vector<unsigned char> data;

  // Keeps only the low eight bits of v. Like the other appenders it returns *this, so one chained
  // expression reads in file order.
  Bytes& Byte(int v) {
    data.push_back(static_cast<unsigned char>(v));
    return *this;
  }
  // The cast to uint32_t makes the shifts well defined for negative counts: -2 becomes fe ff ff
  // ff, lowest byte first.
  Bytes& Int(int32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<int>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
    return *this;
  }
  // Copies the bit pattern instead of converting the value, so a double read from the file can be
  // compared exactly with EXPECT_EQ.
  Bytes& Double(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) Byte(static_cast<int>((bits >> (8 * i)) & 0xff));
    return *this;
  }
  // A counted string: null flag 0, the length with the NUL, the text and the NUL.
  Bytes& String(const std::string& text) {
    // The length counts bytes, not characters, and includes the NUL. An empty text therefore still
    // takes six bytes: flag 0, length 1 in four bytes, and the NUL.
    Byte(0).Int(static_cast<int32_t>(text.size() + 1));
    for (char c : text) Byte(static_cast<unsigned char>(c));
    return Byte(0);
  }
  Bytes& Point3(double x, double y, double z) { return Double(x).Double(y).Double(z); }
  // Raw bytes with no flag or length in front. A caller that wants the terminating NUL in the file
  // has to count it in bytes.
  Bytes& Text(const char* text, size_t bytes) {
    data.insert(data.end(), text, text + bytes);
    return *this;
  }
  Bytes& Append(const Bytes& other) {
    data.insert(data.end(), other.data.begin(), other.data.end());
    return *this;
  }
};

// sizeof, unlike strlen, counts the terminating NUL, so the header is written with it.
Bytes Header() { return Bytes().Text(RUD_FILE_HEADER, sizeof RUD_FILE_HEADER); }

// Fields 1 to 16: sizes (depth, width, height), the reserved fields, the 3D form, the plaster returns.
Bytes FixedFields(double depth = 0.2, double width = 0.9, double height = 2.1) {
  // 105 bytes in all. The numbers differ from field to field so that two swapped fields of the
  // same size show up in a byte comparison. The empty definition test sets the same values member
  // by member, so a change here has to be made there too.
  Bytes b;
  b.Double(depth).Double(width).Double(height);
  for (int i = 0; i < 10; ++i) b.Int(100 + i);
  b.Double(0.6).Int(21).Int(22).Int(23).Int(3);
  b.Byte(1).Byte(7).Byte(8).Byte(9);  // 3D form, reserved bytes
  // The empty definition test sets 0.5 and 4 but nothing for the byte between them, so it expects
  // a new definition to write 1 there by itself.
  b.Double(0.5).Byte(1).Int(4);
  return b;
}

// The common part body with the kind in front.
Bytes PartHead(int32_t kind, const std::string& name, std::vector<int32_t> frames, std::vector<int32_t> holes,
               std::vector<Point3D> points, int32_t id, int32_t material, std::vector<int32_t> hidden, int32_t flags) {
  // Each list is written as its count and then its items, so an empty list is four zero bytes. The
  // flags come last, and callers append the fields of the particular kind after them.
  Bytes b;
  b.Int(kind).String(name);
  b.Int(static_cast<int32_t>(frames.size()));
  for (int32_t v : frames) b.Int(v);
  b.Int(static_cast<int32_t>(holes.size()));
  for (int32_t v : holes) b.Int(v);
  b.Int(static_cast<int32_t>(points.size()));
  for (const Point3D& p : points) b.Point3(p.x, p.y, p.z);
  b.Int(id).Int(material);
  b.Int(static_cast<int32_t>(hidden.size()));
  for (int32_t v : hidden) b.Int(v);
  return b.Int(flags);
}

// 24 bytes. Type 1 takes its value from the numbered parameter: Length(1, 3, 0, 1) evaluates to 30
// with the parameters of Body, although its own value is 0.
Bytes Length(int32_t type, int32_t parameter, double value, double factor) {
  return Bytes().Int(type).Int(parameter).Double(value).Double(factor);
}

Bytes Profile() {
  // The second name comes first in the file: the loaded profile has "birinci" as its firstName.
  // The 4 is the number of points and must match the list below it.
  Bytes b;
  b.String("ikinci").String("birinci").Double(2.5).Int(4);
  for (const auto& p : {std::pair{-0.03, 0.0}, {0.03, 0.0}, {0.03, 0.05}, {-0.03, 0.05}})
    b.Double(p.first).Double(p.second);
  return b;
}

// One part of every kind, as the format lays them out.
std::vector<Bytes> AllKinds() {
  // The part at index i has kind i + 1 and also id i + 1. The tests index and cast by this order,
  // and the reference lists use the ids: part 1 names part 10 as a hole, parts 4 and 8 name part 1
  // as a frame.
  std::vector<Bytes> parts;
  // 1 frame: panel type, five lengths, reserved byte, profile, hinge axis, outline, edge flags, depth-scaled.
  Bytes frame = PartHead(1, "Kasa", {}, {10}, {{0, 0, 0}, {0.9, 0, 2.1}}, 1, 5, {0, 3}, 1);
  frame.Int(1).Append(Length(1, 3, 0, 1)).Append(Length(0, 0, 0, 1)).Append(Length(0, 0, 0, 1));
  frame.Append(Length(0, 0, 0, 1)).Append(Length(0, 0, 0.024, 1)).Byte(2).Append(Profile());
  frame.Point3(0, 0, 0).Point3(0, 0, 2.1).Int(4);
  for (const auto& p : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}})
    frame.Double(p.first).Double(p.second);
  // The count of edge flags must equal the outline count of 4 written before it; a frame where
  // they differ fails to load. The fourth flag is 0 so that the flags are not all alike, and the
  // last byte is no longer one of them.
  frame.Int(4).Byte(1).Byte(1).Byte(1).Byte(0).Byte(1);
  parts.push_back(frame);
  parts.push_back(PartHead(2, "Değer", {}, {}, {}, 2, 0, {}, 0).Int(10).Int(2));
  parts.push_back(PartHead(3, "Çizgi", {}, {}, {{0, 0, 0}, {0.9, 0, 0}, {0.9, 0.2, 0}}, 3, 0, {}, 2));
  // 4 surface: one contour with a hole, the y mode, the section byte.
  Bytes surface = PartHead(4, "Yüzey", {1}, {}, {}, 4, 5, {}, 1).Int(1);
  // The contour count written before this covers the outermost contours only. A contour ends with
  // the number of its children, which follow at once in the same layout: the outer one ends with 1
  // and is followed by its hole, and the hole ends with 0.
  surface.Int(3).Point3(0, 0, 0).Point3(1, 0, 0).Point3(1, 0, 1).Int(3).Byte(1).Byte(0).Byte(1);
  surface.Point3(0, -1, 0).Int(7).Int(1);
  surface.Int(3).Point3(0.2, 0, 0.1).Point3(0.5, 0, 0.1).Point3(0.5, 0, 0.4).Int(3).Byte(1).Byte(1).Byte(1);
  surface.Point3(0, 1, 0).Int(8).Int(0);
  surface.Int(1).Byte(0);
  parts.push_back(surface);
  parts.push_back(
      PartHead(5, "Pervaz", {}, {}, {{0, 0, 0}, {0, 0, 2.1}, {0.9, 0, 2.1}}, 5, 6, {}, 1).Append(Profile()));
  parts.push_back(PartHead(6, "Boşluk", {}, {}, {{0, 0, 0}, {0.9, 0, 0}, {0.9, 0, 2.1}, {0, 0, 2.1}}, 6, 0, {}, 0));
  parts.push_back(PartHead(7, "Kanat", {}, {}, {{0, 0, 0}, {0.8, 0, 0}}, 7, 0, {}, 2).Byte(1).Byte(0).Double(90));
  parts.push_back(PartHead(8, "Kol", {1}, {}, {{0.8, 0, 1}, {0.8, 0, 1.1}}, 8, 0, {}, 13).Byte(1).Byte(0));
  parts.push_back(PartHead(9, "Daire", {}, {}, {{0.45, 0, 1.8}}, 9, 0, {}, 1).Double(0.1).Int(24));
  parts.push_back(PartHead(10, "Delik", {}, {}, {{0.2, 0, 0.3}, {0.6, 0, 0.3}, {0.6, 0, 0.9}}, 10, 0, {}, 0));
  // Four different values, so that a mixed-up order is noticed; the last one loads as m_leftPart.
  parts.push_back(PartHead(11, "Kayıt", {}, {}, {{0.1, 0, 1}, {0.8, 0, 1}}, 11, 5, {}, 1)
                      .Double(0.03)
                      .Double(0.04)
                      .Double(0.015)
                      .Double(0.02));
  return parts;
}

// The whole body: fixed fields, description, two parameters, two materials, and the parts.
Bytes Body(const std::vector<Bytes>& parts) {
  // Starts without the file header, so the same bytes also serve for a definition embedded in
  // another stream.
  Bytes b = FixedFields();
  // The 11 counts the characters of the description, while the length inside String counts bytes
  // and the NUL, 13 in UTF-8 because ı takes two bytes.
  b.Int(11).String("Kapı tipi 1");
  b.Int(2);
  // A parameter is its id, value, two bytes and name. Id 3 with the value 30 is the one the
  // frame's first length refers to.
  b.Int(3).Double(30).Byte(1).Byte(0).String("Açı");
  b.Int(4).Double(0.9).Byte(0).Byte(1).String("Genişlik");
  b.Int(2);
  // A material is its id, name, colour, texture and transparent byte. Parts refer to ids 5 and 6.
  b.Int(5).String("Ahşap").Int(33).String("ahsap.bmp").Byte(0);
  b.Int(6).String("Cam").Int(140).String("").Byte(1);
  b.Int(static_cast<int32_t>(parts.size()));
  for (const Bytes& p : parts) b.Append(p);
  return b;
}

class RudDefinitionFile : public orv::testing::PlatformTest {
 protected:
  std::string Path(const std::string& name = "kapi.rud") const { return ProgramPath(name); }

  std::unique_ptr<CRudDefinition> LoadBytes(const Bytes& bytes) {
    // Each call overwrites the same file, so a test can load one case after another. A failed load
    // still gives an object, which the caller owns and must ask with IsLoadFailed.
    WriteFileBytes(Path(), bytes.data);
    return std::unique_ptr<CRudDefinition>(CRudDefinition::Load(Path().c_str(), false));
  }
};

}  // namespace

TEST_F(RudDefinitionFile, AFileWithEveryKindLoadsAndWritesBackByteForByte) {
  // Writing back and comparing bytes also covers the fields that have no check of their own below,
  // such as most of the reserved ones.
  const Bytes file = Header().Append(Body(AllKinds()));
  auto d = LoadBytes(file);
  ASSERT_FALSE(d->IsLoadFailed());
  EXPECT_EQ(d->m_designDepth, 0.2);
  EXPECT_EQ(d->m_designWidth, 0.9);
  EXPECT_EQ(d->m_designHeight, 2.1);
  EXPECT_EQ(d->m_form3D, 1);
  EXPECT_EQ(d->m_reservedBytes[2], 9);
  EXPECT_STREQ(d->GetDescription(), "Kapı tipi 1");
  EXPECT_STREQ(d->FindParameter(4)->name, "Genişlik");
  EXPECT_EQ(d->FindMaterial(6, false)->transparent, 1);
  const auto parts = Items<CRudPart>(d->m_parts);
  ASSERT_EQ(parts.size(), 11u);
  for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i]->GetKind(), static_cast<int32_t>(i + 1));
  // static_cast checks nothing at run time; these casts are right only while indexes 0, 3, 8 and
  // 10 of AllKinds hold kinds 1, 4, 9 and 11.
  const auto* frame = static_cast<const CRudFrame*>(parts[0]);
  EXPECT_EQ(frame->m_outlineCount, 4);
  EXPECT_EQ(frame->m_edgeFlags[3], 0);
  EXPECT_EQ(frame->m_lengths[CRudFrame::OPENING_ANGLE].Evaluate(), 30);  // parameter 3
  EXPECT_STREQ(frame->m_profile->firstName, "birinci");
  EXPECT_EQ(static_cast<const CRudSurface*>(parts[3])->m_contours[0]->childCount, 1);
  EXPECT_EQ(static_cast<const CRudCircle*>(parts[8])->m_segmentCount, 24);
  EXPECT_EQ(static_cast<const CRudBar*>(parts[10])->m_leftPart, 0.02);
  ASSERT_TRUE(d->Save(Path("geri.rud").c_str()));
  EXPECT_EQ(FileBytes(Path("geri.rud")), file.data);
  // The loaded definition builds: the frame's panel and profile, the surface, the sweep, the symbols and the bar.
  d->Regenerate(0.9, 2.1, 0.2);
  EXPECT_FALSE(Faces(*d).empty());
  EXPECT_FALSE(Items<CRudSegment2D>(d->m_segments2D).empty());
}

TEST_F(RudDefinitionFile, AnEmptyDefinitionIsTheHeaderTheFixedFieldsAndThreeZeroCounts) {
  CRudDefinition d;
  // The same values as the defaults of FixedFields, which the expected bytes are made from.
  d.m_designDepth = 0.2;
  d.m_designWidth = 0.9;
  d.m_designHeight = 2.1;
  for (int i = 0; i < 10; ++i) d.m_reservedInts[i] = 100 + i;
  d.m_reservedValue1 = 0.6;
  d.m_reservedInts2[0] = 21;
  d.m_reservedInts2[1] = 22;
  d.m_reservedInts2[2] = 23;
  d.m_reservedInt3 = 3;
  d.m_form3D = 1;
  d.m_reservedBytes[0] = 7;
  d.m_reservedBytes[1] = 8;
  d.m_reservedBytes[2] = 9;
  d.m_reservedValue2 = 0.5;
  d.m_reservedInt4 = 4;
  ASSERT_TRUE(d.Save(Path().c_str()));
  // The empty description: length 0, then a counted string of length 1.
  const Bytes expected = Header().Append(FixedFields()).Int(0).Byte(0).Int(1).Byte(0).Int(0).Int(0).Int(0);
  EXPECT_EQ(FileBytes(Path()), expected.data);
  std::unique_ptr<CRudDefinition> back(CRudDefinition::Load(Path().c_str(), false));
  ASSERT_FALSE(back->IsLoadFailed());
  // The arguments are the design width, height and depth, while the file stores depth, width,
  // height.
  back->Regenerate(0.9, 2.1, 0.2);
  EXPECT_TRUE(Faces(*back).empty());
  EXPECT_TRUE(Items<CRudSegment2D>(back->m_segments2D).empty());
  EXPECT_TRUE(Items<CRudSegment3D>(back->m_segments3D).empty());
}

TEST_F(RudDefinitionFile, StringsLongerThanTheirFieldsAreCutAndTheRestIsSkipped) {
  Bytes b = Header().Append(FixedFields());
  // The declared 3 cuts the text to "Uzu", but the reader must still pass over the whole counted
  // string, or the parameter count after it would be read from the middle of the text.
  b.Int(3).String("Uzun açıklama");  // declared 3 characters
  // 1000 characters are cut to 255. The short parameter behind it shows that the reader found its
  // place again after the part it dropped.
  b.Int(2).Int(1).Double(5).Byte(1).Byte(0).String(std::string(1000, 'p'));
  b.Int(2).Double(6).Byte(1).Byte(0).String("sonra");
  // Both strings are cut from 100 to 63 characters. The colour 9 lies between them, so it reads
  // correctly only if the rest of the name was skipped.
  b.Int(1).Int(5).String(std::string(100, 'm')).Int(9).String(std::string(100, 't')).Byte(0);
  // The part name is cut from 80 to 47 characters.
  b.Int(1).Append(PartHead(8, std::string(80, 'k'), {}, {}, {{0, 0, 0}, {1, 0, 0}}, 1, 5, {}, 2)).Byte(0).Byte(0);
  auto d = LoadBytes(b);
  ASSERT_FALSE(d->IsLoadFailed());
  EXPECT_STREQ(d->GetDescription(), "Uzu");
  EXPECT_EQ(std::string(d->FindParameter(1)->name), std::string(255, 'p'));
  EXPECT_STREQ(d->FindParameter(2)->name, "sonra");
  EXPECT_EQ(std::string(d->FindMaterial(5, false)->name), std::string(63, 'm'));
  EXPECT_EQ(std::string(d->FindMaterial(5, false)->texture), std::string(63, 't'));
  EXPECT_EQ(d->FindMaterial(5, false)->colour, 9);
  EXPECT_EQ(std::string(d->FindPart(1)->m_name), std::string(47, 'k'));
}

TEST_F(RudDefinitionFile, AnUnknownPartKindEndsThePartsAndKeepsThoseBefore) {
  std::vector<Bytes> parts = AllKinds();
  // Goes in as the third of twelve parts, and Body counts it. The size of an unknown kind cannot
  // be known, so the reader has no way to find the next part and keeps the two before it.
  parts.insert(parts.begin() + 2, Bytes().Int(12).Int(0).Int(0));
  auto d = LoadBytes(Header().Append(Body(parts)));
  ASSERT_FALSE(d->IsLoadFailed());
  EXPECT_EQ(Items<CRudPart>(d->m_parts).size(), 2u);
  // Part 1 still names part 10 as a hole, though that part was never loaded; building has to cope
  // with the dangling reference.
  d->Regenerate(0.9, 2.1, 0.2);
}

TEST_F(RudDefinitionFile, LyingCountsFailTheDefinition) {
  // A complete, valid part, so the part count case fails because of its count and not at the first
  // part.
  const Bytes line = PartHead(8, "", {}, {}, {{0, 0, 0}, {1, 0, 0}}, 1, 0, {}, 2).Byte(0).Byte(0);
  // A frame in the proper layout except that it declares one outline point and two edge flags.
  Bytes frameFlags = PartHead(1, "", {}, {}, {{0, 0, 0}, {1, 0, 1}}, 1, 0, {}, 1).Int(0);
  for (int i = 0; i < 5; ++i) frameFlags.Append(Length(0, 0, 0, 1));
  frameFlags.Byte(0)
      .Append(Profile())
      .Point3(0, 0, 0)
      .Point3(0, 0, 1)
      .Int(1)
      .Double(0)
      .Double(0)
      .Int(2)
      .Byte(1)
      .Byte(1)
      .Byte(0);
  // Each tail is well formed up to the count it lies about. The counts are negative or far beyond
  // the file's size: 1 << 28 points of 24 bytes would be 6 GiB, more than a 32-bit size can hold.
  const struct {
    const char* name;
    Bytes tail;  // after the fixed fields
  } cases[] = {
      {"parameter count", Bytes().Int(0).String("").Int(INT32_MAX)},
      {"negative parameter count", Bytes().Int(0).String("").Int(-1)},
      {"material count", Bytes().Int(0).String("").Int(0).Int(INT32_MAX)},
      {"part count", Bytes().Int(0).String("").Int(0).Int(0).Int(INT32_MAX).Append(line)},
      {"description length", Bytes().Int(INT32_MAX).String("")},
      {"negative description length", Bytes().Int(-2).String("")},
      {"frame references", Bytes().Int(0).String("").Int(0).Int(0).Int(1).Int(8).String("").Int(INT32_MAX).Int(0)},
      {"points", Bytes().Int(0).String("").Int(0).Int(0).Int(1).Int(8).String("").Int(0).Int(0).Int(1 << 28)},
      {"edge flags that differ from the outline", Bytes().Int(0).String("").Int(0).Int(0).Int(1).Append(frameFlags)},
      {"surface contours",
       Bytes().Int(0).String("").Int(0).Int(0).Int(1).Append(PartHead(4, "", {}, {}, {}, 1, 0, {}, 1)).Int(INT32_MAX)},
  };
  for (const auto& c : cases) {
    auto d = LoadBytes(Header().Append(FixedFields()).Append(c.tail));
    EXPECT_TRUE(d->IsLoadFailed()) << c.name;
    // A failed load keeps no parts, not even one read completely before the failure, unlike the
    // unknown kind, which ends the list without failing.
    EXPECT_EQ(d->m_parts, nullptr) << c.name;
    d->Regenerate(1, 1, 1);  // a failed definition builds nothing and deletes nothing
  }
}

TEST_F(RudDefinitionFile, EveryTruncationLoadsAsFailed) {
  // A file a truncation: in memory-backed storage where the machine has it, as thousands of rewrites of one file on
  // a busy disk would take seconds.
  char scratch[] = "/dev/shm/orv-rud-XXXXXX";
  // mkdtemp writes the final name over the X's, so scratch must be a writable array. It runs only
  // when the directory exists, and if it fails the test uses the program folder.
  const bool memory = std::filesystem::is_directory("/dev/shm") && mkdtemp(scratch) != nullptr;
  struct Remove {
    bool memory;
    std::string folder;
    // As a destructor this also runs when the ASSERT in the loop returns early. It removes only
    // the folder made here, never the program folder.
    ~Remove() {
      if (memory) orv::testing::RemoveFolderTree(folder);
    }
  } remove{memory, memory ? scratch : ProgramFolder()};
  const std::string path = remove.folder + "/kesik.rud";
  const Bytes file = Header().Append(Body(AllKinds()));
  // Stops one byte short of the full size, since the complete file loads. The last byte belongs to
  // the last part, so even that file is incomplete.
  for (size_t size = 0; size < file.data.size(); ++size) {
    WriteFileBytes(
        path, std::vector<unsigned char>(file.data.begin(), file.data.begin() + static_cast<std::ptrdiff_t>(size)));
    std::unique_ptr<CRudDefinition> d(CRudDefinition::Load(path.c_str(), false));
    ASSERT_TRUE(d->IsLoadFailed()) << size;
  }
}

TEST_F(RudDefinitionFile, AMissingOrForeignFileFailsAndTheForeignOneIsReported) {
  std::unique_ptr<CRudDefinition> missing(CRudDefinition::Load(Path("yok.rud").c_str()));
  EXPECT_TRUE(missing->IsLoadFailed());
  // 26 is the 25 characters and the NUL. The body is a valid one without parts, leaving the header
  // as the only thing to refuse.
  WriteFileBytes(Path(), Bytes().Text("ORVDIO FILE 1.0 SUBVER 38", 26).Append(Body({})).data);
  // The answer has to be ready before Load, because the message box opens during that call.
  orv::testing::ScriptMessageBoxAnswer(IDOK);
  std::unique_ptr<CRudDefinition> foreign(CRudDefinition::Load(Path().c_str()));
  EXPECT_TRUE(foreign->IsLoadFailed());
  ASSERT_FALSE(orv::testing::MessageBoxes().empty());
  EXPECT_EQ(orv::testing::MessageBoxes().back().text, "Dosya " + Path() + "\ntanınamayan bir formatta, okunamıyor.");
}

TEST_F(RudDefinitionFile, ASwingArcReadsAsPlanOnly) {
  Bytes b = Header().Append(FixedFields()).Int(0).String("").Int(0).Int(0).Int(1);
  // The file has flags 15, yet the loaded part must have RUD_FLAG_PLAN alone.
  b.Append(PartHead(7, "", {}, {}, {{0, 0, 0}, {1, 0, 0}}, 1, 0, {}, 15)).Byte(0).Byte(0).Double(90);
  auto d = LoadBytes(b);
  ASSERT_FALSE(d->IsLoadFailed());
  EXPECT_EQ(d->FindPart(1)->m_flags, RUD_FLAG_PLAN);
  d->Regenerate(0.9, 2.1, 0.2);
  // The arc is the only part, so the 40 segments are all its own.
  EXPECT_EQ(Items<CRudSegment2D>(d->m_segments2D).size(), 40u);
  EXPECT_TRUE(Items<CRudSegment3D>(d->m_segments3D).empty());
}

TEST_F(RudDefinitionFile, TheEmbeddedBodyLeavesTheStreamAfterItself) {
  const char* header = "KAYIT\r\n";
  WriteFileBytes(Path("kayit.bin"),
                 Bytes().Text(header, std::strlen(header) + 1).Append(Body(AllKinds())).Int(4242).data);
  CBinaryFile stream(Path("kayit.bin").c_str(), ORV_FILE_READ, header, false);
  ASSERT_FALSE(stream.GetError());
  // The stream has already read its own header, so this constructor starts directly at the fixed
  // fields.
  CRudDefinition d(stream);
  EXPECT_FALSE(d.IsLoadFailed());
  EXPECT_EQ(Items<CRudPart>(d.m_parts).size(), 11u);
  // A marker behind the body: if the definition read one byte too many or too few, ReadInt would
  // not give 4242.
  int32_t next = 0;
  EXPECT_TRUE(stream.ReadInt(&next));
  EXPECT_EQ(next, 4242);
}

TEST_F(RudDefinitionFile, LibraryFilesLieInTheRudFolderOfTheProgramFolder) {
  std::filesystem::create_directories(ProgramPath("rud"));
  WriteFileBytes(ProgramPath("rud/kapi1.rud"), Header().Append(Body(AllKinds())).data);
  // The name is asked for in capitals while the file is in small letters, so RudLibraryPath must
  // return a path that opens even where file names are case-sensitive.
  std::unique_ptr<CRudDefinition> d(CRudDefinition::Load(RudLibraryPath("KAPI1.RUD").c_str(), false));
  EXPECT_FALSE(d->IsLoadFailed());
}

TEST_F(RudDefinitionFile, ACopyOfALoadedDefinitionWritesTheSameBytes) {
  const Bytes file = Header().Append(Body(AllKinds()));
  auto d = LoadBytes(file);
  ASSERT_FALSE(d->IsLoadFailed());
  // The clone is a separate object that the caller deletes. Comparing its saved bytes with the
  // source file shows a stored field that Clone left out, provided its value differs from the
  // default.
  std::unique_ptr<CRudDefinition> copy(d->Clone());
  ASSERT_TRUE(copy->Save(Path("kopya.rud").c_str()));
  EXPECT_EQ(FileBytes(Path("kopya.rud")), file.data);
}
