// The resident memory of a running process, as Linux reports it in /proc/PID/status.
#pragma once

#include <sys/types.h>

struct ResidentMemory {
    long peak_kib = -1;     // VmHWM: the most it has held so far
    long current_kib = -1;  // VmRSS
};

// A field that cannot be read (the process has ended, say) stays -1.
ResidentMemory resident_memory(pid_t pid);
