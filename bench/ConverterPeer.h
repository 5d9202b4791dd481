// The office converter as a plain script runs it over many documents: one
// start converting every input file into the output folder, with a profile
// folder of its own, set up as a profile the installed version has already
// started on (as a user's own profile is, and as ours are), so that neither
// side pays the converter's first-start drawing tests. The profile is made at
// the first run of the process and kept for the later ones, as a user's own
// profile stays from one run to the next and as our runs keep theirs: a run
// on a profile made before it pays a tenth of a second more.
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "RtfToPdf.h"

namespace plovit::bench {

// The peer's profile, made and set up at the first call.
inline const QTemporaryDir& PeerProfile() {
  static QTemporaryDir profile;
  static const bool seeded = profile.isValid() && (documents::TOfficeConverter::SeedNewProfile(profile.path()), true);
  (void)seeded;
  return profile;
}

inline bool ConvertManyFiles(const QStringList& inputs, const QString& outDir, const QString& format = QStringLiteral("pdf")) {
  const QTemporaryDir& profile = PeerProfile();
  if (!profile.isValid()) return false;
  QStringList args{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(QUrl::FullyEncoded),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                   QFileInfo(outDir).absoluteFilePath()};
  for (const QString& in : inputs) args << QFileInfo(in).absoluteFilePath();
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(documents::TOfficeConverter::ProgramPath(), args);
  return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A PDF's page count as qpdf reads it (a reader of its own, not ours); -1
// when qpdf cannot read the file.
inline int QpdfPageCount(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), pdf});
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
  bool ok = false;
  const int n = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toInt(&ok);
  return ok ? n : -1;
}

}  // namespace plovit::bench
