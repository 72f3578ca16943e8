// As much of TWAIN 1 as it takes to choose a source and receive pictures from it as packed bitmaps.
#pragma once

#include "common/win32.h"

#include <cstdint>

// The values are single bits, so that an application can join them in supportedGroups.
enum TwainGroup : uint32_t { GROUP_CONTROL = 1, GROUP_IMAGE = 2 };

enum TwainData : uint16_t {
    DATA_EVENT = 0x002,
    DATA_IDENTITY = 0x003,
    DATA_PARENT = 0x004,
    DATA_PENDING_TRANSFERS = 0x005,
    DATA_USER_INTERFACE = 0x009,
    DATA_IMAGE_INFO = 0x101,
    DATA_NATIVE_TRANSFER = 0x104,
};

// What a message does depends on the data type sent with it. TWAIN_TRANSFER_READY and
// TWAIN_CLOSE_REQUEST go the other way: the source leaves them in TwainEvent::request.
enum TwainMessage : uint16_t {
    TWAIN_NOTHING = 0x000,
    TWAIN_GET = 0x001,
    TWAIN_GET_DEFAULT = 0x003,
    TWAIN_RESET = 0x007,
    TWAIN_TRANSFER_READY = 0x101,
    TWAIN_CLOSE_REQUEST = 0x102,
    TWAIN_OPEN_MANAGER = 0x301,
    TWAIN_CLOSE_MANAGER = 0x302,
    TWAIN_OPEN_SOURCE = 0x401,
    TWAIN_CLOSE_SOURCE = 0x402,
    TWAIN_USER_SELECT = 0x403,
    TWAIN_DISABLE_SOURCE = 0x501,
    TWAIN_ENABLE_SOURCE = 0x502,
    TWAIN_PROCESS_EVENT = 0x601,
    TWAIN_END_TRANSFER = 0x701,
};

// Success has more than one form: a native transfer that worked answers TWAIN_TRANSFER_DONE, and a
// window message that the source took answers TWAIN_SOURCE_EVENT, so a test for TWAIN_SUCCESS
// alone would miss both.
enum TwainResult : uint16_t {
    TWAIN_SUCCESS = 0,
    TWAIN_CANCELLED = 3,
    TWAIN_SOURCE_EVENT = 4,
    TWAIN_TRANSFER_DONE = 6,
};

constexpr int kTwainTextSize = 34;

#pragma pack(push, 2)

// Packing to 2 bytes puts supportedGroups at offset 50. The usual alignment would move it to 52
// and shift the names after it.
struct TwainIdentity {
    uint32_t id;
    uint16_t majorVersion, minorVersion;
    uint16_t language, country;
    char versionInfo[kTwainTextSize];
    uint16_t protocolMajor, protocolMinor;
    uint32_t supportedGroups;
    char manufacturer[kTwainTextSize];
    char productFamily[kTwainTextSize];
    char productName[kTwainTextSize];
};
static_assert(sizeof(TwainIdentity) == 156);

struct TwainUserInterface {
    uint16_t show, modal;
    HWND parent;
};
static_assert(sizeof(TwainUserInterface) == 4 + sizeof(HWND));

struct TwainEvent {
    MSG* windowMessage;
    TwainMessage request; // what the source wants done
};
static_assert(sizeof(TwainEvent) == sizeof(MSG*) + 2);

// The count takes 2 bytes and the next field follows at once. The usual alignment would put a gap
// between them and make the size 8.
struct TwainPendingTransfers {
    uint16_t count;
    uint32_t reserved;
};
static_assert(sizeof(TwainPendingTransfers) == 6);

struct TwainImageInfo {
    uint32_t resolutionX, resolutionY; // fixed point
    int32_t width, length;
    int16_t samplesPerPixel, bitsPerSample[8], bitsPerPixel;
    uint16_t planar, pixelType, compression;
};
static_assert(sizeof(TwainImageInfo) == 42);

#pragma pack(pop)

// The source manager's export DSM_Entry. Without a `source` the call is for the manager itself.
using TwainEntry = uint16_t(WINAPI*)(TwainIdentity* application, TwainIdentity* source, TwainGroup group,
                                     TwainData type, TwainMessage message, void* data);
