// plovit-mdbread MDB SQLITE: reads a land-title extract into a SQLite file for
// Plovit, which runs it as a child process so that a damaged extract cannot
// take the program down. Exit code 0 when the file was written; otherwise the
// reason on stderr and exit code 1 (2 for wrong arguments).
#include "MdbReader.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fputs("usage: plovit-mdbread EXTRACT.mdb OUTPUT.sqlite\n", stderr);
    return 2;
  }
  QString error;
  if (!plovit::cadastre::MdbExtractToSqlite(args[1], args[2], &error)) {
    std::fprintf(stderr, "%s\n", error.toUtf8().constData());
    return 1;
  }
  return 0;
}
