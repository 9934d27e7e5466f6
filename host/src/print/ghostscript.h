// Ghostscript as the print service's back end: a PostScript file to PDF or
// to PNG pages, started with an argument vector (no shell) and -dSAFER, so
// the PostScript can open no file but its own input and output.
#pragma once

#include <string>
#include <vector>

namespace host::print {

enum class OutputKind { kPdf, kPng, kPostScript };

// Converts the PostScript file into output files: for PDF the one file
// `pdf`; for PNG one file a page at 300 dots an inch, written into `folder`
// and listed in *pages in page order. "" on success, else why it failed
// (Ghostscript's last line of complaint, or that it could not start).
std::string RunGhostscript(const std::string& postscript, OutputKind kind, const std::string& pdf,
                           const std::string& folder, std::vector<std::string>* pages);

}  // namespace host::print
