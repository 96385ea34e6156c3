#pragma once

// Installs the dialogs of the plain texts, texts on a circle, field texts and symbols.
void RegisterTextDialogs();
