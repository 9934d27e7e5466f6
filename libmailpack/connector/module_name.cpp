// The module's name as it appears in traces.
namespace mailpack {
extern const char kModuleName[];
const char kModuleName[] = "libmailpack";
}  // namespace mailpack
