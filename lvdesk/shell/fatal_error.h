// The last resort for a fault anywhere in the program.
#pragma once

// From now on a fault tells the user and ends the process. Nothing is saved: what is in memory may be
// damaged.
void InstallFatalErrorHandler();
