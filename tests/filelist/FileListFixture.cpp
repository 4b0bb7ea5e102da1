#include "FileListFixture.h"

#include "windows/AppWindows.h"

FileListFixture::FileListFixture(VolumeServices* services)
{
    fake.drives.entries = {QStringLiteral("c:"), QStringLiteral("f: [STICK]")};
    fake.driveTypes[QStringLiteral("C:")] = driveType::Fixed;
    fake.driveTypes[QStringLiteral("F:")] = driveType::Removable;
    fake.logicalDrives = (1u << 2) | (1u << 5);
    setSpace(1440000, 1234567);
    app.volumes = services ? services : &fake;
    form().Load();
    chooseDrive(QStringLiteral("f:"));
}

void FileListFixture::setSpace(uint64_t totalBytes, uint64_t freeBytes)
{
    fake.freeSpaceEx[QStringLiteral("f:\\")] = {1, freeBytes, totalBytes, freeBytes};
}

void FileListFixture::addDataWorkRoot()
{
    fake.addFolder(onF(), {FakeVolumeServices::folderEntry("DATA"),
                           FakeVolumeServices::folderEntry("WORK"),
                           FakeVolumeServices::fileEntry("readme.txt")});
    fake.addFolder(onF({"DATA"}), {FakeVolumeServices::folderEntry("OLD"),
                                   FakeVolumeServices::fileEntry("a.txt")});
    fake.addFolder(onF({"WORK"}), {});
}

void FileListFixture::setTitleFile(const QByteArray& content)
{
    fake.files[onF({"Title.txt"})] = content;
}

void FileListFixture::setChecks(int rootOnly, int plainFiles)
{
    form().Check1().setValue(rootOnly);
    form().Check2().setValue(plainFiles);
}

void FileListFixture::chooseDrive(const QString& drive)
{
    form().Drive1().setDrive(drive);
}

QStringList FileListFixture::cells(int count)
{
    QStringList texts;
    for (int index = 1; index <= count; ++index)
        texts << cell(index);
    return texts;
}

QStringList FileListFixture::promptTexts()
{
    QStringList texts;
    for (const ScriptedMessageBoxes::Prompt& prompt : boxes.prompts)
        texts << prompt.text;
    return texts;
}

bool FileListFixture::cellZeroHasFocus()
{
    // QApplication::focusWidget would be null without an active window; the window's own focus
    // widget is kept regardless.
    return form().window()->focusWidget() == form().Text1(0).widget();
}
