// The module's name as it appears in traces.
namespace slideconv {
extern const char kModuleName[];
const char kModuleName[] = "libslideconv";
}  // namespace slideconv
