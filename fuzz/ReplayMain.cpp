// Replays the stored inputs of one fuzz driver without libFuzzer: every file
// of the folders given (the seed corpus and the inputs that once crashed or
// hung) goes through the driver once. A crash or a hang fails the test; an
// empty or missing folder fails too, so a replay never passes on nothing.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    QStringList files;
    if (QFileInfo(arg).isDir()) {
      for (const QString& n : QDir(arg).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files << QDir(arg).filePath(n);
    } else if (QFileInfo(arg).isFile()) {
      files << arg;
    }
    if (files.isEmpty()) {
      std::fprintf(stderr, "fuzz replay: no input in %s\n", argv[i]);
      return 1;
    }
    for (const QString& f : files) {
      QFile in(f);
      if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fuzz replay: cannot read %s\n", qPrintable(f));
        return 1;
      }
      const QByteArray bytes = in.readAll();
      std::fprintf(stderr, "fuzz replay: %s\n", qPrintable(QFileInfo(f).fileName()));
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
      ++count;
    }
  }
  std::printf("fuzz replay: %d inputs, none crashed\n", count);
  return 0;
}
