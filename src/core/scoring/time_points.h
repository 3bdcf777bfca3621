#pragma once

// Time points of a phase whose elapsed time t (hundredths of a second) lies
// beyond its time allowed (whole seconds). sekPachka is the length of one
// time-point block in hundredths, pktSek the points per block in hundredths
// of a point (100 = one point per block).
double ComputeTimePoints(int t, int allowedSeconds, int sekPachka, int pktSek);
