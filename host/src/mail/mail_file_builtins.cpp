// The file, text and print builtins of the mail modules: files read and
// written whole as bytes (through the runtime's replacement, mode 0600), macro-data files, file
// sizes, environment variables, the last place of a text, and the printing of a file through the
// host's print service (a text file is laid out as PostScript pages first), dates written in the
// host's date codes, and MAIL_DOC$, the sheet's File > Mail...
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "host/interpreter.h"
#include "host/print.h"
#include "host/texts.h"
#include "runtime/file_replace.h"
#include "text_pages.h"

namespace host::mail {
namespace {

using host::interp::Arg;
using host::interp::Text;
using host::interp::TextArg;

constexpr int32_t kFileError = 4135;
constexpr std::streamoff kMaxFileBytes = 64 << 20;

[[noreturn]] void Fail(const char* text, const std::string& path) {
  MoxStrAbort(kFileError, text, path.c_str());
}

bool ReadWhole(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFileBytes) return false;
  in.seekg(0);
  out->assign(static_cast<size_t>(size), '\0');
  return static_cast<bool>(in.read(out->data(), size));
}

// The bytes in place of the target once they are all written (mode 0600).
bool WriteWhole(const std::string& path, const std::string& bytes) {
  wqrt::ReplaceOptions options;
  options.mode = 0600;
  return wqrt::ReplaceFile(path.c_str(), bytes, options) == 0;
}

// READ_BINARY_FILE@(PATH): the file's bytes as a text.
MoxData ReadBinaryFile(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  std::string bytes;
  if (path.empty() || !ReadWhole(path, &bytes)) Fail("The file cannot be read", path);
  return Text(bytes);
}

// WRITE_FILE@(PATH, TEXT): the text's bytes as the whole file; 1.
MoxData WriteFile(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  if (path.empty() || !WriteWhole(path, TextArg(n, a, 1))) Fail("The file cannot be written", path);
  return WqMakeIntData(1);
}

// READ_DATA_FILE@(PATH): the value of a macro-data file.
MoxData ReadDataFile(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  std::string bytes;
  if (path.empty() || !ReadWhole(path, &bytes)) Fail("The file cannot be read", path);
  const MoxData v = MoxReadDataFromBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  if (v == 0 && !bytes.empty()) Fail("The file holds no macro data", path);
  return v;
}

// WRITE_DATA_FILE@(PATH, VALUE): the value in its buffer form; 1.
MoxData WriteDataFile(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  int32_t length = 0;
  void* buffer = MoxWriteDataToBuf(Arg(n, a, 1), &length);
  if (!buffer) Fail("Out of memory", path);
  const std::string bytes(static_cast<const char*>(buffer), static_cast<size_t>(length));
  MoxDestroyDataBuf(buffer);
  if (path.empty() || !WriteWhole(path, bytes)) Fail("The file cannot be written", path);
  return WqMakeIntData(1);
}

// FILE_SIZE@(PATH): its bytes, -1 when it is not a file.
MoxData FileSize(int32_t n, const MoxData* a) {
  struct stat st {};
  const std::string path = TextArg(n, a, 0);
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return WqMakeIntData(-1);
  return WqMakeIntData(static_cast<int32_t>(std::min<off_t>(st.st_size, 0x7fffffff)));
}

// GET_ENV_VAR@(NAME): the variable's text, null when unset.
MoxData GetEnvVar(int32_t n, const MoxData* a) {
  const char* v = std::getenv(TextArg(n, a, 0).c_str());
  return v ? Text(v) : 0;
}

// STRING_INDEX_REVERSE@(TEXT, FIND): the last place of FIND, -1 for none.
MoxData StringIndexReverse(int32_t n, const MoxData* a) {
  const std::string text = TextArg(n, a, 0), find = TextArg(n, a, 1);
  const size_t at = find.empty() ? std::string::npos : text.rfind(find);
  return WqMakeIntData(at == std::string::npos ? -1 : static_cast<int32_t>(at));
}

// DATE_FORMAT@(DATE [, CODE]): the date in the host's date or time code (1
// "March 1, 1999" when none; texts.h lists them). DATE is a date value or a
// text of a date, with or without its time ("2026-12-28 15:00:00" as the
// gateway writes them); null for a text that is no date.
MoxData DateFormat(int32_t n, const MoxData* a) {
  const MoxData date = Arg(n, a, 0);
  double value = 0;
  if (WqIsNumber(date)) {
    value = host::interp::NumberArg(n, a, 0);
  } else {
    const std::string text = TextArg(n, a, 0);
    if (text.empty() || ParseDate(1, text.c_str(), 0, &value, nullptr) != 0) return 0;
  }
  const int32_t code = host::interp::IntArg(n, a, 1, 1);
  char out[WQ_DATE_TEXT_MAX] = {};
  if (code < 1 || code > 500 || !Formatdt(value, static_cast<int16_t>(code), out))
    MoxStrAbort(kFileError, "A date cannot be written in that form", std::to_string(code).c_str());
  return Text(out);
}

// PRINT_FILE@(PATH [, OUTPUT]): prints a text, PostScript or spool file to
// OUTPUT (by its suffix, as the print service does; PATH.pdf without one).
// A text file is laid out as PostScript pages first. The output's name.
MoxData PrintFile(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  std::string output = TextArg(n, a, 1);
  if (output.empty()) output = path + ".pdf";
  std::string bytes;
  if (path.empty() || !ReadWhole(path, &bytes)) Fail("The file cannot be read", path);
  std::string printed = path;
  const bool laidOut = bytes.rfind("%!", 0) != 0 && bytes.rfind("SE serial file", 0) != 0;
  if (laidOut) {
    printed = path + ".ps";
    if (!WriteWhole(printed, TextAsPostScript(bytes))) Fail("The file cannot be written", printed);
  }
  const char* title = nullptr;
  const char* detail = nullptr;
  const int32_t status = WqPrintFile(printed.c_str(), output.c_str(), &title, &detail);
  if (laidOut && output != printed) unlink(printed.c_str());
  if (status != 0) MoxStrAbort(status, title ? title : "Print failed", detail ? detail : "");
  return Text(output);
}

// Runs a mail function by name; its error is raised again as it came.
MoxData CallMail(const char* name, MoxData args) {
  MoxData result = 0;
  const int32_t status = MoxCallByNameMoxArgArray(name, &result, args);
  if (status != 0) {
    const std::string text = WqStrFromArray(result, 0), argument = WqStrFromArray(result, 1);
    WqFreeData(result);
    MoxStrAbort(status, text.c_str(), argument.c_str());
  }
  return result;
}

// MAIL_DOC$(PATH): the mail session (the login box when there is none),
// then the send window with the document attached, until it is closed.
// The id of the message sent, null when none was; 0 when nobody logged in.
MoxData MailDoc(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  MoxData none = WqMakeArray(0);
  MoxData in = CallMail("OM_LOGIN@", none);
  WqFreeData(none);
  const bool loggedIn = WqIntFromDataPtr(in) != 0;
  WqFreeData(in);
  if (!loggedIn) return WqMakeIntData(0);
  MoxData args = WqWriteArray(WqMakeArray(0), 0, Text(path));
  MoxData compose = CallMail("XMAILDOC$", args);
  WqFreeData(args);
  MoxData send = WqWriteArray(WqWriteArray(WqMakeArray(0), 0, compose), 1, Text("new"));
  MoxData id = CallMail("OMSEND$", send);
  WqFreeData(send);
  return id;
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"MAIL_DOC$", &MailDoc},
    {"DATE_FORMAT@", &DateFormat, host::interp::kOnValues},
    {"READ_BINARY_FILE@", &ReadBinaryFile},
    {"WRITE_FILE@", &WriteFile},
    {"READ_DATA_FILE@", &ReadDataFile},
    {"WRITE_DATA_FILE@", &WriteDataFile},
    {"FILE_SIZE@", &FileSize},
    {"GET_ENV_VAR@", &GetEnvVar},
    {"STRING_INDEX_REVERSE@", &StringIndexReverse, host::interp::kOnValues},
    {"PRINT_FILE@", &PrintFile},
    {"PRINT_FILE_BACKGROUND@", &PrintFile},
};

}  // namespace

std::span<const host::interp::HostBuiltin> MailFileBuiltins() { return kBuiltins; }

}  // namespace host::mail
