#pragma once

// How many threads this process runs, once the count has held still for a
// moment: under an emulator a thread just joined may still be listed for a
// while after its join returned, and it is not counted then.
int ProcessThreads();
