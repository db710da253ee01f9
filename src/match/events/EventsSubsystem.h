#pragma once

// The match events subsystem: the goal, card, substitution and multiple-substitution panels.
namespace events {

// Provides IEventPanels.
void init();

}  // namespace events
