// The module's name as it appears in traces.
namespace cubefuncs {
extern const char kModuleName[];
const char kModuleName[] = "libcubefuncs";
}  // namespace cubefuncs
