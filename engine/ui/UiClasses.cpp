// Placeholder until the UI module lands.
namespace pr {
class ClassRegistry;
void registerUiClasses(ClassRegistry&) {}
}  // namespace pr
