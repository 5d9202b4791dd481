// plovit-mdbread MDB SQLITE: reads a land-title extract into a SQLite file for
// Plovit, which runs it as a child process so that a damaged extract cannot
// take the program down; with --table, one table of any Access database
// (the works register). Exit code 0 when the file was written; otherwise the
// reason on stderr and exit code 1 (2 for wrong arguments).
#include "MdbReader.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  QString error;
  if (args.size() == 5 && args[1] == QLatin1String("--table")) {
    // The SQL driver of this path is a plug-in, found through the application.
    QCoreApplication app(argc, argv);
    if (!plovit::cadastre::MdbTableToSqlite(args[3], args[2], args[4], &error)) {
      std::fprintf(stderr, "%s\n", error.toUtf8().constData());
      return 1;
    }
    return 0;
  }
  if (args.size() != 3) {
    std::fputs("usage: plovit-mdbread EXTRACT.mdb OUTPUT.sqlite\n"
               "       plovit-mdbread --table NAME DATABASE.mdb OUTPUT.sqlite\n",
               stderr);
    return 2;
  }
  // The extract is read through SQLite's own interface: no application
  // object is needed, and none is made.
  if (!plovit::cadastre::MdbExtractToSqlite(args[1], args[2], &error)) {
    std::fprintf(stderr, "%s\n", error.toUtf8().constData());
    return 1;
  }
  return 0;
}
