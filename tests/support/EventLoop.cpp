/*
 * Turns the event loop by hand for tests that wait for queued work.
 */
#include "EventLoop.h"

#include <QCoreApplication>
#include <QEvent>

void deliverQueuedEvents()
{
    QCoreApplication::processEvents();
}

void deliverQueuedEventsAndTheirFollowUps()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void deliverQueuedEventsAndDeleteClosedWindows()
{
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions undelivered, so they are sent explicitly; the null
    // receiver means those of every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
