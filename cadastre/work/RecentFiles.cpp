// The recent-file lists of the editors.
#include "RecentFiles.h"

#include <QFileInfo>

#include "MsgSink.h"
#include "MyIniFis.h"

namespace plovit::cadastre {

namespace {

QString SlotKey(int i) { return QStringLiteral("File") + QString::number(i); }
const QString kLastFile = QStringLiteral("LastFile");

// Says nothing and answers No while an update runs: the list is a
// convenience, its failures are not the user's concern.
class TQuietSink : public TMsgSink {
 public:
  TQuietSink() : FPrev(&MsgSink()) { SetMsgSink(this); }
  ~TQuietSink() override { SetMsgSink(FPrev); }
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override { return mrNo; }
  void ShowAtentMsg(const QString&, bool, bool) override {}
  void ShowInfoMsg(const QString&, bool, bool, bool) override {}
  void ShowConfirmNote(const QString&, bool, bool) override {}

 private:
  TMsgSink* FPrev;
};

}  // namespace

QStringList ReadRecentFilesSection(const TIniFis& ini, const QString& section) {
  QStringList files;
  if (!ini.SectionExists(section)) return files;
  for (int i = 0; i < kRecentFileSlots; ++i) {
    const QString f = ini.ReadString(section, SlotKey(i), QString());
    if (!f.isEmpty() && QFileInfo::exists(f)) files << f;
  }
  return files;
}

QStringList GetRecentFiles(const TIniFis& ini, const QString& section, const QString& openFile) {
  QStringList files = ReadRecentFilesSection(ini, section);
  const QString last = ini.ReadString(section, kLastFile, QString());
  if (!last.isEmpty() && QFileInfo::exists(last)) files.prepend(last);
  if (!openFile.isEmpty()) files.removeAll(openFile);
  if (files.size() > kRecentMenuItems) files = files.mid(0, kRecentMenuItems);
  return files;
}

bool LoadRecentFiles(const QString& iniFile, const QString& section, const QString& openFile, QStringList* list) {
  if (!list || section.isEmpty() || !QFileInfo(iniFile).isFile()) return false;
  TIniFis ini(iniFile, true);
  *list = GetRecentFiles(ini, section, openFile);
  return true;
}

void AddRecentFile(const QString& iniFile, const QString& section, const QString& newFile) {
  if (section.isEmpty() || !QFileInfo(iniFile).isFile() || newFile.isEmpty() || !QFileInfo::exists(newFile)) return;
  TQuietSink quiet;
  TIniFis ini(iniFile, false);
  QStringList files = ReadRecentFilesSection(ini, section);
  const QString last = ini.ReadString(section, kLastFile, QString());
  if (!last.isEmpty() && last != newFile && QFileInfo::exists(last)) {
    files.removeAll(last);
    files.prepend(last);
  }
  files.removeAll(newFile);
  ini.EraseSection(section);
  ini.WriteString(section, kLastFile, newFile);
  for (int i = 0; i < kRecentFileSlots; ++i) ini.WriteString(section, SlotKey(i), files.value(i));
  // A failed write keeps the old file (the safe save) and is not reported.
  ini.UpdateFile();
  ini.SetOnlyRead(true);
}

QStringList RecentMenuCaptions(const QStringList& files) {
  QStringList captions;
  for (int i = 0; i < files.size(); ++i) captions << u'&' + QString::number(i) + u' ' + files[i];
  return captions;
}

}  // namespace plovit::cadastre
