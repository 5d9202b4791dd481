#include "UtilClipbrd.h"

#include <QBuffer>

#include "MsgSink.h"

namespace plovit {

TClipboardAccess::~TClipboardAccess() = default;

QString TxtClipboardError = QStringLiteral("Cannot open clipboard: %s");

TClipFormat RegisterClipboardFormat(const QString& name) {
  return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(name);
}

namespace {

// No clipboard at all (a program without a desktop, before its start has
// installed one): it cannot be opened.
class TNoClipboard final : public TClipboardAccess {
 public:
  bool Open() override { return false; }
  void Close() override {}
  bool HasFormat(const TClipFormat&) override { return false; }
  QByteArray GetData(const TClipFormat&) override { return {}; }
  bool HasText() override { return false; }
  QString GetText() override { return {}; }
  void SetItems(const QList<QPair<TClipFormat, QByteArray>>&, const QString&) override {}
};

TNoClipboard g_noClipboard;
TClipboardAccess* g_desktop = nullptr;
TClipboardAccess* g_access = nullptr;

void CloseAndPause() {
  ClipboardAccess().Close();
  MsgSink().Sleep(100);
}

}  // namespace

TClipboardAccess& ClipboardAccess() { return g_access ? *g_access : g_desktop ? *g_desktop : g_noClipboard; }
void SetClipboardAccess(TClipboardAccess* access) { g_access = access; }
void SetDesktopClipboardAccess(TClipboardAccess* access) { g_desktop = access; }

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
