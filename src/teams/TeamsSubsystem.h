#pragma once

// The teams subsystem: registers ITeams and its forms.
namespace teams {
void init();
}  // namespace teams
