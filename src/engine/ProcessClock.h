#pragma once
// How long the process has been running, by the kernel's own record of when it started (so the
// dynamic loader and static initialisation count too). Start-up milestones log it.

namespace tw {

// Seconds since the process started; falls back to the time since this was first asked where the
// system keeps no start time.
double SecondsSinceProcessStart();

}  // namespace tw
