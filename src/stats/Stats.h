#pragma once

// The stats subsystem: the statistics panel of the STATS tab and its four lists.
namespace stats {

// Registers the IStats implementation, makes the panel the source of the list boards' rows and
// registers the panel with the form registry (the tab bar shows it, the program's end unloads it).
void init();

}  // namespace stats
