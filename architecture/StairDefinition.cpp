// A stair described in its own plane: named nodes, contours, walk lines and railings whose sizes are formulas, with
// the plan lines and 3D faces built from them.
#include "architecture/StairDefinition.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "architecture/Profile.h"
#include "architecture/StairContour.h"
#include "architecture/StairExpression.h"
#include "architecture/StairFlight.h"
#include "architecture/StairLine.h"
#include "architecture/StairLot.h"
#include "architecture/StairNode.h"
#include "architecture/StairRailing.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ShellServices.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRanges.h"

namespace {

// The message id of a name a formula uses that nothing defines.
constexpr UINT IDS_STAIR_VARIABLE_MISSING = 24670;
constexpr UINT IDS_STAIR_BAD_HEADER = 24600;
constexpr UINT IDS_STAIR_BAD_VERSION = 24610;

// The name is appended as it stands, so the callers cut it with LastPathComponent first and do not
// come here with an empty one, which would give the folder itself instead of a file.
std::string StairFilePath(const std::string& name) { return ShellServices().ProgramFolder() + "\\STAIR\\" + name; }

// The last component of a path: a profile name from a project or the settings must not lead out of the folder
// "STAIR". A name that is only "." or ".." names no file.
std::string LastPathComponent(const std::string& name) {
  // The colon counts as a separator because a drive prefix such as "C:rail" would otherwise
  // survive. "a\b/rail" gives "rail", and a name that ends in a separator gives an empty string,
  // which the profile setters treat as no file.
  size_t cut = name.find_last_of("\\/:");
  std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
  return last == "." || last == ".." ? std::string() : last;
}

// Copies at most size - 1 characters and always ends the result with a null: "handrail" into 4
// bytes becomes "han". The size must be at least 1, since size - 1 would wrap round for 0.
void CopyBounded(char* destination, LPCSTR source, size_t size) {
  size_t n = std::strlen(source);
  if (n >= size) n = size - 1;
  std::memcpy(destination, source, n);
  destination[n] = '\0';
}

// Reads a count and that many records, each made by `make` and read by `load`. A count that the rest of the file
// cannot hold at `smallest` bytes a record is refused before anything is made.
template <typename Record, typename Make, typename LoadRecord>
bool ReadRecords(CBinaryFile& file, std::vector<std::unique_ptr<Record>>& records, int64_t smallest, Make make,
                 LoadRecord load) {
  int32_t count = 0;
  if (!file.ReadInt(&count)) return false;
  // Dividing the remaining bytes avoids the overflow that multiplying a damaged count could cause.
  // With 100 bytes left and a smallest record of 23, 100 / 23 is 4, so a count of 5 is refused.
  // The smallest size must not be 0.
  if (count < 0 || count > file.GetRemaining() / smallest) {
    file.FailRead();
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    // The record joins the list before it is read, so a failure leaves a partly read one at the
    // end. CStairDefinition::Read relies on its closing Reset to remove it.
    records.push_back(make());
    if (!load(*records.back()) || file.HasReadFailed()) return false;
  }
  return true;
}

// Variables read their stored form with Read, the other records with Load.
bool LoadRecord(CStairVariable& variable, CBinaryFile& file) { return variable.Read(file); }
// Overload resolution prefers the plain function above for a CStairVariable, so this template
// serves the other kinds and ReadRecords can treat them all alike.
template <typename Record>
bool LoadRecord(Record& record, CBinaryFile& file) {
  return record.Load(file);
}

template <typename Record>
void WriteRecords(CBinaryFile& file, const std::vector<std::unique_ptr<Record>>& records) {
  // The count goes first as a 32-bit integer, the form ReadRecords expects, and the records follow
  // in list order, so the order survives storing.
  file.WriteInt(static_cast<int32_t>(records.size()));
  for (const auto& record : records) record->Write(file);
}

// A presence byte and the profile's points.
bool ReadProfile(CBinaryFile& file, std::unique_ptr<CProfile>& profile) {
  BYTE present = 0;
  // Cleared before the first read, so neither a failed presence byte nor an absent profile leaves
  // an older profile in place.
  profile.reset();
  if (!file.ReadByte(&present)) return false;
  // An absent profile is a valid stored state and counts as success; the pointer stays null.
  if (present == 0) return true;
  profile = std::make_unique<CProfile>();
  return profile->Load(file);
}

// Counterpart of ReadProfile: a null profile is stored as the single byte 0 with nothing after it,
// so the reader knows not to expect points.
void WriteProfile(CBinaryFile& file, const CProfile* profile) {
  file.WriteByte(profile != nullptr ? 1 : 0);
  if (profile != nullptr) profile->Write(file);
}

// A file name stored as a heap string: a null one is no name.
bool ReadFileName(CBinaryFile& file, std::string& name) {
  char* text = nullptr;
  if (!file.ReadStringAlloc(&text)) return false;
  // The text is copied before the buffer is released. A null pointer becomes an empty string,
  // because a std::string must not be built from null.
  name = text != nullptr ? text : "";
  std::free(text);
  return true;
}

// A linear search that returns the first match. The list keeps ownership; since it holds pointers,
// a result stays valid while the list grows, but not once its record is removed or the list is
// cleared.
template <typename Record>
Record* FindById(const std::vector<std::unique_ptr<Record>>& records, int32_t id) {
  for (const auto& record : records)
    if (record->id == id) return record.get();
  return nullptr;
}

template <typename Record>
Record* FindByName(const std::vector<std::unique_ptr<Record>>& records, LPCSTR name) {
  for (const auto& record : records)
    if (std::strcmp(record->name, name) == 0) return record.get();
  return nullptr;
}

}  // namespace

