// Reading VmHWM and VmRSS from /proc/PID/status; the kernel writes them in KiB ("kB").
#include "resident_memory.h"

#include <fstream>
#include <sstream>
#include <string>

ResidentMemory resident_memory(pid_t pid) {
    ResidentMemory memory;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long kib = -1;
        fields >> key >> kib;
        if (key == "VmHWM:") memory.peak_kib = kib;
        if (key == "VmRSS:") memory.current_kib = kib;
    }
    return memory;
}
