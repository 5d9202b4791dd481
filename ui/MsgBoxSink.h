// The program's message boxes behind the common library's message sink: the
// file routines, the settings file and the clipboard ask and tell through
// the sink, and a program with a user interface installs this one so that
// their errors and questions appear in its own message forms.
#pragma once

#include "MsgSink.h"

namespace plovit::ui {

class TMsgBoxSink : public TMsgSink {
 public:
  void ShowErrMsg(const QString& text, bool ownForm, bool topMost, bool beep) override;
  int ShowConfirmMsg(const QString& text, bool ownForm, bool yesToAll, bool cancel, bool topMost) override;
  void ShowAtentMsg(const QString& text, bool ownForm, bool topMost) override;
  void ShowInfoMsg(const QString& text, bool ownForm, bool understand, bool topMost) override;
  void ShowConfirmNote(const QString& text, bool ownForm, bool topMost) override;
  int ShowMsgCont(bool keepLastPosition, bool topMost, const QString& text, bool applyForAll,
                  bool& checked) override;
  int ShowMsgContAt(const QPoint& at, bool warning, const QString& text, bool applyForAll, bool& checked) override;
  int ShowNoticeCont(bool keepLastPosition, bool topMost, const QString& text, const QString& firstCaption,
                     const QString& otherCaption, bool& checked) override;
  // Only in a program with widgets on a real screen.
  bool TakesFormlessMessages() const override;
};

// Installs the message-box sink for the rest of the run.
void InstallMsgBoxSink();

}  // namespace plovit::ui