// Constructor and destructor are defined here, not in the header, because the unique_ptr members
// need the complete record and profile types to destroy them, and the header only declares those
// types.
CStairDefinition::CStairDefinition() = default;
CStairDefinition::~CStairDefinition() = default;

CStairNode* CStairDefinition::FindNode(int32_t id) const { return FindById(nodes, id); }
CStairNode* CStairDefinition::FindNodeByName(LPCSTR name) const { return FindByName(nodes, name); }
CStairLot* CStairDefinition::FindLot(int32_t id) const { return FindById(secondaryNodes, id); }
CStairLot* CStairDefinition::FindSecondaryByName(LPCSTR name) const { return FindByName(secondaryNodes, name); }
CStairContour* CStairDefinition::FindContour(int32_t id) const { return FindById(contours, id); }
CStairContour* CStairDefinition::FindContourByName(LPCSTR name) const { return FindByName(contours, name); }
CStairTravelLine* CStairDefinition::FindTravelLine(int32_t id) const { return FindById(travelLines, id); }
CStairTravelLine* CStairDefinition::FindTravelLineByName(LPCSTR name) const { return FindByName(travelLines, name); }
CStairRailing* CStairDefinition::FindRailing(int32_t id) const { return FindById(railings, id); }
CStairRailing* CStairDefinition::FindRailingByName(LPCSTR name) const { return FindByName(railings, name); }
CStairFlight* CStairDefinition::FindFlight(int32_t id) const { return FindById(areas, id); }
CStairFlight* CStairDefinition::FindFlightByName(LPCSTR name) const { return FindByName(areas, name); }

// Variables are searched first, so a variable whose own name begins with XOF or YOF hides the node
// offset of the same spelling. This is not a pure lookup: an unknown name shows a message and adds
// to the variables list.
double CStairDefinition::LookupVariable(LPCSTR name) {
  for (const auto& variable : variables)
    if (std::strcmp(variable->name, name) == 0) return variable->Value();
  // The prefix is three characters and the rest is the node name: "XOFP1" asks for the x of node
  // "P1" and "YOFP1" for its y. When no node has that name, control falls through to the
  // missing-variable message.
  bool isX = std::strncmp(name, "XOF", 3) == 0;
  bool isY = std::strncmp(name, "YOF", 3) == 0;
  if (isX || isY) {
    LPCSTR nodeName = name + 3;
    // Primary nodes are tried before secondary ones, so a primary node wins when both kinds use
    // the same name.
    if (const CStairNode* node = FindNodeByName(nodeName))
      return isX ? CStairMeasure::Value(*node, false) : CStairOffset::Value(*node);
    if (const CStairLot* lot = FindSecondaryByName(nodeName)) return isX ? lot->GetX() : lot->GetY();
  }
  // The whole name, prefix and all, is what the formula says and what the variable made below is called.
  char message[512];
  FormatResString(message, sizeof message, IDS_STAIR_VARIABLE_MISSING, name);
  ShowMessageText(message, MB_OK | MB_ICONINFORMATION);
  // Remembered as a variable of value 1, so the user is told once and the stair still takes a shape.
  auto variable = std::make_unique<CStairVariable>(this);
  std::strncpy(variable->name, name, sizeof variable->name - 1);
  std::strncpy(variable->definitionText, name, sizeof variable->definitionText - 1);
  variable->value = 1.0;
  // Once in the list, the new variable is found by the loop at the top on the next lookup. It is
  // also an ordinary record from then on, so Copy and Write carry it along.
  variables.push_back(std::move(variable));
  return 1.0;
}

