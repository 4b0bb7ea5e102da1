#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

// One line of a text file, without its line end.
struct TextLine {
    QString text;
    // The line was longer than LineReader::kMaxLineBytes: it counts as a line, but its
    // text is empty and must not be used, so that no cut value is ever taken for a real one.
    bool overlong = false;
};

// Reads CP932 lines from a device a piece at a time, so that memory stays small whatever
// the file holds. A line ends at CR LF or at a lone CR; a lone LF stays in the line; a
// last line without an end is read; an empty file has no lines.
class LineReader {
public:
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;

    explicit LineReader(QIODevice& device);

    // The next line, or nothing at the end of the file.
    std::optional<TextLine> next();

private:
    bool refill();
    void appendToLine(const char* bytes, qsizetype count);
    void skipLineFeedAfterCarriageReturn();
    TextLine takeLine();

    QIODevice& device_;
    QByteArray buffer_;
    qsizetype position_ = 0;
    QByteArray line_;
    bool overlong_ = false;
};
