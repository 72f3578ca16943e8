// File names inside records are local atoms, and every field that holds one holds a reference of its own.
// Atom 0 is no name, and all of these accept it.
#pragma once

#include "common/win32.h"

#include <string>

// Empty when the atom has no readable name.
std::string AtomName(ATOM atom);

// A further reference on the same name; 0 when it cannot be read.
[[nodiscard]] ATOM CopyAtom(ATOM atom);

// Releases the field's reference and clears it.
void ReleaseAtom(ATOM& field);

// Replaces the field's reference by one on `name`, or by 0 for an empty name. False, with the field left 0,
// when the name cannot be held (it has more than 255 characters).
bool SetAtomName(ATOM& field, const std::string& name);
