/*
 * Compares LineTexts with a plain QStringList that receives the same edits. One test applies each
 * kind of edit once to a known start, another applies thousands of random ones in a row, and the
 * last checks that copies are independent. The list of strings serves as the model, so a new
 * editing method needs its counterpart on the string side.
 */
#include "text/LineTexts.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

// Goes through the iterators, so that iteration is checked separately from toStringList().
QStringList linesOf(const LineTexts& texts)
{
    QStringList lines;
    for (const QStringView line : texts)
        lines.append(line.toString());
    return lines;
}

// Every edit, at the first, a middle and the last line, with empty lines and texts of
// other lengths around it, leaves the same lines as the same edit of a list of strings.
TEST(LineTexts, EditsLeaveTheLinesAListOfStringsWould)
{
    const QStringList start = {u"DATA"_qs, u""_qs, u"   写真0001"_qs, u"   𠮷"_qs, u"WORK"_qs};
    struct Edit {
        const char* what;
        std::function<void(LineTexts&)> texts;
        std::function<void(QStringList&)> strings;
    };
    // Each entry holds the same edit twice, once for each representation, and the two must be
    // changed together. Inserting at 5 acts as an append, and {} stands for an empty line, not for
    // no line.
    const std::vector<Edit> edits = {
        {"append", [](LineTexts& t) { t.append(u"NEW"); }, [](QStringList& s) { s.append(u"NEW"_qs); }},
        {"append two parts", [](LineTexts& t) { t.append(u"   ", u"sub"); },
         [](QStringList& s) { s.append(u"   sub"_qs); }},
        {"remove first", [](LineTexts& t) { t.removeAt(0); }, [](QStringList& s) { s.removeAt(0); }},
        {"remove middle", [](LineTexts& t) { t.removeAt(2); }, [](QStringList& s) { s.removeAt(2); }},
        {"remove last", [](LineTexts& t) { t.removeAt(4); }, [](QStringList& s) { s.removeAt(4); }},
        {"remove empty", [](LineTexts& t) { t.removeAt(1); }, [](QStringList& s) { s.removeAt(1); }},
        {"insert first", [](LineTexts& t) { t.insert(0, u"AA"); }, [](QStringList& s) { s.insert(0, u"AA"_qs); }},
        {"insert empty before last", [](LineTexts& t) { t.insert(4, {}); },
         [](QStringList& s) { s.insert(4, QString()); }},
        {"insert at the end", [](LineTexts& t) { t.insert(5, u"Z"); }, [](QStringList& s) { s.insert(5, u"Z"_qs); }},
        {"replace longer", [](LineTexts& t) { t.replace(0, u"DATA-LONGER"); },
         [](QStringList& s) { s[0] = u"DATA-LONGER"_qs; }},
        {"replace shorter", [](LineTexts& t) { t.replace(2, u"x"); }, [](QStringList& s) { s[2] = u"x"_qs; }},
        {"replace last with empty", [](LineTexts& t) { t.replace(4, {}); }, [](QStringList& s) { s[4].clear(); }},
        {"clear", [](LineTexts& t) { t.clear(); }, [](QStringList& s) { s.clear(); }},
    };
    for (const Edit& edit : edits) {
        // Both sides start afresh for each edit, so a failure points to the one named in the
        // message.
        LineTexts texts(start);
        QStringList strings = start;
        edit.texts(texts);
        edit.strings(strings);
        EXPECT_EQ(linesOf(texts), strings) << edit.what;
        EXPECT_EQ(texts.toStringList(), strings) << edit.what;
        EXPECT_EQ(texts.size(), strings.size()) << edit.what;
        // Equality must depend on the lines alone, so an edited object has to equal one built
        // directly from the result.
        EXPECT_EQ(texts, LineTexts(strings)) << edit.what;
    }
}

// A long run of mixed edits, so an end moved wrongly once shows in the lines after it.
TEST(LineTexts, ManyMixedEditsStayInStep)
{
    // The fixed seed makes a failure repeatable.
    QRandomGenerator random(17);
    LineTexts texts;
    QStringList strings;
    for (int step = 0; step < 3000; ++step) {
        // Lengths run from 0 to 4, so empty lines keep turning up among the others.
        const QString text = QString(QChar(u'a' + random.bounded(26))).repeated(random.bounded(5));
        // Always an existing line, so insert never gets the position past the end here.
        const qsizetype line = strings.isEmpty() ? 0 : random.bounded(int(strings.size()));
        // An empty list has no line to insert before, replace or remove, so it is always appended
        // to. Otherwise two of the four choices add a line and one removes one, which grows the
        // list by about one line in four steps, to roughly 750 after 3000.
        switch (strings.isEmpty() ? 0 : random.bounded(4)) {
        case 0:
            texts.append(text);
            strings.append(text);
            break;
        case 1:
            texts.insert(line, text);
            strings.insert(line, text);
            break;
        case 2:
            texts.replace(line, text);
            strings[line] = text;
            break;
        default:
            texts.removeAt(line);
            strings.removeAt(line);
        }
    }
    EXPECT_EQ(texts.toStringList(), strings);
}

// A copy shares the lines until one of the two changes; the other keeps its own.
TEST(LineTexts, ACopyKeepsItsLinesWhenTheOtherChanges)
{
    LineTexts texts{u"ONE", u"TWO"};
    // The copy is taken before the edits and const, so the changes below can reach it only through
    // shared storage.
    const LineTexts copy = texts;
    texts.replace(0, u"CHANGED");
    texts.append(u"THREE");
    // Squeezing may reallocate, and must neither lose lines here nor disturb the copy.
    texts.squeeze();
    EXPECT_EQ(copy.toStringList(), QStringList({u"ONE"_qs, u"TWO"_qs}));
    EXPECT_EQ(texts.toStringList(), QStringList({u"CHANGED"_qs, u"TWO"_qs, u"THREE"_qs}));
}

}  // namespace
