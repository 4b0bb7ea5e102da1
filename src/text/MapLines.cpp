#include "text/MapLines.h"

#include "text/LineReader.h"

#include <cstring>

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

// Collects one line's bytes up to the bound (and a CR after it); beyond that the line is
// too long to be kept, and the rest of it is passed over.
class LineCollector {
public:
    explicit LineCollector(const std::function<void(const QString&)>& take) : take_(take) {}

    void append(const char* bytes, qsizetype count)
    {
        pending_ = true;
        if (overlong_)
            return;
        if (line_.size() + count > LineReader::kMaxLineBytes + 1) {
            overlong_ = true;
            line_.resize(0);
            return;
        }
        line_.append(bytes, count);
    }

    void end()
    {
        if (!overlong_) {
            const qsizetype length = line_.endsWith('\r') ? line_.size() - 1 : line_.size();
            if (length <= LineReader::kMaxLineBytes)
                take_(QString::fromUtf8(line_.constData(), length));
        }
        line_.resize(0);  // the capacity stays for the next line
        overlong_ = false;
        pending_ = false;
    }

    bool pending() const { return pending_; }

private:
    const std::function<void(const QString&)>& take_;
    QByteArray line_;
    bool overlong_ = false;
    bool pending_ = false;
};

}  // namespace

void readMapLines(QIODevice& device, const std::function<void(const QString& line)>& take)
{
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    LineCollector collector(take);
    for (qint64 count; (count = device.read(chunk.data(), kChunkBytes)) > 0;) {
        const char* next = chunk.constData();
        const char* const end = next + count;
        while (next < end) {
            const auto* lineFeed = static_cast<const char*>(std::memchr(next, '\n', size_t(end - next)));
            const char* stop = lineFeed ? lineFeed : end;
            collector.append(next, stop - next);
            next = stop;
            if (lineFeed) {
                collector.end();
                ++next;
            }
        }
    }
    if (collector.pending())
        collector.end();
}
