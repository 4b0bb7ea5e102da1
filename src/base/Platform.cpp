/*
 * Answers message boxes without showing them.
 */
#include "base/Platform.h"

int HeadlessPlatform::MsgBox(const QString& /*prompt*/, int buttons,
                             const std::optional<QString>& /*title*/)
{
    // The icon is masked off first: 52 becomes 4, YesNo, answered No.
    switch (buttons & ~mb::Exclamation) {
    case mb::YesNo: return mb::No;
    case mb::RetryCancel: return mb::Cancel;
    default: return mb::OK;
    }
}