// Contours are not visited, since CStairContour itself keeps no measured value: its lines hand out
// their path by value on each call. A new record kind that keeps evaluated values must be added
// here, or rebuilds would go on using stale ones.
void CStairDefinition::ResetCaches() {
  for (const auto& node : nodes) node->Invalidate();
  for (const auto& lot : secondaryNodes) lot->Invalidate();
  for (const auto& line : travelLines) line->Invalidate();
  for (const auto& railing : railings) railing->Invalidate();
  for (const auto& area : areas) area->Invalidate();
}

// Both Load and Read start from this state, and a failed Read returns to it. Every member that
// describes a stair has to be set here, or a value of the previous definition would leak into the
// next one.
void CStairDefinition::Reset() {
  loadFailed = 0;
  CopyBounded(definitionName, "XXX", sizeof definitionName);
  variables.clear();
  nodes.clear();
  contours.clear();
  secondaryNodes.clear();
  travelLines.clear();
  railings.clear();
  areas.clear();
  // The output goes together with the records: the pick and stringer records hold bare pointers to
  // the areas destroyed just above.
  FreePlanOutput();
  FreeFaces();
  planAngle = 0.0;
  shiftX = 0.0;
  shiftY = 0.0;
  mirrored = 0;
  // Numbering can restart at 1 because no record is left that could hold an earlier id.
  nextId = 1;
  previewMode = 0;
  handrailProfile.reset();
  balusterProfile.reset();
  covering1Method = covering2Method = 0;
  covering1Par1 = covering1Par2 = covering2Par1 = covering2Par2 = 0.0;
  // A named local, so that the reference below can stay bound to it until the end of the function
  // when there are no settings.
  const CStairSettings defaults;
  const CStairSettings& s = g_objectSettings != nullptr ? g_objectSettings->m_stair : defaults;
  for (int i = 0; i < 10; ++i) CopyBounded(lineTypes[i], s.m_lineTypes[i], sizeof lineTypes[i]);
  for (int i = 0; i < 6; ++i) colours[i] = s.m_colors[i];
  for (int i = 0; i < 4; ++i) CopyBounded(textures[i], s.m_textures[i], sizeof textures[i]);
  // The length is bounded by the array size, so a settings name that fills its array without a
  // closing null is still read within bounds. Only the names are set here; the profiles stay null
  // until Load or Read supplies them.
  handrailFile = std::string(s.m_handrailFile, strnlen(s.m_handrailFile, sizeof s.m_handrailFile));
  balusterFile = std::string(s.m_balusterFile, strnlen(s.m_balusterFile, sizeof s.m_balusterFile));
  constructionMethod = s.m_constructionMethod;
  d1 = s.m_d1;
  d2 = s.m_d2;
  d3 = s.m_d3;
  thickness = s.m_thickness;
  lk1 = s.m_lk1;
  lk2 = s.m_lk2;
  stairElevation = s.m_level;
  railingSurfaces = s.m_railingSurfaces;
  noNumbersFromStep = s.m_noNumbersFromStep;
  drawSectionLine = s.m_drawSectionLine;
}

// CStairContour's CloneInto hands back a bare pointer, which emplace_back turns into the owning
// unique_ptr. The order is kept, so the first-match lookups find the corresponding record in the
// copy.
template <typename Record>
void CloneRecords(const std::vector<std::unique_ptr<Record>>& from, std::vector<std::unique_ptr<Record>>& to,
                  CStairDefinition* target) {
  for (const auto& record : from) to.emplace_back(record->CloneInto(target));
}

