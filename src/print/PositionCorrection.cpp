/*
 * Computes how far a page's positions move, and a queue name no other queue can share.
 */
#include "print/PositionCorrection.h"

Shift shiftOf(const PositionCorrection& correction, const PrintPage& page)
{
    if (correction.origin == PositionCorrection::Origin::Paper)
        return {correction.dx - page.printableLeft, correction.dy - page.printableTop};
    return {correction.dx, correction.dy};
}

QString printerMapName(const QString& queue)
{
    const QString prefix = QStringLiteral("queue:");
    if (queue.isEmpty())
        return QStringLiteral("PDF");
    // A queue really named PDF becomes queue:PDF, apart from the empty name's plain PDF.
    if (queue == QLatin1String("PDF") || queue == QLatin1String("Preview") || queue.startsWith(prefix))
        return prefix + queue;
    return queue;
}
