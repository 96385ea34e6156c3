#pragma once

// Prepares the program-wide services the verbs rely on: settings root, localized texts.
void StartCliServices();
