// The life of the program: start-up, the message loop and shut-down.
#pragma once

// Reads the settings and opens the frame with its first scene.
bool StartProgram(int showCommand);

// Returns when the user has closed the frame; at once when the program is running already or cannot start.
void RunProgram(int showCommand);
