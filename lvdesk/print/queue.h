// Running the jobs of the print queue.
#pragma once

#include <cstdint>
#include <string>

// Runs every waiting job, also those that an interrupted run left active, and returns when all have ended.
// Each entry's state is kept up to date in the file. A job that fails or is stopped deletes nothing.
void RestartPrintQueue();

// True meanwhile. Other code only gets to see that while a job asks or tells the user something.
bool IsPrintQueueBusy();

// "PRINT_TO_FILE FROM_SCENE ", for the debug log.
std::string PrintFlagNames(std::uint16_t flags);
