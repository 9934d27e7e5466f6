// Graphics text documents on disk for the end-to-end tests: a temporary folder, writing and
// reading a TextDoc's document through a file, and the fuzz corpus seeds of the reader.
#pragma once

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "text_fixture.h"

namespace slideconv::testing {

inline const std::string kCorpus = std::string(GW_SOURCE_DIR) + "/tests/corpus/slideconv_grread/";
inline const std::string kHeader = "*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT\n";

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/grtext-e2e-XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() {
    for (const std::string& f : files_) unlink(f.c_str());
    rmdir(path_.c_str());
  }
  std::string file(const std::string& name) {
    files_.push_back(path_ + "/" + name);
    return files_.back();
  }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

// Writes the document to the file, with the record's image coding.
inline void writeFile(TextDoc& doc, const std::string& path, CvtCompression c, CvtEncoding e) {
  mlCleanupCvt(doc.ge, doc.rec);
  mlInit(doc.ge, doc.rec);
  doc.rec->compression = c;
  doc.rec->encoding = e;
  std::strncpy(doc.rec->path_buf, path.c_str(), sizeof doc.rec->path_buf - 1);
  doc.rec->path = doc.rec->path_buf;
  ASSERT_EQ(grWrite(doc.ge, doc.rec, nullptr, nullptr), 0);
}

inline int readFile(TextDoc& doc, const std::string& path) {
  mlCleanupCvt(doc.ge, doc.rec);
  mlInit(doc.ge, doc.rec);
  std::strncpy(doc.rec->path_buf, path.c_str(), sizeof doc.rec->path_buf - 1);
  doc.rec->path = doc.rec->path_buf;
  ::testing::internal::CaptureStderr();
  const int code = grRead(doc.ge, doc.rec, nullptr, 0);
  doc.errors = ::testing::internal::GetCapturedStderr();
  return code;
}

// A fuzz seed: the reading flag byte, the header, the text and the ender.
inline void writeSeed(const std::string& name, const std::string& body) {
  std::ofstream(kCorpus + name, std::ios::binary) << '0' << kHeader << "\n"
                                                  << body << "*END GRAPHICS\n";
}

}  // namespace slideconv::testing
