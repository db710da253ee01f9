#pragma once

namespace match {

// Registers the match control panel as IMatchPanel for the remote control's commands.
void provideMatchPanel();

}  // namespace match
