// A stand-in word processor for the export tests: the sibling library the
// host loads by its file name. WpWritePassedDoc writes the passed document
// to the path as a listing, one line per bead; attribute records are named
// R1, R2, ... by first appearance, so a shared record shows as a repeated
// name. Style handles are 7 for "Normal", else 0; every link handle is 11.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "files/wp_beads.h"

// C linkage keeps the plain names by which a library loaded at run time is searched, and default
// visibility exports them even when the build hides symbols.
#define WP_EXPORT extern "C" __attribute__((visibility("default")))

using namespace gridwork;

namespace {

// Collects the whole listing in memory. The map is keyed by address, so two records with equal
// contents at different addresses get different names.
struct Listing {
  std::map<const void*, int> names;
  std::string out;

  // Each call adds at most 511 characters, since vsnprintf cuts what doesn't fit in the line. The
  // object itself counts as argument 1 in the attribute, so the format is argument 2.
  __attribute__((format(printf, 2, 3))) void Add(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out += line;
  }
  std::string Name(const void* record) {
    if (!record) return "-";
    // The number is worked out before the insertion, so the first record gets 0 + 1 = 1. For a
    // record already present emplace changes nothing and returns the old entry.
    auto [it, added] = names.emplace(record, static_cast<int>(names.size()) + 1);
    (void)added;
    return "R" + std::to_string(it->second);
  }
  static std::string Text(const char* text) { return text ? "\"" + std::string(text) + "\"" : "-"; }

  void Chars(const WpCharAttrs& c) {
    Add(" values %x mask %x face %s size %d colour %s", c.values, c.mask, Text(c.face).c_str(),
        c.pointSize, Text(c.colour).c_str());
  }
  void Border(const char* side, const WpBorderEntry& e) {
    if (e.line != 0) Add(" %s %x %s", side, e.line, Text(e.colour).c_str());
  }

  // The bead's two fields hold a number in some classes and the address of a record in others, so
  // the class has to be known before either is cast. A class without a case lists just its slot
  // and number.
  void Bead(int slot, const WpBead* b) {
    const int cls = static_cast<int>(b->classWord & bead::kClassMask);
    Add("%d class %d", slot, cls);
    switch (cls) {
      case bead::kDocStart:
        Add(" first %lu second %lu", static_cast<unsigned long>(b->first),
            static_cast<unsigned long>(b->second));
        break;
      case bead::kDocStyle: {
        const auto* s = reinterpret_cast<const WpStyleAttrs*>(b->second);
        Add(" %s", Name(s).c_str());
        if (s) {
          Add(" style %u all %d", s->style, s->all);
          Chars(s->chars);
        }
        break;
      }
      case bead::kColour: {
        const auto* c = reinterpret_cast<const WpColourBead*>(b);
        Add(" %s %lu %d %d %d", Text(reinterpret_cast<const char*>(b->first)).c_str(),
            static_cast<unsigned long>(b->second), c->components[0], c->components[1],
            c->components[2]);
        break;
      }
      case bead::kTableRow: {
        const auto* r = reinterpret_cast<const WpRowBead*>(b);
        Add(" title %lu height %d %d", static_cast<unsigned long>(b->first), r->hasHeight,
            r->height);
        break;
      }
      case bead::kText: {
        const auto* c = reinterpret_cast<const WpCharAttrs*>(b->second);
        Add(" %s text %s", Name(c).c_str(),
            Text(reinterpret_cast<const WpTextBead*>(b)->text).c_str());
        if (c) Chars(*c);
        break;
      }
      case bead::kParagraph: {
        const auto* p = reinterpret_cast<const WpParaAttrs*>(b->second);
        Add(" %s", Name(p).c_str());
        if (p) {
          Add(" align %u flags %x style %u", (p->align & wpattr::kAlignMask) >> wpattr::kAlignShift,
              p->flags, p->style);
          Chars(p->chars);
        }
        break;
      }
      case bead::kTableCell: {
        const auto* c = reinterpret_cast<const WpCellAttrs*>(b->first);
        Add(" %s", Name(c).c_str());
        if (c) {
          Add(" width %d flags %x valign %u", c->width, c->flags, c->valign);
          Border("left", c->left);
          Border("right", c->right);
          Border("top", c->top);
          Border("bottom", c->bottom);
          if (c->flags & wpattr::kShaded)
            Add(" shading %d %s %s", c->shadingStyle, Text(c->shadeFore).c_str(),
                Text(c->shadeBack).c_str());
        }
        break;
      }
      case bead::kObjectPlacement: {
        const auto* p = reinterpret_cast<const WpPlacementBead*>(b);
        Add(" first %lx link %lu at %d %d unset %d %d scale %.3f %.3f",
            static_cast<unsigned long>(b->first), static_cast<unsigned long>(b->second), p->left,
            p->top, p->unsetX, p->unsetY, p->xRatio, p->yRatio);
        break;
      }
      case bead::kObjectData: {
        const auto* o = reinterpret_cast<const WpObjectBead*>(b);
        Add(" %s type %d form %d length %d data ", o->name, o->dataType, o->dataForm, o->length);
        // The data goes in by its length and not through Add, which would stop at a zero byte and
        // cut it at 511 characters.
        out.append(reinterpret_cast<const char*>(o->data), static_cast<size_t>(o->length));
        break;
      }
      default:
        break;
    }
    // A row ends with a cell bead (or its row bead when it has no
    // positions), whose second field holds no pointer.
    const bool rowPart = cls == bead::kTableCell || cls == bead::kTableRow;
    if (rowPart && (b->second & bead::kEndOfRow) != 0) Add(" end");
    Add("\n");
  }
};

}  // namespace

WP_EXPORT uint32_t WpStyleName(void*, const char* name) {
  return name && std::strcmp(name, "Normal") == 0 ? 7 : 0;
}

WP_EXPORT uint32_t WpLinkName(void*, const char*) { return 11; }

// Returns 0 when the file is written, -1 when it can't be opened or written, -2 for unusable
// arguments and -3 for a gap among the beads. The array has count + 1 entries with null at both
// ends: with count 3 the beads are entries 1 and 2, and the heading says 2.
WP_EXPORT int16_t WpWritePassedDoc(void* global, void** beads, int32_t count, const char* path) {
  uint32_t mark = 0;
  if (global) std::memcpy(&mark, global, sizeof mark);
  // The tests run left to right, so beads[count] is read only once count is known to be at least
  // 1.
  if (!beads || !path || beads[0] != nullptr || count < 1 || beads[count] != nullptr) return -2;
  Listing listing;
  listing.Add("passed document %u beads %d\n", mark, count - 1);
  for (int32_t i = 1; i < count; ++i) {
    // The file isn't open yet, so a gap leaves an existing file at the path untouched.
    if (!beads[i]) return -3;
    listing.Bead(i, static_cast<const WpBead*>(beads[i]));
  }
  FILE* f = std::fopen(path, "wb");
  if (!f) return -1;
  const bool written =
      std::fwrite(listing.out.data(), 1, listing.out.size(), f) == listing.out.size();
  // fclose stands first so that the file is closed after a short write too. It also flushes, so
  // its failure counts as a failed write.
  return std::fclose(f) == 0 && written ? 0 : -1;
}
