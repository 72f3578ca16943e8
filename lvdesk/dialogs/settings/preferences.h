// The Preferences dialog.
#pragma once

// Puts what the user confirms in force; Cancel puts the file's values back in force, also those that other
// commands changed meanwhile. The user's settings file is written either way.
void EditPreferences();
