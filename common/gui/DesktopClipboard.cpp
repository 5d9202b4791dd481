#include "DesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "UtilClipbrd.h"

namespace plovit {

namespace {

class TQtClipboard final : public TClipboardAccess {
 public:
  bool Open() override { return Board() != nullptr; }
  void Close() override {}
  bool HasFormat(const TClipFormat& format) override {
    const QMimeData* md = Data();
    return md && md->hasFormat(format);
  }
  QByteArray GetData(const TClipFormat& format) override {
    const QMimeData* md = Data();
    return md ? md->data(format) : QByteArray();
  }
  bool HasText() override {
    const QMimeData* md = Data();
    return md && md->hasText();
  }
  QString GetText() override {
    const QMimeData* md = Data();
    return md ? md->text() : QString();
  }
  void SetItems(const QList<QPair<TClipFormat, QByteArray>>& items, const QString& text) override {
    QClipboard* cb = Board();
    if (!cb) return;
    auto* md = new QMimeData;
    for (const auto& it : items) md->setData(it.first, it.second);
    if (!text.isEmpty()) md->setText(text);
    cb->setMimeData(md);
  }

 private:
  static QClipboard* Board() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                       : nullptr;
  }
  static const QMimeData* Data() {
    QClipboard* cb = Board();
    return cb ? cb->mimeData() : nullptr;
  }
};

}  // namespace

void InstallDesktopClipboard() {
  static TQtClipboard board;
  SetDesktopClipboardAccess(&board);
}

}  // namespace plovit
