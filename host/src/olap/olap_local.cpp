// The client's local cubes and dimensions: the "*.dim" and "*.tab" files of
// the data directories, read with the stand-in server's reader (every
// dimension file of every directory first, then the cube files) and answered
// by its answers in process; creation and the saves.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../internal/host_builtins.h"
#include "answers.h"
#include "cube_file.h"
#include "host/prefs.h"
#include "olap_state.h"
#include "olap_wire.h"
#include "runtime/file_replace.h"

namespace host::olap {
namespace {

namespace fs = std::filesystem;

constexpr char kDataPreference[] = "kd5_data_dir@";
constexpr uintmax_t kMaxFileBytes = 64u << 20;

struct Local {
  bool loaded = false;
  std::string dirs;  // the setting the model was read from
  kd5server::CubeModel model;
  std::map<std::string, std::string> cubeFiles;       // NameKey(cube) -> its file
  std::map<std::string, std::string> dimensionFiles;  // NameKey(dimension) -> its file
  std::set<std::string> modified;                     // NameKey(cube)
};

std::recursive_mutex gLock;
Local gLocal;

std::vector<std::string> Directories(const std::string& setting) {
  std::vector<std::string> dirs;
  std::stringstream in(setting);
  for (std::string dir; std::getline(in, dir, ';');)
    if (!dir.empty()) dirs.push_back(dir);
  return dirs;
}

std::vector<fs::path> FilesOf(const std::string& dir, const char* extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == extension && it->is_regular_file(ec)) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

bool ReadFile(const fs::path& path, std::string* text) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  *text = out.str();
  return static_cast<bool>(in) || text->empty();
}

// Reads the data directories when the setting changed or nothing is read yet.
// A file that cannot be read is left out and named in the error of the call
// that read them; the others stay.
void Load() {
  const std::string setting = GetProfileByStr(kDataPreference);
  if (gLocal.loaded && gLocal.dirs == setting) return;
  gLocal = Local{};
  gLocal.loaded = true;
  gLocal.dirs = setting;
  std::string failures;
  for (const char* extension : {".dim", ".tab"}) {
    for (const std::string& dir : Directories(setting)) {
      for (const fs::path& file : FilesOf(dir, extension)) {
        std::string text, error;
        const size_t cubes = gLocal.model.cubes.size(), dims = gLocal.model.dimensions.size();
        if (!ReadFile(file, &text)) {
          error = "cannot be read";
        } else if (kd5server::AddCubeFile(text, &gLocal.model, &error)) {
          for (size_t i = cubes; i < gLocal.model.cubes.size(); ++i)
            gLocal.cubeFiles[kd5server::NameKey(gLocal.model.cubes[i].name)] = file.string();
          for (size_t i = dims; i < gLocal.model.dimensions.size(); ++i)
            gLocal.dimensionFiles[kd5server::NameKey(gLocal.model.dimensions[i].name)] =
                file.string();
          continue;
        }
        if (failures.empty()) failures = file.string() + ": " + error;
      }
    }
  }
  if (!failures.empty()) Fail("A local KD5 file cannot be read", failures);
}

// The text in place of `path` once it is all written and flushed; an
// existing file's mode stays.
void WriteFileSafely(const std::string& path, const std::string& text) {
  if (const int err = wqrt::ReplaceFile(path.c_str(), text); err != 0)
    Fail("Could not save", path + ": " + std::strerror(err));
}

std::string FirstDirectory() {
  const std::vector<std::string> dirs = Directories(GetProfileByStr(kDataPreference));
  if (dirs.empty()) Fail("Please specify KD5 Data Directory using Options dialog", "");
  return dirs.front();
}

size_t CubeIndex(const std::string& name) {
  for (size_t i = 0; i < gLocal.model.cubes.size(); ++i)
    if (kd5server::NameKey(gLocal.model.cubes[i].name) == kd5server::NameKey(name)) return i;
  Fail("Unknown cube", name);
}

void SaveCube(size_t index) {
  const std::string key = kd5server::NameKey(gLocal.model.cubes[index].name);
  std::string& path = gLocal.cubeFiles[key];
  if (path.empty()) path = FirstDirectory() + "/" + gLocal.model.cubes[index].name + ".tab";
  WriteFileSafely(path, kd5server::WriteCubeOnlyFile(gLocal.model, index));
  gLocal.modified.erase(key);
}

std::string TextArg(const char* builtin, int32_t count, const MoxData* args, int32_t i) {
  if (i < count && args[i] != 0) {
    if (WqIsString(args[i]))
      return std::string(WqStrPtrFromDataPtr(args[i]), static_cast<size_t>(WqDataLength(args[i])));
    if (WqIsNumber(args[i])) return kd5wire::NumberText(WqFloatFromDataPtr(args[i]));
  }
  Fail("A name is needed", std::string(builtin) + " argument " + std::to_string(i + 1));
}

bool Qualified(const std::string& name) { return name.find(':') != std::string::npos; }

kd5wire::Request Op(const char* operation, const std::vector<std::string>& texts) {
  kd5wire::Request r;
  r.operation = operation;
  for (const std::string& t : texts) {
    kd5wire::Field f;
    f.kind = kd5wire::FieldKind::kText;
    f.text = t;
    r.fields.push_back(std::move(f));
  }
  return r;
}

// A server's cube or dimension: the operation within its session.
MoxData OnServer(const char* operation, const std::string& name,
                 std::vector<std::string> more = {}) {
  const size_t colon = name.find(':');
  const Target t = SessionOf(name.substr(0, colon));
  more.insert(more.begin(), name.substr(colon + 1));
  Ask(t, Op(operation, more));
  return WqMakeIntData(1);
}

// KD_TCREATE@(CUBE, DIMENSION…): a cube over up to 16 dimensions, made (or
// rebuilt empty) at once in its file; a server's cube on the server.
MoxData CreateCube(int32_t count, const MoxData* args) {
  const std::string name = TextArg("KD_TCREATE@", count, args, 0);
  std::vector<std::string> dims;
  for (int32_t i = 1; i < count; ++i)
    if (args[i] != 0) dims.push_back(TextArg("KD_TCREATE@", count, args, i));
  if (Qualified(name)) {
    for (std::string& d : dims)
      if (const size_t colon = d.find(':'); colon != std::string::npos) d.erase(0, colon + 1);
    return OnServer("TCREATE", name, dims);
  }
  if (!kd5wire::IsFileSafeName(name)) Fail("Invalid cube name", name);
  std::lock_guard<std::recursive_mutex> lock(gLock);
  Load();
  const std::string dir = FirstDirectory();
  const kd5server::CubeModel before = gLocal.model;
  std::vector<std::string> fields{name};
  fields.insert(fields.end(), dims.begin(), dims.end());
  const kd5wire::Reply reply = kd5server::Answer(gLocal.model, Op("TCREATE", fields));
  if (reply.kind == kd5wire::ReplyKind::kError) Fail(reply.text, reply.argument);
  try {
    SaveCube(CubeIndex(name));
  } catch (...) {
    gLocal.model = before;
    throw;
  }
  return WqMakeIntData(1);
}

// KD_TSAVE@(CUBE): a local cube to its file, a server's on the server.
MoxData SaveOneCube(int32_t count, const MoxData* args) {
  const std::string name = TextArg("KD_TSAVE@", count, args, 0);
  if (Qualified(name)) return OnServer("TSAVE", name);
  std::lock_guard<std::recursive_mutex> lock(gLock);
  Load();
  SaveCube(CubeIndex(name));
  return WqMakeIntData(1);
}

// KD_DSAVE@(DIMENSION): a local dimension to its file, a server's on the server.
MoxData SaveDimension(int32_t count, const MoxData* args) {
  const std::string name = TextArg("KD_DSAVE@", count, args, 0);
  if (Qualified(name)) return OnServer("DSAVE", name);
  if (!kd5wire::IsFileSafeName(name)) Fail("Invalid dimension name", name);
  std::lock_guard<std::recursive_mutex> lock(gLock);
  Load();
  auto index = gLocal.model.DimensionIndex(name);
  if (!index) Fail("Unknown dimension", name);
  std::string& path = gLocal.dimensionFiles[kd5server::NameKey(name)];
  if (path.empty()) path = FirstDirectory() + "/" + gLocal.model.dimensions[*index].name + ".dim";
  WriteFileSafely(path, kd5server::WriteDimensionFile(gLocal.model, *index));
  return WqMakeIntData(1);
}

// KD_SAVEALL@([SERVER]): every modified local cube, or all of a server's.
MoxData SaveAll(int32_t count, const MoxData* args) {
  if (count > 0 && args[0] != 0) {
    std::string server = TextArg("KD_SAVEALL@", count, args, 0);
    if (!server.empty() && server.back() == ':') server.pop_back();
    Ask(SessionOf(server), Op("SAVEALL", {}));
    return WqMakeIntData(1);
  }
  std::lock_guard<std::recursive_mutex> lock(gLock);
  Load();
  for (size_t i = 0; i < gLocal.model.cubes.size(); ++i)
    if (gLocal.modified.count(kd5server::NameKey(gLocal.model.cubes[i].name)) != 0) SaveCube(i);
  return WqMakeIntData(1);
}

// KD_RSAVE1@(CUBE, RULE_FILE): the stand-in has no rules engine.
MoxData SaveRules(int32_t count, const MoxData* args) {
  Fail("KD5 rules are not available: the OLAP stand-in keeps no rules",
       count > 0 && args[0] != 0 ? TextArg("KD_RSAVE1@", count, args, 0) : "");
}

// KD_CLEAR@(): the local cubes leave memory, changes unsaved; the files are
// read again when next needed.
MoxData Clear(int32_t, const MoxData*) {
  std::lock_guard<std::recursive_mutex> lock(gLock);
  gLocal = Local{};
  return WqMakeIntData(1);
}

MoxData LocalModified(int32_t, const MoxData*) {
  std::lock_guard<std::recursive_mutex> lock(gLock);
  return WqMakeIntData(gLocal.modified.empty() ? 0 : 1);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"KD_TCREATE@", &CreateCube},
    {"KD_TSAVE@", &SaveOneCube},
    {"KD_DSAVE@", &SaveDimension},
    {"KD_SAVEALL@", &SaveAll},
    {"KD_RSAVE1@", &SaveRules},
    {"KD_CLEAR@", &Clear},
    {"KD_LOCAL_CUBES_MODIFIED$", &LocalModified},
};

}  // namespace

bool LocalHas(const std::string& name) {
  std::lock_guard<std::recursive_mutex> lock(gLock);
  if (GetProfileByStr(kDataPreference)[0] == '\0') return false;
  Load();
  return gLocal.model.FindCube(name) != nullptr || gLocal.model.FindDimension(name) != nullptr;
}

kd5wire::Reply AskLocal(const kd5wire::Request& request) {
  std::lock_guard<std::recursive_mutex> lock(gLock);
  Load();
  kd5wire::Reply reply = kd5server::Answer(gLocal.model, request);
  if ((request.operation == "DBS" || request.operation == "DBSS") &&
      reply.kind != kd5wire::ReplyKind::kError && request.fields.size() > 1) {
    const kd5wire::Field& cube = request.fields[1];
    if (cube.kind == kd5wire::FieldKind::kText)
      gLocal.modified.insert(kd5server::NameKey(cube.text));
  }
  return reply;
}

std::span<const host::interp::HostBuiltin> OlapLocalBuiltins() { return kBuiltins; }

}  // namespace host::olap
