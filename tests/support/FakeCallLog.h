#pragma once

#include <QString>
#include <QStringList>

// The calls a fake was asked, in the order asked, as "Operation(argument, …)"; one log for
// a fake of the volume calls and of the disk access together, so a test sees their order.
class FakeCallLog {
public:
    virtual ~FakeCallLog() = default;

    QStringList calls;
    // Whether any recorded call starts with the operation's name.
    bool called(const QString& operation) const;

protected:
    void record(const QString& operation, const QStringList& arguments = {});
};
