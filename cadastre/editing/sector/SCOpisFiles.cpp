#include "SCOpisFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "MsgVUD.h"
#include "SCProtocol.h"
#include "SendMsg.h"

namespace plovit::cadastre::editing {

bool TSCOpisFileList::AddFile(const QString& file) {
  if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
  for (const QString& f : FFiles)
    if (f.compare(file, Qt::CaseInsensitive) == 0) return false;
  FFiles << file;
  FIniDirFilesSC = QFileInfo(file).absolutePath();
  return true;
}

int TSCOpisFileList::AddDropped(const QStringList& paths) {
  int n = 0;
  for (const QString& p : paths) {
    if (p.size() > kSelFisOpisMaxPath) continue;
    if (QFileInfo(p).suffix().compare(QLatin1String("scxml"), Qt::CaseInsensitive) != 0) continue;
    if (AddFile(p)) ++n;
  }
  return n;
}

int TSCOpisFileList::Delete(std::vector<int> indexes) {
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  if (indexes.empty()) return FFiles.isEmpty() ? -1 : 0;
  const int first = indexes.front();
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
    if (*it >= 0 && *it < FFiles.size()) FFiles.removeAt(*it);
  if (FFiles.isEmpty()) return -1;
  return std::min(first, int(FFiles.size()) - 1);
}

qint64 RecordUnsavedAnswer(const CopyDataMessage& m, QStringList& unsaved) {
  if (m.code == kEdCodeUnsavedFile) {
    const QString text = m.text.left(m.text.indexOf(QChar(0)) < 0 ? m.text.size() : m.text.indexOf(QChar(0)));
    if (!text.isEmpty() && QFileInfo(text).isFile()) unsaved << text;
  }
  return qint64(m.code);
}

TSCUnsavedAnswers AskUnsavedFiles(WindowHandle sender, const QString& className, QStringList& unsaved,
                                  int timeoutMs) {
  TSCUnsavedAnswers a;
  unsaved.clear();
  for (const WindowHandle w : FindWindowsOfClass(0, className, 0)) {
    if (SendCopyDataStr(w, sender, kEdCodeAskUnsaved, QString(), timeoutMs) != 1) {
      a.Silent.push_back(w);
      const auto info = BusWindowInfo(w);
      a.SilentTitles << (info && !info->title.isEmpty() ? info->title : QString::number(w));
    }
    QCoreApplication::processEvents();
  }
  a.Unsaved = unsaved;
  return a;
}

TSCOpisCheck CheckOpisFiles(const QStringList& files, const TSCUnsavedAnswers& answers) {
  TSCOpisCheck c;
  if (files.isEmpty()) {
    c.Index = -2;
    return c;
  }
  for (const QString& u : answers.Unsaved)
    for (int i = 0; i < files.size(); ++i)
      if (files[i] == u) {
        c.Index = i;
        c.MsgNo = 280;
        c.Message = GetMsgVUD(280, u);
        return c;
      }
  if (!answers.Silent.empty()) {
    c.Index = -2;
    c.Message = QStringLiteral("Fereastra sectorului cadastral „%1” nu a răspuns: nu se poate afla dacă are "
                               "modificări nesalvate.\r\nAşteptaţi ca fereastra să răspundă sau închideţi-o şi "
                               "încercaţi din nou.")
                    .arg(answers.SilentTitles.join(QStringLiteral("”, „")));
    return c;
  }
  for (int i = 0; i < files.size(); ++i)
    if (!QFileInfo(files[i]).isFile()) {
      c.Index = i;
      c.MsgNo = 100;
      c.Message = GetMsgVUD(100, files[i]);
      return c;
    }
  return c;
}

}  // namespace plovit::cadastre::editing
