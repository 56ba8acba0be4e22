// The copy buffer on disk: block files ".blk" written by "COPY FILE" and read by "PASTE FILE".
//
// Layout, little-endian: the block header with its NUL; the free-window byte (1: the objects come from a drawing
// without a storey); the object count (int32); per object its kind (int32), its record as its class writes it and
// its layer's name as a counted string (a byte 1 for none, else 0, the length with the NUL as int32, the
// characters and the NUL). The objects' co-ordinates are relative to the base point of the copy.
#pragma once

class CDrawingWnd;

// Asks for a file name and writes the copy buffer there; a failed write is reported and leaves the old file.
void SaveBlockFile(CDrawingWnd* window);
// Empties the copy buffer, asks for a file and reads it into the buffer. A damaged file is refused whole with
// message 22940 and leaves the buffer empty.
void LoadBlockFile(CDrawingWnd* window);
