#pragma once

#include <QString>

// Base folders of the freedesktop.org layout. KARTELLO_CONFIG_DIR, when set, replaces both homes
// (configuration in that folder, data in its "data" subfolder) so tests and portable set-ups
// never touch the user's own files. Paths carry no trailing slash.
QString ConfigHome();
QString DataHome();

// The user's documents folder.
QString DocumentsHome();

// The folder the running program was started from.
QString ProgramFolder();

// The file name of the running program without its folder.
QString ProgramFileName();

// The program's shared data (the manual), laid out as `cmake --install` puts it: "share/kartello"
// beside the program's "bin" folder. The build folder has the same layout.
QString SharedDataFolder();
