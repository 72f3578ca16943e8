// What a fuzz target defines, and what it may use. A target is one NAME_fuzz.cpp in this folder; sources
// that it needs beyond those of the others are added in CMakeLists.txt.
#pragma once

#include "common/bytes.h"

#include <string>

using Bytes = std::vector<uint8_t>;

// ---- Defined by each target ----

// Feeds the decoder. Meanwhile every file that is opened, whatever its name, holds `input` too.
void Fuzz(ByteSpan input);

// Valid inputs to start from: small ones, and some of nearly the longest length that the runs try.
std::vector<Bytes> MakeSeeds();

// ---- For the targets ----

// Ends the run as a finding unless the claim holds.
void Check(bool holds, const char* claim);

// The standard output of a shell command, which must succeed.
Bytes OutputOf(const std::string& command);

// What files hold from now on.
void SetFileContents(ByteSpan contents);
