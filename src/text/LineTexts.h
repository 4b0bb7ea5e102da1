#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <iterator>

// Lines of text kept end to end in one buffer, with where each one ends: a list of 30,000
// lines costs its characters and four bytes a line, not a heap block and a string a line.
// Copies share the buffer until one of them changes. A line is read as a view, valid until
// the list changes.
class LineTexts {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QStringView;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QStringView;

        const_iterator() = default;
        const_iterator(const LineTexts* texts, qsizetype line) : texts_(texts), line_(line) {}
        QStringView operator*() const { return texts_->at(line_); }
        const_iterator& operator++()
        {
            ++line_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++line_;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        const LineTexts* texts_ = nullptr;
        qsizetype line_ = 0;
    };

    LineTexts() = default;
    LineTexts(std::initializer_list<QStringView> lines);
    explicit LineTexts(const QStringList& lines);

    qsizetype size() const { return ends_.size(); }
    bool isEmpty() const { return ends_.isEmpty(); }
    QStringView at(qsizetype line) const;
    QStringView operator[](qsizetype line) const { return at(line); }
    QStringView last() const { return at(size() - 1); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void append(QStringView text) { append(text, {}); }
    // One line of the two texts together, made without a string of its own.
    void append(QStringView head, QStringView tail);
    void insert(qsizetype line, QStringView text);
    void replace(qsizetype line, QStringView text);
    void removeAt(qsizetype line);
    void clear();
    void reserveLines(qsizetype lines) { ends_.reserve(lines); }
    // Lets go of the room kept for lines to come, once a list is complete.
    void squeeze();

    QStringList toStringList() const;

    friend bool operator==(const LineTexts& a, const LineTexts& b);

private:
    qsizetype startOf(qsizetype line) const { return line == 0 ? 0 : ends_.at(line - 1); }
    void moveEnds(qsizetype fromLine, qsizetype by);
    static uint32_t checkedEnd(qsizetype end);

    QString chars_;
    QList<uint32_t> ends_;
};
