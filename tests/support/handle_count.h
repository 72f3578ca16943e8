// Counts the handles that the program and its libraries open and have not closed, by watching the system
// calls that open and close them: the system's own count (GetGuiResources) is always 0 under Wine.
#pragma once

// Starts counting, for the life of the process; later calls do nothing. Handles opened before are not
// counted, so closing them lowers the count.
void CountHandles();

// How many more handles have been opened than closed since counting started.
int OpenHandleCount();

// How many windows the calling thread has, children included.
int ThreadWindowCount();