// The copy starts from the in-class initial values, not from the settings, and members are carried
// over one by one. A new stored member therefore needs a line here as well as in Reset, Read and
// Write, or copies silently fall back to its initial value.
std::unique_ptr<CStairDefinition> CStairDefinition::Copy() const {
  auto copy = std::make_unique<CStairDefinition>();
  // Records are cloned for the copy, not for this definition, because each keeps a pointer to the
  // definition it belongs to; pointing back here would dangle once the original is destroyed.
  CStairDefinition* target = copy.get();
  copy->mirrored = mirrored;
  std::memcpy(copy->definitionName, definitionName, sizeof definitionName);
  for (const auto& variable : variables) copy->variables.emplace_back(variable->Copy(target));
  CloneRecords(nodes, copy->nodes, target);
  CloneRecords(contours, copy->contours, target);
  CloneRecords(secondaryNodes, copy->secondaryNodes, target);
  CloneRecords(travelLines, copy->travelLines, target);
  CloneRecords(railings, copy->railings, target);
  CloneRecords(areas, copy->areas, target);
  copy->planAngle = planAngle;
  copy->shiftX = shiftX;
  copy->shiftY = shiftY;
  copy->constructionMethod = constructionMethod;
  copy->noNumbersFromStep = noNumbersFromStep;
  // Carried over with the ids of the records, so that the next TakeId on the copy does not hand
  // out a number already in use.
  copy->nextId = nextId;
  std::memcpy(copy->lineTypes, lineTypes, sizeof lineTypes);
  std::memcpy(copy->colours, colours, sizeof colours);
  std::memcpy(copy->textures, textures, sizeof textures);
  copy->d1 = d1;
  copy->d2 = d2;
  copy->d3 = d3;
  copy->covering1Method = covering1Method;
  copy->covering1Par1 = covering1Par1;
  copy->covering1Par2 = covering1Par2;
  copy->covering2Method = covering2Method;
  copy->covering2Par1 = covering2Par1;
  copy->covering2Par2 = covering2Par2;
  copy->drawSectionLine = drawSectionLine;
  copy->thickness = thickness;
  copy->lk1 = lk1;
  copy->lk2 = lk2;
  copy->stairElevation = stairElevation;
  copy->railingSurfaces = railingSurfaces;
  copy->handrailFile = handrailFile;
  copy->balusterFile = balusterFile;
  // Each definition owns its profiles, so they are cloned instead of shared. A null profile stays
  // null in the copy, and no file is opened.
  if (handrailProfile) copy->handrailProfile = handrailProfile->Clone();
  if (balusterProfile) copy->balusterProfile = balusterProfile->Clone();
  return copy;
}

// Reading a definition file

void ReadDimensionMethods(STAIR_FILE* reader, CStairDefinition& definition) {
  // Pointer tables let one loop fill both sets of members. The keys are read in this fixed order.
  // A value "RATIO|0.5|2" gives method 1 with the parameters 0.5 and 2.
  int32_t* methods[2] = {&definition.covering1Method, &definition.covering2Method};
  double* first[2] = {&definition.covering1Par1, &definition.covering2Par1};
  double* second[2] = {&definition.covering1Par2, &definition.covering2Par2};
  static const char* const keys[2] = {"D1METHOD", "D2METHOD"};
  for (int k = 0; k < 2; ++k) {
    char value[STAIR_LINE_SIZE];
    char field[STAIR_LINE_SIZE];
    ReadKeyString(reader, keys[k], value, true);
    GetDelimitedField(value, field, 0, '|');
    *methods[k] = std::strcmp(field, "RATIO") == 0 ? 1 : std::strcmp(field, "FULL") == 0 ? 2 : 0;
    // atof gives 0.0 for text that does not begin with a number, so a malformed parameter raises
    // no error.
    GetDelimitedField(value, field, 1, '|');
    *first[k] = std::atof(field);
    GetDelimitedField(value, field, 2, '|');
    *second[k] = std::atof(field);
  }
}

