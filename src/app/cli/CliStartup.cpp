#include "CliStartup.h"

#include "base/TLocalizer.h"

void StartCliServices() {
    // Messages read as in the designer: the stored language, else the one of the user's locale.
    TLocalizer::Instance().ChooseStartLanguage();
}
