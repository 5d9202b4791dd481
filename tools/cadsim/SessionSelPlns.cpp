// The plan-sheet pick of the sector-number dialog: the dialog writes two
// window handles into the exchange file (the program's main window, then its
// own) and sends "+SelPlns "; the scenario's record lines are the sheets the
// user picked, and its reply goes to the window on the second line.
#include "Session.h"

#include <QFile>
#include <QStringDecoder>

namespace plovit::cadsim {

quint64 Session::ExchangeWindowOnLine(int index) {
  if (opt.exchangeFile.isEmpty() || index < 0) return 0;
  QFile f(opt.exchangeFile);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray bytes = f.readAll();
  QString text;
  if (bytes.startsWith("\xFF\xFE"))
    text = QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
  else if (bytes.startsWith("\xEF\xBB\xBF"))
    text = QString::fromUtf8(bytes.mid(3));
  else
    text = QString::fromLatin1(bytes);
  const QStringList lines = text.split(u'\n');
  return index < lines.size() ? lines[index].trimmed().toULongLong() : 0;
}

}  // namespace plovit::cadsim
