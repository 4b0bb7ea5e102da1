#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A Japanese word for a brand or a kind of label that the template library names only in
// Latin letters, and those Latin words.
struct TemplateWord {
    QString japanese;
    QStringList latin;
};

// Our own small table of such words, kept beside the template reader because it follows
// the library's brands and descriptions.
const std::vector<TemplateWord>& templateWords();
