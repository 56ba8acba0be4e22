// The GPD block words of the object kinds and the factory that turns a block back into an object of its class.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32.h"

class CDrawObject;
class CDrawingWnd;
class CDrawingWndModel;
class CGpdFile;

// What the reader does with an object once it stands in the window's object set.
enum class GpdFollowUp : int32_t { NONE, CONNECT, CONNECT_NODES, UPDATE_FROM_LINKS };

// One block word: the kind and subtype its object is constructed with (for slabs the subtype is the block's TYPE,
// read by the factory), and the operation run after adding it.
struct GpdWordInfo {
  LPCSTR word;
  int32_t effectiveKind;
  int32_t kind;
  int32_t subtype;
  GpdFollowUp followUp;
};

// The row of a block word (case counts), null for a word no kind writes.
const GpdWordInfo* FindGpdWord(LPCSTR word);
// The block word of the object's effective kind (a panel is a beam of subtype 17, a raft slab a slab of type 2);
// null for the kinds that are left out of GPD files.
LPCSTR GetGpdWord(const CDrawObject* object);
// Copies the block word into the destination (at least 16 bytes); leaves it unchanged for a kind without one.
void GetGpdKeyword(const CDrawObject* object, char* destination);

// A class's GPD reader: a new object of the kind and subtype for the window, its base keys and class keys read from
// the stream's current block. The handle comes from the block.
using GpdObjectReader = CDrawObject* (*)(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind,
                                         int32_t subtype);
// Each class registers its reader for the kinds it is constructed with (the kind column of the word table); false
// for a kind no block word constructs. A null reader removes the registration.
bool RegisterGpdReader(int32_t kind, GpdObjectReader reader);
void ClearGpdReaders();
// The object of the current block, not yet added to the window; null when the block's word is unknown or its class
// has registered no reader. The word's row is handed back for the follow-up.
CDrawObject* CreateGpdObject(const CGpdFile& stream, CDrawingWndModel* window, const GpdWordInfo** info);
// Runs the word's follow-up on an object that has been added to its window.
void RunGpdFollowUp(CDrawObject* object, const GpdWordInfo* info);

// An object read from its block, owned by the reader until it is added to its window.
struct GpdPendingObject {
  CDrawObject* object;
  const GpdWordInfo* info;
};
// Reads the object blocks of one window up to its "DUMMY" block; blocks of other words, and of kinds whose class
// has no reader, are skipped. False when the file ends first; the objects read are appended either way. The highest
// HANDLE of every block, skipped ones too, is kept in highestHandle.
bool ReadGpdObjects(CGpdFile& stream, CDrawingWnd* window, std::vector<GpdPendingObject>* objects,
                    int32_t* highestHandle);
