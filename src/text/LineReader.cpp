/*
 * Cuts a device's bytes into lines at each carriage return, dropping a line feed right after it; a
 * line feed elsewhere stays in the text. Bytes are decoded only once the line is complete, so a
 * two-byte character split between chunks survives.
 */
#include "text/LineReader.h"

#include "text/Cp932.h"

#include <cstring>

namespace {
constexpr qint64 kChunkBytes = 64 * 1024;
}

LineReader::LineReader(QIODevice& device)
    : device_(device)
{
}

std::optional<TextLine> LineReader::next()
{
    // Tells an empty line from the end of the data: a lone "\r" gives one empty line, then
    // nothing.
    bool anyByte = false;
    while (position_ < buffer_.size() || refill()) {
        anyByte = true;
        const char* start = buffer_.constData() + position_;
        const qsizetype available = buffer_.size() - position_;
        const auto* carriageReturn = static_cast<const char*>(std::memchr(start, '\r', available));
        const qsizetype count = carriageReturn ? carriageReturn - start : available;
        appendToLine(start, count);
        position_ += count;
        if (carriageReturn) {
            ++position_;
            skipLineFeedAfterCarriageReturn();
            return takeLine();
        }
    }
    if (!anyByte)
        return std::nullopt;
    return takeLine();
}

bool LineReader::refill()
{
    buffer_ = device_.read(kChunkBytes);
    position_ = 0;
    return !buffer_.isEmpty();
}

void LineReader::appendToLine(const char* bytes, qsizetype count)
{
    // The rest of an overlong line is still consumed, so the next line starts in the right place.
    if (overlong_)
        return;
    if (line_.size() + count > kMaxLineBytes) {
        overlong_ = true;
        line_ = QByteArray();
        return;
    }
    line_.append(bytes, count);
}

void LineReader::skipLineFeedAfterCarriageReturn()
{
    // The carriage return may end a chunk, so the next chunk is fetched before looking for its
    // line feed.
    if (position_ == buffer_.size() && !refill())
        return;
    if (buffer_[position_] == '\n')
        ++position_;
}

TextLine LineReader::takeLine()
{
    TextLine line{overlong_ ? QString() : decodeCp932(line_), overlong_};
    line_.clear();
    overlong_ = false;
    return line;
}