// Each "@" word hands the reader to a record, which consumes its own keys before the loop reads
// the next section word. A line that matches no section is passed over without a message.
void CStairDefinition::Load(LPCSTR path) {
  Reset();
  STAIR_FILE* reader = OpenStairFile(path, "rt");
  if (reader == nullptr) {
    loadFailed = 1;
    return;
  }
  char line[STAIR_LINE_SIZE];
  if (ReadKeywordLine(reader, line, true) && std::strcmp(line, "TREADWORKER") != 0)
    ShowMessageById(IDS_STAIR_BAD_HEADER, MB_OK | MB_ICONINFORMATION);
  if (ReadKeywordLine(reader, line, true) && std::strcmp(line, "1") != 0)
    ShowMessageById(IDS_STAIR_BAD_VERSION, MB_OK | MB_ICONINFORMATION);
  try {
    while (ReadKeywordLine(reader, line, true)) {
      if (std::strcmp(line, "@DEFINITION") == 0) {
        char text[STAIR_LINE_SIZE];
        ReadKeyString(reader, "DEFINITION", text, false);
        CopyBounded(definitionName, text, sizeof definitionName);
      } else if (std::strcmp(line, "@VARIABLE") == 0) {
        // Here and in the sections below, the record is stored before it is read, so a key error
        // leaves it in the list partly filled along with those read earlier.
        variables.push_back(std::make_unique<CStairVariable>(this));
        variables.back()->ReadText(reader);
      } else if (std::strcmp(line, "@MIRROR") == 0) {
        int32_t value = 0;
        ReadKeyInt(reader, "MIRRORED", &value);
        // Any value other than 0 is stored as 1, so the flag holds just these two values after a
        // text load.
        mirrored = value != 0 ? 1 : 0;
      } else if (std::strcmp(line, "@PRIMARY_NODE") == 0) {
        nodes.push_back(std::make_unique<CStairNode>(this));
        nodes.back()->Read(reader);
      } else if (std::strcmp(line, "@CONTOUR") == 0) {
        contours.push_back(std::make_unique<CStairContour>(this));
        // Reading a contour takes the definition's next id, so the order of sections in the file
        // affects the numbering.
        contours.back()->Read(reader);
      } else if (std::strcmp(line, "@SECONDARY_NODE") == 0) {
        secondaryNodes.push_back(std::make_unique<CStairLot>(this));
        secondaryNodes.back()->Read(reader);
      } else if (std::strcmp(line, "@LOT") == 0) {
        travelLines.push_back(std::make_unique<CStairTravelLine>(this));
        travelLines.back()->Read(reader);
      } else if (std::strcmp(line, "@RAILING") == 0) {
        railings.push_back(std::make_unique<CStairRailing>(this));
        railings.back()->Read(reader);
      } else if (std::strcmp(line, "@AREA") == 0) {
        areas.push_back(std::make_unique<CStairFlight>(this));
        areas.back()->Read(reader);
      } else if (std::strcmp(line, "@GENERAL") == 0) {
        ReadDimensionMethods(reader, *this);
      }
    }
  } catch (STAIR_FILE* failed) {
    // The exception carries the reader itself, which still has to be closed here. Returning at
    // once skips the profile setters, so both profiles stay null as Reset left them.
    CloseStairFile(failed);
    loadFailed = 1;
    return;
  }
  CloseStairFile(reader);
  // Done last, from the names Reset took from the settings.
  SetHandrailProfile(handrailFile);
  SetBalusterProfile(balusterFile);
}

void CStairDefinition::SetHandrailProfile(const std::string& name) {
  // The argument can be the member itself, as it is when Load calls. That works because
  // LastPathComponent returns a separate string before the assignment, and the argument is not
  // read afterwards.
  handrailFile = LastPathComponent(name);
  // An empty name is passed on as an empty path instead of the path of the folder. The path is a
  // temporary that lives only until this statement ends.
  handrailProfile = CProfile::LoadHandrail(handrailFile.empty() ? "" : StairFilePath(handrailFile).c_str());
}

void CStairDefinition::SetBalusterProfile(const std::string& name) {
  balusterFile = LastPathComponent(name);
  balusterProfile = CProfile::LoadBaluster(balusterFile.empty() ? "" : StairFilePath(balusterFile).c_str());
}

// The stored form

