#pragma once

// Points the board windows' services at the program's own lookups: settings and texts from the
// database, kx_open.ini, the tag helpers and the scoreboard page builder.
void useProgramLookups();
