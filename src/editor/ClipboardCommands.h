#pragma once

class TChild;
class TEinzelEtikett;

// Figures on the clipboard, as the format "Velmora Figur32" plus a picture for other programs.

// The clipboard holds figures or a picture that Paste takes.
bool ClipboardHasFigures();
// Puts the selected figures on the clipboard; nothing without a selection.
void CopyToClipboard(const TEinzelEtikett* design);
// Adds the clipboard's figures, or its picture as a new picture figure, to the design. True when
// the design changed; a clipboard that cannot be read gets its message.
bool PasteFromClipboard(TChild& child, TEinzelEtikett& design);
