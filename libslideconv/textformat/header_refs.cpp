// The reference lines of the document header: hooks ("*HOOK name value"), links ("*LINK text")
// and embedded documents, written after the property lines. Hook and link texts are 7-bit
// escaped like property values, hook words with their blanks as well, so that no text can end
// its line or start one of its own ("*END GRAPHICS" among them); the standard-line reader
// decodes them. An embedded document is written only when it reads back whole.
#include <cstdio>
#include <string_view>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "textformat/embedded_docs.h"
#include "textformat/section_hooks.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

void mlOutHooks(GEstate* ge, CvtFileRec* rec) {
  for (int i = 0; ge->hooks && i < ge->hook_count; ++i) {
    const GEhook& h = ge->hooks[i];
    // A hook without a name or a value has no line that reads back.
    if (!h.name || !*h.name || !h.value || !*h.value) continue;
    cprintf(ge, rec, "*HOOK ");
    outLineText(ge, rec, h.name, true);
    cputc(ge, rec, ' ');
    outLineText(ge, rec, h.value, true);
    cputc(ge, rec, '\n');
  }
}

void mlOutLinks(GEstate* ge, CvtFileRec* rec) {
  for (int i = 0; ge->links && i < ge->link_count; ++i) {
    cprintf(ge, rec, "*LINK ");
    outLineText(ge, rec, ge->links[i].name);
    cputc(ge, rec, '\n');
  }
}

void mlOutEmbed(GEstate* ge, CvtFileRec* rec) {
  for (int i = 0; ge->embeds && i < ge->embed_count; ++i) {
    const GEembed& e = ge->embeds[i];
    const std::string_view text = e.text && e.text_length > 0
                                      ? std::string_view(e.text, std::size_t(e.text_length - 1))
                                      : std::string_view();
    if (!embeddedTextPairs(text)) {
      std::fprintf(stderr,
                   "Embedded document %d not written: its *BEGIN and *END lines do not pair up\n",
                   i);
      std::fflush(stderr);
      continue;
    }
    for (const char c : text) cputc(ge, rec, static_cast<unsigned char>(c));
    cputc(ge, rec, '\n');
  }
}

}  // namespace slideconv
