// The link files of the external viewers (the structural system, one beam's loads, one footing plate's settlements)
// and their start from the program folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/BinaryFile.h"

class CBeam;
class CDrawingWndModel;
class CFrameModel;

// The word the beam and footing viewers take as their first argument, before the link file's name.
inline constexpr char VIEWER_TOKEN[] = "orvs";

// A viewer's link file in the program folder: text mode, one value a line, numbers as the "C" locale writes them
// whatever locale the program runs in. The file takes the place of the old one only when it was written whole.
class CViewerLinkFile {
 public:
  // Null stream (IsOpen false) when the file cannot be made.
  explicit CViewerLinkFile(const char* name);
  bool IsOpen() const { return m_stream != nullptr; }
  void Int(int32_t value);
  // Six decimals.
  void Real(double value);
  void Text(const char* text);
  // False when the file could not be put in place.
  bool Commit();

 private:
  CReplacingFile m_file;
  FILE* m_stream = nullptr;
};

// Starts an outside viewer from the program folder on its link file. A viewer that cannot be started (there is none
// on this system unless one is mapped to its name) is named in a message that also says where its link file was
// written, so that the data can still be reached.
bool StartResultViewer(const char* program, const char* arguments, const char* linkFile);

// The structural system: a frame model of the open project in full numbering goes to "frame.3d" for "frame.exe".
void ShowStructuralSystem3D();
// Writes the built model's members and nodes and starts the viewer; nothing is written or started when the project
// fails the model check or the model has no nodes. The answer is whether the viewer was started.
bool WriteFrameModel(CFrameModel& model);

// The first selected beam or panel of the window goes to "beam.lnk" for "beam.exe"; without one, message 22960.
void ShowBeamLoads(CDrawingWndModel* window);
// Writes the beam's title, section, slabs and load records with its own weight (and wall load when the project takes
// the user's distributed loads) and starts the viewer. False when the file cannot be made or the viewer not started.
bool WriteBeamLink(const CBeam& beam);

// The menu items "Taşıyıcı Sistem" and "Kiriş Yükleri" join the structural menu's providers, and leave it.
void RegisterViewerActions();
void UnregisterViewerActions();
