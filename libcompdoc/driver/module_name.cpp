// The module's name as it appears in traces.
namespace compdoc {
extern const char kModuleName[];
const char kModuleName[] = "libcompdoc";
}  // namespace compdoc
