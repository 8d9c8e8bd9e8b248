#pragma once

// How both programs end once their work is done: the standard streams
// flushed, and the exit status returned to main, which ends the process.
// Where a scan or a folder's entering left a thread behind in a call that
// did not answer, the
// process ends here at once instead: its standard streams closed first, so
// that whoever reads them sees their end, and nothing run at exit that such
// a thread could still reach. The kernel may then keep the process, a
// zombie, until the call ends; nothing waits for it.
int EndProgram(int status);
