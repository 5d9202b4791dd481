// The save dialog of the message windows' "save the messages" item: the
// language file's filter of text files, and a name typed without an extension
// gets ".txt" before the dialog asks whether an existing file is replaced.
#pragma once

#include <QString>
#include <QWidget>

#include "CommonTexts.h"
#include "FisUtilDlg.h"

namespace plovit::cadastre::gui {

inline QString AskSaveMsgTextFile(QWidget* parent, const QString& title) {
  QString filter = frame::CommonTexts().Line(193);
  if (filter.isEmpty()) filter = QString::fromUtf8("Fişiere text (*.txt)|*.txt|");
  return AskSaveFileWithExt(parent, title, QString(), QtNameFilters(filter).join(QStringLiteral(";;")),
                            QStringLiteral("txt"));
}

}  // namespace plovit::cadastre::gui
