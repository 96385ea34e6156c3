#pragma once

#include <span>

// One built-in text: the section and key it is registered under, and the text itself (UTF-8).
struct DefaultText {
    const char* section;
    const char* key;
    const char* text;
};

// Every built-in default text, in the order of the language tables.
std::span<const DefaultText> BuiltInDefaultTexts();
