// The program's own settings (window, volumes, screen mode), kept per user in a
// small INI file under the user's configuration folder, named from the title.
#pragma once
#include <string>

namespace fw {

// Chooses the store for a program title: <config>/<title>/settings.ini, with
// path characters and control characters left out of the folder name.
void SettingsStoreOpen(const char *title);

// The file behind the store; empty before SettingsStoreOpen.
std::string SettingsStorePath();

// Reads an integer; false (out untouched) when absent or not a number.
bool SettingsReadInt(const char *name, int &out);

// Writes an integer; false when the store cannot be written.
bool SettingsWriteInt(const char *name, int value);

bool SettingsReadString(const char *name, std::string &out);
bool SettingsWriteString(const char *name, const char *value);

} // namespace fw
