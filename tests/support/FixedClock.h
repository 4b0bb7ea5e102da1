#pragma once

#include "startup/Clock.h"

#include <QDateTime>

// A clock standing still, at 2 January 2026, 03:04:05 unless the test chooses its time.
class FixedClock : public Clock {
public:
    FixedClock() = default;
    explicit FixedClock(const QDateTime& at) : time(at) {}
    QDateTime now() const override { return time; }

    QDateTime time{QDate(2026, 1, 2), QTime(3, 4, 5)};
};

// The time of the main-window and whole-program tests; a title stamps it as "00.4.11".
inline const QDateTime kProgramTestTime{QDate(2000, 4, 11), QTime(10, 30)};
