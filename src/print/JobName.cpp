/*
 * Names a print job: a title cell "Data (1)" adds " - Data" to the program's name.
 */
#include "print/JobName.h"

QString jobName(const QString& titleCell)
{
    const QString program = QStringLiteral("ミルテナプリント");
    const QString title = titleCell.section(QStringLiteral(" ("), 0, 0).trimmed();
    return title.isEmpty() ? program : program + QStringLiteral(" - ") + title;
}
