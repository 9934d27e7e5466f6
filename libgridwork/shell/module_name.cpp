// The module's name as it appears in traces.
namespace gridwork {
extern const char kModuleName[];
const char kModuleName[] = "libgridwork";
}  // namespace gridwork
