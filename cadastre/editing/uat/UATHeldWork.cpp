#include "UATHeldWork.h"

#include <QDir>
#include <QTemporaryFile>

#include <cstdio>

#include "FileDocCad.h"
#include "MsgVUD.h"
#include "PrivateDir.h"

namespace plovit::cadastre::editing {

qint64 TUATHeldWorkReply::Take(WindowHandle sender, const QString& text) {
  if (!Asked || sender != Asked || Arrived) return 0;
  Text = text;
  Arrived = true;
  return qint64(kUATCodeWork);
}

namespace {

// The reply's document read as a sector file.
TUATHeldWorkEnd HeldWorkLoad(const QString& text, TFileDocCad& work, QString& why) {
  const QString dir = PrivateSubDir(QStringLiteral("held"), &why);
  if (dir.isEmpty()) return TUATHeldWorkEnd::NoTempFile;
  QTemporaryFile tmp(dir + QStringLiteral("/PLV_held-XXXXXX.SCxml"));
  const QByteArray bytes = text.toUtf8();
  if (!tmp.open() || tmp.write(bytes) != bytes.size() || !tmp.flush()) {
    why = tmp.errorString();
    return TUATHeldWorkEnd::NoTempFile;
  }
  tmp.close();
  int32_t ver = 0;
  const TReadResult r = work.LoadFromSCxmlFileToStrArray(tmp.fileName(), false, ver);
  if (!r) {
    why = r.reason.isEmpty() ? GetMsgVUD(r.msgNo) : r.reason;
    return TUATHeldWorkEnd::Unreadable;
  }
  return TUATHeldWorkEnd::Read;
}

}  // namespace

TUATHeldWorkEnd UATReadHeldWork(const QString& file, TFileDocCad& work, QString& detail, TUATHeldWorkReply& reply,
                                const TUATHeldWorkHooks& hooks) {
  const std::vector<WindowHandle> wins = hooks.sectorWindows ? hooks.sectorWindows() : std::vector<WindowHandle>{};
  bool answered = false;
  for (WindowHandle w : wins) {
    reply = {};
    reply.Asked = w;
    const SendResult r = hooks.send ? hooks.send(w, kUATCodeAskWork, file, hooks.timeoutMs) : SendResult{};
    if (hooks.processEvents) hooks.processEvents();
    if (r.delivered && quint64(r.answer) == kUATCodeWork) {
      answered = reply.Arrived;
      break;
    }
  }
  const QString text = reply.Text;
  reply = {};
  if (!answered) {
    std::fprintf(stderr, "No sector editor gave the work of the held file \"%s\".\n", qPrintable(file));
    return TUATHeldWorkEnd::NoEditor;
  }
  const TUATHeldWorkEnd end = HeldWorkLoad(text, work, detail);
  if (end != TUATHeldWorkEnd::Read)
    std::fprintf(stderr, "The work of the held file \"%s\" did not read: %s\n", qPrintable(file), qPrintable(detail));
  return end;
}

}  // namespace plovit::cadastre::editing
