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
