#include "FileListFixture.h"

#include "filelist/DiskScan.h"
#include "filelist/TitleFile.h"

namespace {

AppServices servicesOf(const QString& folder, FileSystem& files, Clock& clock,
                       VolumeServices& volumes, tk::Ui& ui)
{
    AppServices services;
    services.programFolder = folder;
    services.files = &files;
    services.clock = &clock;
    services.volumes = &volumes;
    services.ui = &ui;
    return services;
}

}  // namespace

FileListFixture::FileListFixture(VolumeServices* services)
    : app(servicesOf(folder_.path(), files_, clock_, services ? *services : fake, ui)),
      window(ui, [this] { return app.volumes->driveList().entries; })
{
    fake.drives.entries = {QStringLiteral("c:"), QStringLiteral("f: [STICK]")};
    fake.driveTypes[QStringLiteral("C:")] = driveType::Fixed;
    fake.driveTypes[QStringLiteral("F:")] = driveType::Removable;
    fake.logicalDrives = (1u << 2) | (1u << 5);
    setSpace(1440000, 1234567);
    window.controls().Drive1.refresh();
    window.controls().Drive1.setDrive(QStringLiteral("f:"));
    window.Show();
}

DosPath FileListFixture::onF(const QStringList& names)
{
    return DosPath{QLatin1Char('F'), names};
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

void FileListFixture::scan()
{
    ScanDisk(app, controls());
}

void FileListFixture::writeTitle()
{
    WriteTitle(app, controls());
}

void FileListFixture::setChecks(int rootOnly, int plainFiles)
{
    controls().Check1.setValue(rootOnly);
    controls().Check2.setValue(plainFiles);
}

QStringList FileListFixture::cells(int count)
{
    QStringList texts;
    for (int index = 1; index <= count; ++index)
        texts << cell(index);
    return texts;
}

QStringList FileListFixture::promptTexts() const
{
    QStringList texts;
    for (const ScriptedMessageBoxes::Prompt& prompt : boxes->prompts)
        texts << prompt.text;
    return texts;
}

bool FileListFixture::cellZeroHasFocus()
{
    return window.window()->focusWidget() == controls().Text1[0].widget();
}
