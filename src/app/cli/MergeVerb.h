#pragma once

namespace cli {

class VerbOptions;

// kartello-cli merge: one design printed record by record from a data file, the data file of the
// document or a range of numbers.
int Merge(VerbOptions& options);

} // namespace cli
