#pragma once

// The match subsystem: the main window with its tab bar and the match control panel.
namespace match {

// Provides IMainWindow and IMatchPanel and gives the splash the main window's start sequence.
void init();

}  // namespace match
