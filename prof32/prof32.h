// Values of the settings files, and small binary files that are read and written whole.
//
// The private settings file is ORVLUM.INI in the Windows directory or, for an account that cannot write
// there, in the Lumivane folder of the user's application data, which starts as a copy of the Windows
// directory's file when there is one. Which of the two is decided once a run. The public one is WIN.INI.
#pragma once

#include "common/win32.h"

// What GetProInt answers for a missing or empty value.
constexpr int PRO_NO_VALUE = 0xFFFF;

extern "C" {

// Directs the calls below to the public file, or to the private one as at load. Answers the previous flag.
BOOL WINAPI SetPublic(BOOL usePublicFile);

int WINAPI GetProInt(const char* section, const char* key);
// At most 255 characters, empty for a missing key, in a buffer that the next call overwrites.
const char* WINAPI GetProStr(const char* section, const char* key);
// A signed PRO_NO_VALUE deletes the key. Needs a section and a key.
BOOL WINAPI WriteProInt(const char* section, const char* key, int value, BOOL isSigned);
// A null value deletes the key, and a null key with it the section. Refuses, leaving the file alone, texts
// of more than 32,766 characters and texts that hold a line break.
BOOL WINAPI WriteProStr(const char* section, const char* key, const char* value);

// The number of bytes read, 0 when the file cannot be opened. Without a buffer, 4 when it can. Another
// program may be writing the file meanwhile.
UINT WINAPI ReadBinary(const char* path, void* buffer, UINT size);
// A failed write leaves the old file as it was, but for one that cannot be replaced: one that another program
// holds open, or one in a folder that takes no new file. That is written where it is, once the bytes have
// been written beside it where that was possible.
BOOL WINAPI WriteBinary(const char* path, const void* buffer, UINT size);

} // extern "C"
