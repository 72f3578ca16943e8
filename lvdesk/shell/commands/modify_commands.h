// The commands that group the selection, and those of the Modify menu that have a dialog. They keep their
// settings and their paths for as long as the program runs.
#pragma once

#include "common/win32.h"

void GroupCommand(HDC dc);
void UngroupCommand(HDC dc);

void AlignCommand(HDC dc);
void SpaceCommand(HDC dc);
void MorphCommand(HDC dc);
void DuplicateCommand(HDC dc);
void SplitTextCommand(HDC dc);
