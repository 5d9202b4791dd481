// The office converter as a plain script runs it over many documents: one
// start converting every input file into the output folder, with a profile
// folder of its own (made fresh, as a first run of the day finds it).
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "RtfToPdf.h"

namespace plovit::bench {

inline bool ConvertManyFiles(const QStringList& inputs, const QString& outDir, const QString& format = QStringLiteral("pdf")) {
  QTemporaryDir profile;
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

}  // namespace plovit::bench
