#pragma once

// Starts this program anew, detached, with the arguments it was started
// with. Call it after the running instance has let go of its serial ports
// and stored its settings, just before it ends. False when the new
// instance could not be started.
bool RestartProgram();
