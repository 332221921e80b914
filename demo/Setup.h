// The set-up: the intro, then the options from seven questions or from the
// one word on the command line, then the scene.
#pragma once

#include <string>

void RunSetup();
// Sets every option from the command-line word.
void ApplyPreset(const std::string& word);
