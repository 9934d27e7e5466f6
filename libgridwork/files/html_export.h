// HTML export of ranges and charts: a whole page (header, tables and chart
// pictures, footer) or the tables inserted into a template at a marker line.
// Every text that comes from the document or the request is escaped; template
// lines are copied as they stand. The page is built in memory and replaces
// the output only when complete, so a failure leaves the output untouched.
#pragma once

#include <string>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// Command 1318: operation 1 tests a template for the marker ([path, marker],
// integer 1 or 0); operation 2 exports (the request array, integer 1).
MoxData SSMoxHTMLUtils(SSContext* ctx, MoxData operation, MoxData argument);
int ssFindHtmlTag(SSContext* ctx, const char* path, const char* marker);
int ssExportToHTML(SSContext* ctx, MoxData request);

// The pieces of a page, appended to out.
void ssHTMLDumpHeaders(SSContext* ctx, std::string& out, const std::string& title,
                       const std::string& heading, MoxData lines, int rule);
void ssHTMLDumpFooters(SSContext* ctx, std::string& out, const std::string& updated,
                       const std::string& author, const std::string& email, int rule);
void ssHTMLDumpCore(SSContext* ctx, std::string& out, MoxData items, const char* outputPath);
void ssHTMLDumpRange(SSContext* ctx, std::string& out, const char* references);
void ssHTMLDumpObject(SSContext* ctx, std::string& out, const char* name, const std::string& base);
// The path without its last extension, and the extension.
void ssParseFile(const std::string& path, std::string* base, std::string* extension);

// The text with &, <, > and " written as entities.
std::string ssHtmlEscape(const std::string& text);

}  // namespace gridwork
