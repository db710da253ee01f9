#pragma once
#include <QString>
#include <functional>
#include <sys/types.h>

// Runs work in a child process of its own, with its memory and its time bounded, for cases that
// could read without end or wait forever when the code they test is wrong (a FIFO or a device in
// a file's place with the check for them gone): such a case then fails by its own name, within
// the deadline, instead of eating the machine's memory or hanging the test run, and the cases
// after it still run. The child is a copy of the test process (fork) and ends without running
// anything of the test's tear-down; what work changes in the program's state stays in the child.
//
// work returns "" when all it checked held, else what did not. The result is that, or what kept
// the child from answering: "did not end within N ms" (it waits on something), "ran out of its
// M MB" (it read without end) or the signal that ended it.
// With residentMostMb, the child's resident memory is watched too and the child ended once it
// holds more than that ("held more than R MB"): for work whose fault takes memory slowly within a
// larger address space (which a tight bound would refuse at once, and the fault go unseen).
QString runBounded(const std::function<QString()>& work, int deadlineMs = 5000, int memoryMb = 512, int residentMostMb = 0);

// A process's resident memory in MiB, from /proc (0 when it is gone).
qint64 residentMb(pid_t pid);
// The most resident memory this process has had, in MiB, since it started or since
// resetPeakResident(), which starts it afresh from what the process has now.
qint64 peakResidentMb();
void resetPeakResident();

// Whether a thread of process pid waits in the open of a FIFO for the other end (the kernel's
// wait_for_partner): a reader the FIFO holds until a writer comes, which nothing of the program
// ever is.
bool waitsOnAFifo(pid_t pid);
