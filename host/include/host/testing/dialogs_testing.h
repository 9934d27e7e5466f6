// Test API of the host's dialogs: the scripted answerer, which answers the
// next dialogs in turn (sets control values, then picks the exit control),
// and the record of every dialog and message box shown, answered or not.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/api.h"

namespace hosttest {

// One answer: the values to set (control name, value text) in order, then
// the control that ends the box ("" cancels it; for a yes/no box "yes" or
// "no", for a three-way box also "cancel").
struct DialogAnswer {
  std::vector<std::pair<std::string, std::string>> values;
  std::string exit;
};
HOST_API void QueueDialogAnswer(const DialogAnswer& answer);
HOST_API void ClearDialogAnswers();

// What was shown: the kind ("dialog", "open", "error", "info", "yesno",
// "yesnocancel", "quit", "status"), the resource, the title, the texts
// (labels, messages, choices) and the control names, and how it ended; for
// a dialog also each control's value as the box came up, before an answer.
struct ShownDialog {
  std::string kind;
  std::string resource;
  std::string title;
  std::vector<std::string> texts;
  std::vector<std::string> controls;
  std::string exit;
  bool cancelled = false;
  std::vector<std::string> values;
};
HOST_API std::vector<ShownDialog> ShownDialogs();
HOST_API void ClearShownDialogs();

// Forgets the document-macro answers given in this run.
HOST_API void ForgetDocumentMacroAnswers();

// Dialog windows: the number of complete paints so far, and the wait for a
// paint after the given number (the painted window, 0 when the time ran out).
HOST_API uint64_t DialogPaints();
HOST_API unsigned long WaitForDialogPaint(uint64_t after, int timeoutMs);
// The paints of one window so far: a wait for one box's paint while another
// box of the task may repaint too.
HOST_API uint64_t DialogPaintsOf(unsigned long window);

// The rows a box's tree shows, top to bottom: two blanks for each level
// down, "+ " before a closed node with subnodes, "- " before an open one,
// then the title and, after two blanks, the information shown.
HOST_API std::vector<std::string> ShownTreeRows(int32_t box, const std::string& control);

// A dialog resource's text read as STD_DIALOG$ reads the file ("%N" filled from args): the
// number of controls, or -1 with the line and the reason in *error.
HOST_API int ReadDialogResourceText(const std::string& text, const std::vector<std::string>& args,
                                    std::string* error);

}  // namespace hosttest
