#pragma once

namespace cli {

class VerbOptions;

// kartello-cli print: the label printer on a label file, into a PDF file or onto a printer.
int Print(VerbOptions& options);

} // namespace cli
