// Message-bus frames: the bytes go to a registered window's socket as a
// request from another process of the same user. The driver puts the window's
// handle in the frame (and, when the first byte asks, the right magic and
// version) so that the inputs reach the body of the request.
#include <QtEndian>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "FuzzKit.h"
#include "WindowBus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  static std::unique_ptr<plovit::BusWindow> window = [] {
    qputenv("PLOVIT_BUS_DIR", QFile::encodeName(plovit::fuzz::FuzzFolder() + QStringLiteral("/bus")));
    auto w = plovit::BusWindow::Register(QStringLiteral("TFuzzTarget"), QStringLiteral("fuzz"));
    if (w) w->SetHandler([](const plovit::CopyDataMessage& m) { return qint64(m.text.size()); });
    return w;
  }();
  if (!window) return 0;
  const size_t k = plovit::fuzz::FuzzPick(data, size, 2);
  QByteArray frame(reinterpret_cast<const char*>(data), qsizetype(std::min<size_t>(size, 60000)));
  if (frame.size() >= 24) {
    if (k == 1) {
      qToLittleEndian<quint32>(0x42564C50u, frame.data());
      qToLittleEndian<quint16>(1, frame.data() + 4);
    }
    qToLittleEndian<quint64>(quint64(window->Handle()), frame.data() + 16);
  }
  const QString sock = plovit::fuzz::FuzzFolder() + QStringLiteral("/bus/") +
                       QStringLiteral("%1").arg(window->Handle(), 8, 16, QLatin1Char('0')) +
                       QStringLiteral(".sock");
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_un addr {};
  addr.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(sock);
  if (size_t(path.size()) < sizeof addr.sun_path) {
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
      (void)!::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL);
      ::shutdown(fd, SHUT_WR);
      plovit::ProcessBusMessages(0);
    }
  }
  ::close(fd);
  return 0;
}
