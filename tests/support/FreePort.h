#pragma once
#include <QtGlobal>

// A port free on every address, for a program that a test starts and that listens on it (its
// remote control, the web engine's DevTools). It lies below the system's range of ports for
// outgoing connections, so no client socket of a test running beside this one (the remote tests'
// hostile load holds thousands on loopback) can take it between the choice and the program's
// listen, nor between two starts of the program. 0 when none was found.
quint16 portForAProgram();
