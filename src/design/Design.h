#pragma once

// The design, language and settings subsystem: the settings panel behind the SETTINGS tab,
// its display properties and the language text editor.
namespace design {

// Registers the subsystem's forms and its ISettings implementation.
void init();

}  // namespace design
