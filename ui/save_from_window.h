#pragma once

#include <string>

#include "output/save_operation.h"

class Dialogs;
class MainWindowSession;
class ProgramClock;
class QString;
class QWidget;

// The save of the last completed Run, as both "Save output" on the main window
// and "Save" on the results table run it: for typed-in data the description
// box and then the save dialog, through the window's own dialogs; then the
// files. A cancelled description box gives an empty title; a cancelled save
// dialog writes nothing (the result is then Cancelled). When the folder of the
// output files cannot be written, a warning says so and the save dialog offers
// another folder, until the files are written or the dialog is cancelled. The
// files carry the date and time of the program's clock once the dialogs are
// answered. When typed-in data are saved, the session keeps the name of
// their output and the description typed for them.
SaveResult SaveFromWindow(QWidget* window, MainWindowSession& session, Dialogs& dialogs,
                          const ProgramClock& clock);

// Says how the save went, a failure with the warning icon; a cancelled save
// says nothing.
void ShowSaveMessage(QWidget* window, Dialogs& dialogs, const SaveResult& result);

// Why a file chosen in a save dialog (an image, a PDF) may not be written at
// `path`: it is one of the data files of the window's results, or a link at
// the name leads to one, which the writer would follow. Empty when it may.
QString DataFileInTheWay(const InputFiles& dataFiles, const QString& path);
