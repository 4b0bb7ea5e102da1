#pragma once

#include "print/PdfSurface.h"
#include "print/PrintQueueAccess.h"
#include "print/ProgramFolderPdf.h"

#include <QObject>
#include <functional>
#include <memory>
#include <thread>

class Clock;
class QPrinter;
class QTemporaryFile;
class QWidget;

// The printing surface of the window program: the core's PDF surface, whose documents go to
// the queue chosen in the printer setup (else the system's default queue) as jobs written
// for that queue's page, or, while none is chosen and none is installed, to a PDF file per
// document in the program folder. A job is submitted at EndDoc, so KillDoc prints nothing,
// a refused job is reported, and a job taken is followed for a few seconds so that a
// printer that stops it is reported too. When the print server stops answering, a printout
// meant for a printer is kept as a PDF file, and the message says so. The print system is
// loaded at its first use.
class QtPrintSurface : private PdfDestination, public PdfSurface {
public:
    // Tells the user something; exclamation marks a failure.
    using Message = std::function<void(const QString& text, bool exclamation)>;

    // Opens the print system's files ahead of its first use, on a thread it returns, which
    // calls opened once they are, with the queue the system then prints on by default.
    using PrintQueuePreload = std::function<std::jthread(std::function<void(const QString& defaultQueue)> opened)>;

    QtPrintSurface(const QString& programFolder, const Clock& clock, Message message, PrintQueueLoader loader,
                   PrintQueuePreload preload = {});
    ~QtPrintSurface() override;
    QtPrintSurface(const QtPrintSurface&) = delete;
    QtPrintSurface& operator=(const QtPrintSurface&) = delete;

    // The printer the printer setup configures; call setPrinterChosen(true) once it is set,
    // and it is printed on, with its paper, for the rest of the run. The print system must
    // be loadable.
    QPrinter& printer();
    void setPrinterChosen(bool chosen) { printerChosen_ = chosen; }
    bool printerChosen() const { return printerChosen_; }
    // True while a job handed over is still being followed.
    bool following() const { return !followers_.children().isEmpty(); }
    // Once accepted, the printer set up there is printed on for the rest of the run.
    void setUpPrinter(QWidget* over) override;
    PrintPage page() override;
    QString queueName() const override;
    void setDeliveryWatch(std::function<void()> watch) override { deliveryWatch_ = std::move(watch); }
    // Starts opening the print system, so that the first document does not wait for it.
    void prepare() override;
    // Takes the queue the system printed on by default as the program started (empty for
    // none), so that a default deleted later is known by its name.
    void learnDefaultQueue(const QString& name);

private:
    std::optional<PdfOutput> open(int orientation, const QString& name) override;
    bool finish(bool written) override;
    void abandon() override;

    // The print system, loaded at the first call; null when it cannot be.
    PrintQueueAccess* queues() const;
    // The printer set up, else the default queue followed anew.
    PrintQueueAccess* currentQueue() const;
    void followDefault() const;
    void rememberDefault(const QString& name) const;
    std::optional<PdfOutput> openJob(int orientation, const QString& name);
    bool submitJob(bool written);
    void refuse();
    void follow(int job);
    void tellDelivered() const;
    bool printsToPdf() const;
    // True when printouts go to a PDF because the print server does not answer, while the
    // run has seen a printer it meant to print on.
    bool serverSilent() const;
    // Forgets what the print system said for one user action.
    void forgetAnswers() const;
    bool anyQueue() const;
    void askForQueuesAhead();

    Message message_;
    ProgramFolderPdf programFolderPdf_;
    PrintQueueLoader loader_;
    PrintQueuePreload preload_;
    // Takes the preload's word that the files are open to the window's thread; it outlives
    // the preload's thread.
    QObject preloaded_;
    std::jthread preloading_;
    mutable std::unique_ptr<PrintQueueAccess> queues_;
    mutable QString loadFailure_;
    mutable bool loadTried_ = false;
    // Whether the print system has a queue, asked once for what one user action prints: a
    // document asks for its queue, that queue's page and where it goes, one after the other,
    // and each question is a round to the print server. Forgotten at the document's end and
    // when the window's thread is back in its event loop, so the next action asks anew.
    mutable std::optional<bool> anyQueue_;
    mutable std::optional<bool> serverSilent_;
    mutable QObject answerKeeper_;
    // The followers of the jobs handed over, which end with the surface.
    QObject followers_;
    mutable bool sawQueue_ = false;
    bool askedAhead_ = false;
    bool printerChosen_ = false;
    // The system's default queue as last seen; the printouts' queue while the system names
    // none.
    mutable QString knownDefault_;
    // The open document goes to the program folder because the print server does not answer.
    bool silentServer_ = false;
    // The open document's job for the queue; none while it goes to the program folder.
    std::unique_ptr<QTemporaryFile> job_;
    QString jobName_;
    std::function<void()> deliveryWatch_;
};
