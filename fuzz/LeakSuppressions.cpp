// Linked into every fuzz target: every reader that loads text figures measures or draws text.
//
// Qt 6.4 drops the fontconfig patterns that its fallback font engines cache for characters their
// face lacks when it evicts such an engine; measuring and drawing text at many sizes makes it evict
// them. Without frame pointers in fontconfig the report may show only the library.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:QFontEngineMultiFontConfig::getMatchPatternForFallback\n"
           "leak:libfontconfig.so\n";
}
