// The Preferences dialog.
#pragma once

// Puts what the user confirms in force. The user's settings file is written either way.
void EditPreferences();
