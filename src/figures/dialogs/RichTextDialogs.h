#pragma once

// Installs the dialogs of the rich-text box, the circle text and the counter.
void RegisterRichTextDialogs();
