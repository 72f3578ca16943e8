// The main window: it holds the bars and the documents' client, and receives every command.
#pragma once

// Shares the frame out among the bars that are shown and the client.
void LayOutFrame();
