// Standard streams made safe to write before anything else opens a descriptor.
#pragma once

// Ignores SIGPIPE on POSIX systems, so that writing to a reader that has gone fails with an
// error instead of ending the viewer.
void ignore_broken_pipes();

// Opens each of descriptors 0, 1 and 2 that is closed on the null device, so that no later
// connection (the X server's) takes its number and receives the diagnostic lines.
void open_closed_standard_streams();

// Makes standard output line-buffered, so that each line reaches a pipe or a file as it is
// written and none is lost when a signal ends the viewer; call it before anything is written.
void buffer_standard_output_by_line();
