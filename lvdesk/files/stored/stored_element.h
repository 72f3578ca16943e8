// Elements as scene files and clipboard blocks store them: from the top of the drawing order down, each a
// record of 488 bytes followed by its arrays.
#pragma once

#include "lvdesk/files/stored/name_list.h"
#include "lvdesk/files/stored/record_fields.h"
#include "lvdesk/scene/element.h"

// Files keep the advances of text lines. Clipboard blocks keep a terminator in their place.
enum class Medium { File, Clipboard };

struct ElementForm {
    Medium medium;
    double lengthFactor; // stored units per logical unit
};

// What stands in a stored record for the element's references.
struct ElementLinks {
    NameIndex picture = 0;
    int32_t parent = 0; // the 1-based place of its group; 0 at the top level
};

// Stores `ge.sequence` as the element's own place.
void EncodeElement(ByteWriter& out, const GE& ge, ElementLinks links, ElementForm form);

// An element that holds no atom, texture or link yet.
struct StoredElement {
    OwnedGE ge;
    ElementLinks links;
};

struct StoredElements {
    NameList names;
    std::vector<StoredElement> elements;
};

// The counts that precede the names and the elements in both media.
struct StoredCounts {
    int32_t names = 0;
    int32_t nameBytes = 0;
    int32_t elements = 0;
};

// Reads the names and the elements. When all is well, every picture index is in the list and every
// parent is an earlier group.
DecodeResult DecodeElements(ByteReader& in, StoredCounts counts, ElementForm form, StoredElements& stored);

constexpr int kLeastSides = 3;
constexpr int kMostSides = 1000;

// ---- Shared with the scene's settings ----

// More would take the gradient painters very long; the dialogs offer ten.
constexpr int kMostCycles = 100;

// A picture's index, which stands in the atom's field.
void NameIndexField(RecordFields& fields, ATOM& index);
void CropFields(RecordFields& fields, RECT& crop);
void AttributeFields(RecordFields& fields, GEAttributes& attributes);
// Reads the counts of arrays, but neither arrays nor members.
void TypeDataFields(RecordFields& fields, GEType type, GETypeData& data);
