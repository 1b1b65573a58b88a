// Two DLLs for the test of a board library whose own dependency is missing:
// built with TQ_DEPENDENCY, the dependency; without, a DLL that imports it.
#if defined(TQ_DEPENDENCY)
extern "C" __declspec(dllexport) int tq560TestDependency() { return 1; }
#else
extern "C" __declspec(dllimport) int tq560TestDependency();
extern "C" __declspec(dllexport) int tq560TestNeedsDependency() {
    return tq560TestDependency() + 1;
}
#endif
