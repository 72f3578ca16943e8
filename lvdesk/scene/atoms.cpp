/*
 * Keeps file names as counted local atoms, releasing a field's old reference before adding
 * another.
 */
#include "lvdesk/scene/atoms.h"

#include <utility>

std::string AtomName(ATOM atom)
{
    char name[MAX_PATH];
    // A failed read has length 0, so the unset buffer is never looked at.
    return {name, atom ? GetAtomNameA(atom, name, MAX_PATH) : 0};
}

ATOM CopyAtom(ATOM atom)
{
    ATOM copy = 0;
    SetAtomName(copy, AtomName(atom));
    return copy;
}

void ReleaseAtom(ATOM& field)
{
    if (field)
        DeleteAtom(std::exchange(field, 0));
}

bool SetAtomName(ATOM& field, const std::string& name)
{
    ReleaseAtom(field);
    if (name.empty())
        return true;
    field = AddAtomA(name.c_str());
    return field != 0;
}
