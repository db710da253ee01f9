#pragma once
#include <QString>

namespace remote {

// The command document for integrators: example requests for every command, fixed text
// (the default PIN and 127.0.0.1 whatever the settings are), lines ending in CR LF.
QString ApiDocumentText();
// Writes it to "API_Commands.txt" in the program folder (ANSI, replaced each time).
bool WriteApiDocument();

}  // namespace remote
