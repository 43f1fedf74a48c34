#pragma once
// A program linked with packed relative relocations (DT_RELR) must ask for the C
// library's version that reads them, or the loader refuses it; a linker that does
// not add it itself (lld 14) gets it from this reference.
#if defined(SKV_PACKED_RELOCATIONS)
__asm__(".symver skvRelrVersion, GLIBC_ABI_DT_RELR@GLIBC_ABI_DT_RELR");
extern "C" __attribute__((weak)) char skvRelrVersion[];  // weak: read through the GOT, never copied
// Keeps the reference, and so the version, in the program.
inline const void* skvPackedRelocations() { return skvRelrVersion; }
#endif
