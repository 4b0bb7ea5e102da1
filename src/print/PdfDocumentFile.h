#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

class QIODevice;
class QTemporaryFile;

// The file one PDF document is written to: a temporary file in the target folder, synced to
// the disk and moved to its final name only once the document is complete, so a cancelled
// or broken one leaves nothing behind and the final name never holds half a document, not
// even after a power cut.
class PdfDocumentFile {
public:
    explicit PdfDocumentFile(const QString& folder);
    ~PdfDocumentFile();
    PdfDocumentFile(const PdfDocumentFile&) = delete;
    PdfDocumentFile& operator=(const PdfDocumentFile&) = delete;

    // Makes and opens the temporary file; false when the folder cannot take it.
    bool create();
    // The open temporary file the document is written to; null before create.
    QIODevice* device() const;
    // Moves the written file to the first free name for the time; the final path, or an
    // empty text when the file is incomplete or cannot be saved or moved.
    QString publish(const QDateTime& time);
    // Removes the temporary file.
    void discard();

    // Print-YYYYMMDD-HHMMSS.pdf in the folder, with -2, -3 … added while the name is taken.
    static QString freePath(const QString& folder, const QDateTime& time);

private:
    QString folder_;
    std::unique_ptr<QTemporaryFile> file_;
};
