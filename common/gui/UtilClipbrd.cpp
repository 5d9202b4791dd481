#include "UtilClipbrd.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "MsgSink.h"

namespace plovit {

TClipboardAccess::~TClipboardAccess() = default;

QString TxtClipboardError = QStringLiteral("Cannot open clipboard: %s");

TClipFormat RegisterClipboardFormat(const QString& name) {
  return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(name);
}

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

TQtClipboard g_qtClipboard;
TClipboardAccess* g_access = nullptr;

void CloseAndPause() {
  ClipboardAccess().Close();
  MsgSink().Sleep(100);
}

}  // namespace

TClipboardAccess& ClipboardAccess() { return g_access ? *g_access : g_qtClipboard; }
void SetClipboardAccess(TClipboardAccess* access) { g_access = access; }

bool ClipboardSetText(const QString& text) {
  if (!ClipboardAccess().Open()) return false;
  if (!text.isEmpty()) ClipboardAccess().SetItems({}, text);
  CloseAndPause();
  return true;
}

bool ClipboardHasFormat(const TClipFormat& format) {
  if (!ClipboardAccess().Open()) return false;
  const bool has = ClipboardAccess().HasFormat(format);
  CloseAndPause();
  return has;
}

bool ClipboardSetData(QIODevice* stream, const TClipFormat& format, const QString& text) {
  if (!ClipboardAccess().Open()) return false;
  QList<QPair<TClipFormat, QByteArray>> items;
  if (stream && stream->size() > 0) {
    stream->seek(0);
    items.append({format, stream->readAll()});
  }
  if (!items.isEmpty() || !text.isEmpty()) ClipboardAccess().SetItems(items, text);
  CloseAndPause();
  return true;
}

bool ClipboardGetData(QIODevice* stream, const TClipFormat& format) {
  if (!stream) return false;
  if (!ClipboardAccess().Open()) return false;
  bool ok = false;
  if (ClipboardAccess().HasFormat(format)) {
    const QByteArray bytes = ClipboardAccess().GetData(format);
    if (auto* buf = qobject_cast<QBuffer*>(stream)) {
      buf->close();
      buf->setData(bytes);
      buf->open(QIODevice::ReadWrite);
    } else {
      stream->seek(0);
      stream->write(bytes);
    }
    stream->seek(0);
    ok = !bytes.isEmpty();
  }
  CloseAndPause();
  return ok;
}

bool ClipboardOpenText(bool& hasText) {
  hasText = false;
  for (int attempt = 0;;) {
    if (ClipboardAccess().Open()) {
      hasText = ClipboardAccess().HasText();
      return true;
    }
    if (++attempt >= 3) return false;
    MsgSink().Sleep(attempt * 100);
  }
}

QString ClipboardGetText() {
  bool hasText = false;
  if (!ClipboardOpenText(hasText)) return {};
  const QString text = hasText ? ClipboardAccess().GetText() : QString();
  CloseAndPause();
  return text;
}

bool ClipboardHasText() {
  bool hasText = false;
  if (!ClipboardOpenText(hasText)) return false;
  CloseAndPause();
  return hasText;
}

}  // namespace plovit
