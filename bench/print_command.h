// The real Print to File command, with its dialogs answered as a user would.
#pragma once

// Prints the active scene, whose page is in pixels, into an uncompressed "ours.tga" of that width in the
// current directory. Answers the seconds from the dialog's OK to the end of the command.
double RunPrintToFileCommand(int width);
