// Where the file routines, the settings file and the clipboard tell the user
// something or ask a question, and how they sleep while they wait.
//
// The common library has no widgets: the user-interface layer installs a sink
// that shows the program's message boxes; tests install one that records the
// messages, answers the questions and counts the time slept. The default sink
// writes messages (errors, warnings, information, notes) to the log, answers
// every question with No and really sleeps, so that a run without a user
// interface never blocks.
#pragma once

#include <QPoint>
#include <QString>

namespace plovit {

struct TSaveResult;

// Modal results of the questions (the system's button identifiers).
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class TMsgSink {
 public:
  virtual ~TMsgSink();
  // An error with one OK button.
  virtual void ShowErrMsg(const QString& text, bool ownForm, bool topMost, bool beep);
  // Yes/No (or Yes/No/Cancel, with Yes to All) question; returns mrYes, mrNo or mrCancel.
  virtual int ShowConfirmMsg(const QString& text, bool ownForm, bool yesToAll, bool cancel,
                             bool topMost);
  // The continuable message with Yes, No, Cancel and a check box ("Apply for
  // all" when applyForAll); the box's state comes back in checked.
  virtual int ShowMsgCont(bool keepLastPosition, bool topMost, const QString& text,
                          bool applyForAll, bool& checked);
  // The continuable message with its top-left corner at the screen point at
  // (beside the cell it is about; a negative coordinate leaves the usual
  // place): a question with Yes, No and Cancel, or with warning a warning
  // with OK (mrYes) and Cancel. Unless a sink places it, it goes to
  // ShowMsgCont.
  virtual int ShowMsgContAt(const QPoint& at, bool warning, const QString& text, bool applyForAll,
                            bool& checked);
  // A notice with the check box that silences it, of the warning kind, with
  // two buttons whose captions say what each does: the first answers mrYes,
  // the other (and closing the box) mrCancel. Unless a sink shows it so, it
  // goes to ShowMsgCont.
  virtual int ShowNoticeCont(bool keepLastPosition, bool topMost, const QString& text,
                             const QString& firstCaption, const QString& otherCaption, bool& checked);
  // A warning, an information and a note with OK and Cancel (the warning,
  // information and confirmation kinds of the message form).
  virtual void ShowAtentMsg(const QString& text, bool ownForm, bool topMost);
  virtual void ShowInfoMsg(const QString& text, bool ownForm, bool understand, bool topMost);
  virtual void ShowConfirmNote(const QString& text, bool ownForm, bool topMost);
  // Every wait of the file and clipboard routines sleeps through here.
  virtual void Sleep(int ms);
  // Whether a formless run hands its messages on to this sink besides
  // writing them to standard error: not the default sink (it only logs what
  // the run writes anyway), a sink set by a caller or a test always, the
  // program's message boxes only where a box can be shown and closed.
  virtual bool TakesFormlessMessages() const;
};

// The sink in force (never null). SetMsgSink(nullptr) restores the default.
TMsgSink& MsgSink();
void SetMsgSink(TMsgSink* sink);

// Program-wide text of ShowErrSaveFile, replaced at start from the language file.
extern QString TxtErrSaveFile;
// "Unable to save the file „...” in directory „...”! ..." with the file's name
// and folder, shown as an error (own form, top-most, beep).
void ShowErrSaveFile(const QString& fileName);
// ShowErrSaveFile for a failed save. A failure whose cause the system named
// (SaveFailureCause: no space left, a read-only disk or file, no permission,
// the file held by another program) shows the message's first sentence, the
// cause and the reason, without the general advice; otherwise a save that
// could not begin shows the text alone, one that began and failed adds the
// reason.
void ShowErrSaveResult(const QString& fileName, const TSaveResult& result);

// Fills the "..." placeholders of a message in order (the rest stay as they are).
QString FillDots(const QString& msg, std::initializer_list<QString> args);

}  // namespace plovit
