#pragma once

// Three ways a test waits for the program's queued work, from the least to the most.

// Lets the events already queued arrive: a synthesized key, a posted click.
void deliverQueuedEvents();
// Also lets arrive what those events queue in turn, as a synthesized key that sends another.
void deliverQueuedEventsAndTheirFollowUps();
// Lets the queued events arrive, shown windows become active, and deletes the windows
// closed earlier, whose deletion waits for the event loop.
void deliverQueuedEventsAndDeleteClosedWindows();
