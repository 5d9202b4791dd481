// The record editors this folder lends to others: the address editor of the
// general options and the contestant editor of the contestation dialog.
#pragma once

namespace plovit::cadastre::gui {

// Registers the address dialog as the options dialog's address editor and
// the person dialog as the contestation dialog's editor of another person.
void RegisterRecordsEditors();

}  // namespace plovit::cadastre::gui
