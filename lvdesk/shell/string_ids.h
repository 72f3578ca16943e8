/*
 * Numbers the program's string resources, the ids that LoadText takes.
 */
#pragma once

#define IDS_PROGRAM_TITLE 1
#define IDS_UNTITLED 9