bool CStairDefinition::Read(CBinaryFile& file) {
  // Fields have no tags, so position alone identifies them: the order here must match Write
  // exactly, and a change to one needs the same change in the other.
  Reset();
  // The smallest stored record of each kind, null strings and absent formulas counted as one byte each.
  auto records = [this, &file](auto& list, int64_t smallest) {
    using Record = typename std::remove_reference_t<decltype(list)>::value_type::element_type;
    // The record type is deduced from the list, and each record is made with this definition as
    // its owner. The list order on the calls below is the stored one, which differs from the order
    // of the members.
    return ReadRecords(
        file, list, smallest, [this] { return std::make_unique<Record>(this); },
        [&file](Record& record) { return LoadRecord(record, file); });
  };
  // Each number must not exceed the shortest form that kind of record can be written in. If a
  // stored record becomes shorter, its number has to be lowered too, or ReadRecords may refuse
  // valid data.
  bool ok = file.ReadByte(&mirrored) && records(variables, 10) && records(nodes, 23) && records(secondaryNodes, 43) &&
            records(contours, 15) && records(travelLines, 17) && records(railings, 13) && records(areas, 100);
  ok = ok && file.ReadString(definitionName, sizeof definitionName) && file.ReadDouble(&planAngle) &&
       file.ReadDouble(&shiftX) && file.ReadDouble(&shiftY) && file.ReadInt(&constructionMethod) &&
       file.ReadInt(&noNumbersFromStep) && file.ReadInt(&nextId);
  // Each loop tests ok before every read, so after a failure nothing more is taken from the
  // stream.
  for (int i = 0; ok && i < 10; ++i) ok = file.ReadString(lineTypes[i], sizeof lineTypes[i]);
  for (int i = 0; ok && i < 6; ++i) ok = file.ReadInt(&colours[i]);
  for (int i = 0; ok && i < 4; ++i) ok = file.ReadString(textures[i], sizeof textures[i]);
  ok = ok && ReadFileName(file, handrailFile) && ReadFileName(file, balusterFile) && file.ReadDouble(&d1) &&
       file.ReadDouble(&d2) && file.ReadDouble(&d3) && file.ReadInt(&covering1Method) &&
       file.ReadDouble(&covering1Par1) && file.ReadDouble(&covering1Par2) && file.ReadInt(&covering2Method) &&
       file.ReadDouble(&covering2Par1) && file.ReadDouble(&covering2Par2) && file.ReadByte(&drawSectionLine) &&
       file.ReadDouble(&thickness) && file.ReadDouble(&lk1) && file.ReadDouble(&lk2) &&
       file.ReadDouble(&stairElevation) && file.ReadInt(&railingSurfaces) && ReadProfile(file, handrailProfile) &&
       ReadProfile(file, balusterProfile) && !file.HasReadFailed();
  // The method and the faces round a baluster are held as the stair sheet holds them: the 3D model builds every face.
  ok = ok && STAIR_CONSTRUCTION_RANGE.Holds(constructionMethod) && RAILING_SURFACES_RANGE.Holds(railingSurfaces);
  if (ok) return true;
  // Needed for the range checks above: there every read succeeded, so the stream would not
  // otherwise report a failure to its other users.
  file.FailRead();
  // Discards whatever was read before the failure, so callers get either a complete definition or
  // an empty one.
  Reset();
  return false;
}

// Plan output, faces, loadFailed and previewMode are not stored; the output is rebuilt from the
// records.
void CStairDefinition::Write(CBinaryFile& file) const {
  file.WriteByte(mirrored);
  WriteRecords(file, variables);
  WriteRecords(file, nodes);
  WriteRecords(file, secondaryNodes);
  WriteRecords(file, contours);
  WriteRecords(file, travelLines);
  WriteRecords(file, railings);
  WriteRecords(file, areas);
  file.WriteString(definitionName);
  file.WriteDouble(planAngle);
  file.WriteDouble(shiftX);
  file.WriteDouble(shiftY);
  file.WriteInt(constructionMethod);
  file.WriteInt(noNumbersFromStep);
  file.WriteInt(nextId);
  // The array lengths are not stored. Read loops over 10 line types, 6 colours and 4 textures, so
  // resizing any of these arrays changes the stored form.
  for (const char* lineType : lineTypes) file.WriteString(lineType);
  for (int32_t colour : colours) file.WriteInt(colour);
  for (const char* texture : textures) file.WriteString(texture);
  file.WriteString(handrailFile.c_str());
  file.WriteString(balusterFile.c_str());
  file.WriteDouble(d1);
  file.WriteDouble(d2);
  file.WriteDouble(d3);
  file.WriteInt(covering1Method);
  file.WriteDouble(covering1Par1);
  file.WriteDouble(covering1Par2);
  file.WriteInt(covering2Method);
  file.WriteDouble(covering2Par1);
  file.WriteDouble(covering2Par2);
  file.WriteByte(drawSectionLine);
  file.WriteDouble(thickness);
  file.WriteDouble(lk1);
  file.WriteDouble(lk2);
  file.WriteDouble(stairElevation);
  file.WriteInt(railingSurfaces);
  WriteProfile(file, handrailProfile.get());
  WriteProfile(file, balusterProfile.get());
}
